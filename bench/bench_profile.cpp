// Profile save and load of a large profile (all 198 slots holding a macro, three libraries of
// 50 entries, every macro of N items), beside pugixml parsing the same file in the same run.
// Two sizes of N show that saving and loading stay linear: compare the bytes per second.

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "app/model/ConfigDocument.h"
#include "app/profile/MarkupDocument.h"
#include "app/profile/Profile.h"

namespace {

constexpr int kLibraryEntries = 50;

ActionList Macro(int items) {
    ActionList content;
    content.SizeOfView = 9;
    for (int i = 0; i < items; ++i) {
        switch (i % 3) {
            case 0: content.AppendItem(L"LSHIFT Down"); break;
            case 1: content.AppendItem(MakeDelayItem(120 + i)); break;
            default: content.AppendItem(L"LSHIFT UP"); break;
        }
    }
    return content;
}

std::unique_ptr<ConfigDocument> LargeDocument(int items) {
    auto doc = std::make_unique<ConfigDocument>();
    doc->DeviceModel = 1;
    doc->ResetToDefaults();
    const ActionList macro = Macro(items);
    for (ActionList* library : {&doc->ComboLibrary, &doc->MacroLibrary, &doc->EmulationLibrary}) {
        for (int entry = 0; entry < kLibraryEntries; ++entry) {
            library->SetNameOrAppend(kAppendRow, L"New Macro " + std::to_wstring(entry + 1));
            *library->MutableChildAt(entry) = macro;
        }
    }
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        doc->LightColours[static_cast<std::size_t>(key)] = {key, 2 * key, 3 * key};
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            doc->Categories[slot] = static_cast<int>(ActionCategory::Macro);
            doc->AssignedHw[slot] = 0;
            doc->KeyActions[slot] = macro;
        }
    }
    return doc;
}

std::filesystem::path ProfilePath(int items) {
    return std::filesystem::temp_directory_path() /
           ("bench-profile-" + std::to_string(getpid()) + "-" + std::to_string(items) + ".pro");
}

// One saved file per size, written once and removed at exit.
const std::filesystem::path& SavedProfile(int items) {
    struct Files {
        std::map<int, std::filesystem::path> paths;
        ~Files() {
            for (const auto& [n, path] : paths) std::filesystem::remove(path);
        }
    };
    static Files files;
    auto it = files.paths.find(items);
    if (it == files.paths.end()) {
        const auto path = ProfilePath(items);
        if (!SaveProfile(*LargeDocument(items), path)) std::abort();
        it = files.paths.emplace(items, path).first;
    }
    return it->second;
}

void SetFileCounters(benchmark::State& state, const std::filesystem::path& path) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SaveProfile(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const auto doc = LargeDocument(items);
    const auto path = ProfilePath(items).concat(".save");
    for (auto _ : state) {
        if (!SaveProfile(*doc, path)) state.SkipWithError("save failed");
    }
    SetFileCounters(state, path);
    std::filesystem::remove(path);
}

void BM_LoadProfile(benchmark::State& state) {
    const auto& path = SavedProfile(static_cast<int>(state.range(0)));
    auto doc = std::make_unique<ConfigDocument>();
    for (auto _ : state) {
        if (!LoadProfile(*doc, path)) state.SkipWithError("load failed");
    }
    SetFileCounters(state, path);
}

// Reading and parsing alone, the part pugixml does too.
void BM_MarkupReadAndParse(benchmark::State& state) {
    const auto& path = SavedProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qv::MarkupDocument xml;
        std::wstring text;
        xml.ReadFileText(path, text);
        xml.SetText(text);
        benchmark::DoNotOptimize(xml.ElementCount());
    }
    SetFileCounters(state, path);
}

// pugixml refuses a root name that begins with a digit and stops there, so it parses a copy
// whose root is renamed to a name of the same length; the bytes are otherwise the same.
const std::filesystem::path& PugixmlCopy(int items) {
    struct Files {
        std::map<int, std::filesystem::path> paths;
        ~Files() {
            for (const auto& [n, path] : paths) std::filesystem::remove(path);
        }
    };
    static Files files;
    auto& copies = files.paths;
    auto it = copies.find(items);
    if (it == copies.end()) {
        std::ifstream in(SavedProfile(items), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = bytes.find("39QV(XRGB)Ble"); at != std::string::npos; at = bytes.find("39QV(XRGB)Ble", at)) {
            bytes.replace(at, 13, "Q39QV_XRGB_Bl");
        }
        auto path = ProfilePath(items).concat(".pugi");
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        it = copies.emplace(items, path).first;
    }
    return it->second;
}

void BM_PugixmlParse(benchmark::State& state) {
    const auto& path = PugixmlCopy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document xml;
        const pugi::xml_parse_result result = xml.load_file(path.c_str());
        if (!result) state.SkipWithError(result.description());
        benchmark::DoNotOptimize(xml.first_child());
    }
    SetFileCounters(state, path);
}

// 799 items is the longest macro the recorder makes with delays; 200 and 400 are the smaller
// sizes (above about 32 MB of text every run maps fresh memory, which the reference feels too).
#define PROFILE_SIZES ->Arg(200)->Arg(400)->Arg(799)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SaveProfile) PROFILE_SIZES;
BENCHMARK(BM_LoadProfile) PROFILE_SIZES;
BENCHMARK(BM_MarkupReadAndParse) PROFILE_SIZES;
BENCHMARK(BM_PugixmlParse) PROFILE_SIZES;

}  // namespace

BENCHMARK_MAIN();
