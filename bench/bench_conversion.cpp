// The document side of a key table write and read: turning every slot's action list into key
// configuration arrays (item texts looked up by name) and back, measured over the virtual
// keyboard beside the device library doing the same transfer from ready-made arrays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/jobs/Conversion.h"
#include "core/model/ConfigDocument.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace {

constexpr int kMacroSteps = 40;  // recorded press, delay, release per step

// A heavy but ordinary configuration: the default map on the plain layer, a recorded macro on
// every key of both Fn layers.
struct Setup {
    std::shared_ptr<hwi::VirtualKeyboard> vk = std::make_shared<hwi::VirtualKeyboard>(1);
    std::shared_ptr<hwi::HidBackend> previous = hwi::CurrentHidBackend();
    std::unique_ptr<ConfigDocument> doc = std::make_unique<ConfigDocument>();
    std::vector<std::vector<int>> arrays;  // what the conversion builds, per layer and key

    Setup() {
        hwi::SetHidBackend(vk);
        doc->DeviceModel = 1;
        BuildKeyTables(*doc);
        doc->ResetToDefaults();
        const wchar_t* keys[] = {L"A", L"S", L"D", L"F", L"LSHIFT", L"SPACEBAR", L"F5", L"ENTER"};
        ActionList macro;
        macro.SizeOfView = 9;
        for (int step = 0; step < kMacroSteps; ++step) {
            const std::wstring key = keys[step % 8];
            macro.SetNameOrAppend(kAppendRow, key + L" Down");
            macro.SetNameOrAppend(kAppendRow, MakeDelayItem(30 + step));
            macro.SetNameOrAppend(kAppendRow, key + L" UP");
            if (step + 1 < kMacroSteps) macro.SetNameOrAppend(kAppendRow, MakeDelayItem(12));
        }
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
            for (int layer : {RightFN, LeftFN}) {
                doc->Categories[SlotOf(key, layer)] = static_cast<int>(ActionCategory::Macro);
                doc->KeyActions[SlotOf(key, layer)] = macro;
            }
        doc->Device.__createDev();
        for (int layer = 0; layer < kLayerCount; ++layer)
            for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
                const int slot = SlotOf(key, layer);
                arrays.emplace_back();
                conversion::BuildKeyConfig(*doc, doc->Categories[slot], doc->AssignedHw[slot], doc->KeyActions[slot],
                                           arrays.back());
            }
    }
    ~Setup() {
        doc->Device.__closeDev();
        hwi::SetHidBackend(previous);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;
};

void writeWithConversion(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(conversion::WriteKeyTable(*s.doc, 0));
        s.vk->clearLog();
    }
}
BENCHMARK(writeWithConversion)->Unit(benchmark::kMillisecond);

// What a write costs the user: the check that refuses keys the keyboard cannot carry, then
// the write itself.
void checkThenWrite(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        const conversion::BuiltKeyTable keys = conversion::BuildKeyTable(*s.doc);
        benchmark::DoNotOptimize(keys.refusal);
        benchmark::DoNotOptimize(conversion::WriteKeyTable(*s.doc, keys, 0));
        s.vk->clearLog();
    }
}
BENCHMARK(checkThenWrite)->Unit(benchmark::kMillisecond);

// Reference: the same transfer from arrays built beforehand.
void writeFromReadyArrays(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        CMoraHWI& dev = s.doc->Device;
        dev.prepare();
        std::size_t i = 0;
        for (int layer = 0; layer < kLayerCount; ++layer)
            for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key, ++i)
                if (!s.arrays[i].empty())
                    dev.setKeyConfiguration(layer, key, s.arrays[i].data(), static_cast<int>(s.arrays[i].size()));
        benchmark::DoNotOptimize(dev.writeKeyConfigurationToDev(0));
        s.vk->clearLog();
    }
}
BENCHMARK(writeFromReadyArrays)->Unit(benchmark::kMillisecond);

void readWithConversion(benchmark::State& state) {
    Setup s;
    conversion::WriteKeyTable(*s.doc, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(conversion::ReadKeyTable(*s.doc, 0));
        s.vk->clearLog();
    }
}
BENCHMARK(readWithConversion)->Unit(benchmark::kMillisecond);

// Reference: the same read, fetching the arrays without turning them into lists.
void readArraysOnly(benchmark::State& state) {
    Setup s;
    conversion::WriteKeyTable(*s.doc, 0);
    std::vector<int> values(conversion::kKeyConfigCapacity);
    for (auto _ : state) {
        CMoraHWI& dev = s.doc->Device;
        benchmark::DoNotOptimize(dev.readKeyDefinationFromDev(0));
        for (int layer = 0; layer < kLayerCount; ++layer)
            for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
                dev.getKeyConfiguration(layer, key, values.data(), conversion::kKeyConfigCapacity);
        benchmark::DoNotOptimize(values.data());
        s.vk->clearLog();
    }
}
BENCHMARK(readArraysOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
