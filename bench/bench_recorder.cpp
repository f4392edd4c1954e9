// The hook path of a macro recording: 1,600 key events turned into macro items (pairing,
// names, delay items, the limit), measured beside appending the same item texts, made
// beforehand, to a list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/keyedit/MacroRecorder.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace {

constexpr int kEvents = 1600;

// Presses and releases over a spread of keys, with Shift held around every fourth key.
std::vector<qv::keys::HookStep> Events() {
    const int keys[] = {65, 83, 68, 70, 74, 75, 76, 32, 13, 269, 112, 49};
    std::vector<qv::keys::HookStep> steps;
    int last = -1;
    auto push = [&](int code) {
        steps.push_back({code, last, 20 + static_cast<int>(steps.size() % 200)});
        last = code;
    };
    for (int i = 0; static_cast<int>(steps.size()) < kEvents; ++i) {
        const int key = keys[i % 12];
        const bool shifted = i % 4 == 0;
        if (shifted) push(160);
        push(key);
        push(key + kReleaseFlag);
        if (shifted) push(160 + kReleaseFlag);
    }
    steps.resize(kEvents);
    return steps;
}

struct Setup {
    ConfigDocument doc;
    std::vector<qv::keys::HookStep> steps = Events();
    Setup() { BuildKeyTables(doc); }
};

void recordMacro(benchmark::State& state) {
    Setup s;
    const bool autoInterval = state.range(0) != 0;
    std::size_t items = 0;
    for (auto _ : state) {
        ActionList content;
        content.SizeOfView = 9;
        content.IsAutoInterval = autoInterval;
        qv::keys::MacroRecorder recorder;
        recorder.Start(content);
        for (const auto& step : s.steps) recorder.Consume(step, content, s.doc);
        items = static_cast<std::size_t>(content.ItemCount());
        benchmark::DoNotOptimize(content);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(recordMacro)->Arg(0)->Arg(1)->ArgNames({"fixedInterval"})->Unit(benchmark::kMicrosecond);

// Reference: the items such a recording makes (with the fixed interval: 1,600 key items),
// appended from texts made beforehand.
void appendReadyItems(benchmark::State& state) {
    Setup s;
    std::vector<std::wstring> texts;
    for (const auto& step : s.steps) texts.push_back(KeyNameOf(s.doc, step.code, true));
    for (auto _ : state) {
        ActionList content;
        content.SizeOfView = 9;
        for (const auto& text : texts) content.SetNameOrAppend(kAppendRow, text);
        benchmark::DoNotOptimize(content);
    }
    state.counters["items"] = static_cast<double>(texts.size());
}
BENCHMARK(appendReadyItems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
