// Profile save and load of a large profile (all 198 slots holding a macro, three libraries of
// 50 entries, every macro of N items), loading beside pugixml parsing the same file in the same
// iterations: x_pugixml is our time over pugixml's. Three sizes (10, 20, 40 MB) show that
// saving and loading stay linear: compare MB_per_s.

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ConfigDocument.h"
#include "core/profile/MarkupDocument.h"
#include "core/profile/Profile.h"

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

// Every size is measured against the reference in the same iterations, in this thread's CPU
// time (the machine is shared; time spent waiting for a core is nobody's work).
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int ItemsForMegabytes(int megabytes) { return std::min(megabytes * 20, 799); }

double FileMegabytes(const std::filesystem::path& path) {
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

bool PugixmlLoad(const std::filesystem::path& path) {
    pugi::xml_document xml;
    const pugi::xml_parse_result result = xml.load_file(path.c_str());
    benchmark::DoNotOptimize(xml.first_child());
    return static_cast<bool>(result);
}

// Runs ours and the reference in turn each iteration; reports our time, both in ms, the ratio
// and our speed.
template <class Ours>
void AgainstPugixml(benchmark::State& state, const std::filesystem::path& file, Ours&& ours) {
    const auto& reference = PugixmlCopy(ItemsForMegabytes(static_cast<int>(state.range(0))));
    // One untimed run of each first, so neither is timed growing the heap.
    ours();
    PugixmlLoad(reference);
    double oursTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        if (!ours()) state.SkipWithError("failed");
        const double t1 = ThreadSeconds();
        if (!PugixmlLoad(reference)) state.SkipWithError("pugixml failed");
        const double t2 = ThreadSeconds();
        oursTotal += t1 - t0;
        referenceTotal += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    const double n = static_cast<double>(state.iterations());
    const double megabytes = FileMegabytes(file);
    state.counters["file_MB"] = megabytes;
    state.counters["ours_ms"] = 1e3 * oursTotal / n;
    state.counters["pugixml_ms"] = 1e3 * referenceTotal / n;
    state.counters["x_pugixml"] = oursTotal / referenceTotal;
    state.counters["MB_per_s"] = megabytes * n / oursTotal;
}

// LoadProfile: reading, decoding, parsing and filling the document.
void BM_LoadProfile(benchmark::State& state) {
    const auto& path = SavedProfile(ItemsForMegabytes(static_cast<int>(state.range(0))));
    auto doc = std::make_unique<ConfigDocument>();
    AgainstPugixml(state, path, [&] { return static_cast<bool>(LoadProfile(*doc, path)); });
}

// Reading and parsing alone, the part pugixml does too.
void BM_MarkupReadAndParse(benchmark::State& state) {
    const auto& path = SavedProfile(ItemsForMegabytes(static_cast<int>(state.range(0))));
    AgainstPugixml(state, path, [&] {
        qv::MarkupDocument xml;
        std::string text;
        const bool read = xml.ReadFileText(path, text);
        xml.AdoptText(std::move(text));
        benchmark::DoNotOptimize(xml.ElementCount());
        return read;
    });
}

void BM_SaveProfile(benchmark::State& state) {
    const int items = ItemsForMegabytes(static_cast<int>(state.range(0)));
    const auto doc = LargeDocument(items);
    const auto path = ProfilePath(items).concat(".save");
    double total = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        if (!SaveProfile(*doc, path)) state.SkipWithError("save failed");
        const double t1 = ThreadSeconds();
        total += t1 - t0;
        state.SetIterationTime(t1 - t0);
    }
    const double megabytes = FileMegabytes(path);
    state.counters["file_MB"] = megabytes;
    state.counters["ours_ms"] = 1e3 * total / static_cast<double>(state.iterations());
    state.counters["MB_per_s"] = megabytes * static_cast<double>(state.iterations()) / total;
    std::filesystem::remove(path);
}

// 10, 20 and 40 MB of profile: macros of 200, 400 and 799 items (799 is the longest macro the
// recorder makes with delays).
#define PROFILE_SIZES ->Arg(10)->Arg(20)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LoadProfile) PROFILE_SIZES;
BENCHMARK(BM_MarkupReadAndParse) PROFILE_SIZES;
BENCHMARK(BM_SaveProfile) PROFILE_SIZES;

}  // namespace

// Freed memory stays with the process, for us and the reference alike: otherwise every
// buffer above 32 MB is mapped fresh for each run and the runs measure the machine's cost of
// new pages rather than the work (the README gives whole-process figures, which include it).
// "bench_profile --write-profile FILE ITEMS" only saves the benchmark's profile with macros of
// ITEMS items (bench/profile_process.sh uses it) and leaves the allocator as it is.
int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--write-profile") {
        return SaveProfile(*LargeDocument(std::atoi(argv[3])), argv[2]) ? 0 : 1;
    }
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
