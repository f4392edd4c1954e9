// What a user waits for in a key table write or read, less the keyboard's own time: the
// library's software cost per report over the virtual keyboard, beside the same number of
// raw reports pushed through the same backend and transport with no encoding or decoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "hwi/CMoraHWI.h"
#include "hwi/Transport.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace {

constexpr int kTableReports = 200;  // begin, 198 one-report slots, end (or request, 198, end)

struct Board {
    std::shared_ptr<hwi::VirtualKeyboard> vk = std::make_shared<hwi::VirtualKeyboard>(1);
    std::shared_ptr<hwi::HidBackend> previous = hwi::CurrentHidBackend();
    CMoraHWI dev;

    Board() {
        hwi::SetHidBackend(vk);
        dev.__createDev();
        // One short definition per slot, alternating plain keys and combos.
        for (int layer = 0; layer < hwi::kLayerCount; ++layer)
            for (int key = 1; key <= hwi::kKeyCount; ++key) {
                const int values[] = {0, 1 + key % 2, 4 + key, 0xE0};
                dev.setKeyConfiguration(layer, key, values, 4);
            }
    }
    ~Board() {
        dev.__closeDev();
        hwi::SetHidBackend(previous);
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
};

void perReport(benchmark::State& state) {
    state.counters["report"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTableReports,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_KeyTableWrite(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        if (!b.dev.writeKeyConfigurationToDev(0)) state.SkipWithError("write failed");
        state.PauseTiming();
        b.vk->clearLog();
        state.ResumeTiming();
    }
    perReport(state);
}

void BM_KeyTableRead(benchmark::State& state) {
    Board b;
    b.dev.writeKeyConfigurationToDev(0);
    for (auto _ : state) {
        if (!b.dev.readKeyDefinationFromDev(0)) state.SkipWithError("read failed");
        state.PauseTiming();
        b.vk->clearLog();
        state.ResumeTiming();
    }
    perReport(state);
}

// The reference: the very reports of a table write, already built, through a bare transport.
void BM_TransportWrite200(benchmark::State& state) {
    Board b;
    b.vk->clearLog();
    b.dev.writeKeyConfigurationToDev(0);
    const auto reports = b.vk->writtenReports();
    hwi::CKeyboardUtil transport(b.vk->open(b.vk->protocolInterfacePath()));
    for (auto _ : state) {
        for (const auto& r : reports)
            if (!transport.writeReport(r.data(), hwi::kReportSize)) state.SkipWithError("write failed");
        state.PauseTiming();
        b.vk->clearLog();
        state.ResumeTiming();
    }
    perReport(state);
}

// The reference for the read: the request and the keyboard's 199 answers, not decoded.
void BM_TransportRead200(benchmark::State& state) {
    Board b;
    b.dev.writeKeyConfigurationToDev(0);
    hwi::CKeyboardUtil transport(b.vk->open(b.vk->protocolInterfacePath()));
    unsigned char request[hwi::kReportSize] = {0x00, 0x00, 0xF2};
    unsigned char payload[hwi::kPayloadSize];
    for (auto _ : state) {
        if (!transport.writeReport(request, hwi::kReportSize)) state.SkipWithError("request failed");
        for (int i = 1; i < kTableReports; ++i) {
            std::uint32_t length = hwi::kPayloadSize;
            if (!transport.readReport(payload, &length, 100000)) state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(payload);
        state.PauseTiming();
        b.vk->clearLog();
        state.ResumeTiming();
    }
    perReport(state);
}

}  // namespace

BENCHMARK(BM_KeyTableWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransportWrite200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyTableRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransportRead200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
