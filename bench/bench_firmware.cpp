// What a user waits for in a firmware download, less the keyboard's own time: the software
// cost per record of a 256 KiB image (read the file, check it whole, convert and write every
// record) over the virtual keyboard, beside the bare transport writing the same number of
// ready-made reports to the same backend.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/jobs/JobCoreFirmware.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Transport.h"
#include "hwi/virtual/VirtualKeyboard.h"
#include "tests/hwi/IntelHexText.h"

namespace {

constexpr std::size_t kImageBytes = 256 * 1024;

struct Board {
    std::shared_ptr<hwi::VirtualKeyboard> vk = std::make_shared<hwi::VirtualKeyboard>(1);
    std::shared_ptr<hwi::HidBackend> previous = hwi::CurrentHidBackend();
    CMoraHWI dev;
    std::string text = hwi::test::HexImage(kImageBytes, 32, "\n");  // as standard tools write it
    std::size_t records = hwi::CheckFirmwareText(text).records;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("39QV(XRGB)BLe_bench_" + std::to_string(getpid()) + ".bin");

    Board() {
        hwi::SetHidBackend(vk);
        dev.__createDev();
        std::ofstream(file, std::ios::binary) << text;
    }
    ~Board() {
        std::filesystem::remove(file);
        dev.__closeDev();
        hwi::SetHidBackend(previous);
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void forget(benchmark::State& state) {
        state.PauseTiming();
        vk->clearLog();
        vk->clearFirmwareRecords();
        state.ResumeTiming();
    }
};

void perRecord(benchmark::State& state, std::size_t records) {
    state.counters["records"] = static_cast<double>(records);
    state.counters["record"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(records),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole download path the window and qvctl share, file included.
void BM_FirmwareDownload256K(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        if (jobs::DownloadFirmware(b.dev, b.file, 0).code != jobs::kFirmwareDone)
            state.SkipWithError("download failed");
        b.forget(state);
    }
    perRecord(state, b.records);
}

// The check alone, which runs before the first report.
void BM_FirmwareCheck256K(benchmark::State& state) {
    Board b;
    for (auto _ : state) benchmark::DoNotOptimize(hwi::CheckFirmwareText(b.text));
    perRecord(state, b.records);
}

// The reference: the download's very reports, already built, through a bare transport.
void BM_TransportWriteSameReports(benchmark::State& state) {
    Board b;
    b.vk->clearLog();
    jobs::DownloadFirmware(b.dev, b.file, 0);
    const auto reports = b.vk->writtenReports();
    if (reports.size() != b.records) state.SkipWithError("the download did not send every record");
    hwi::CKeyboardUtil transport(b.vk->open(b.vk->protocolInterfacePath()));
    for (auto _ : state) {
        for (const auto& r : reports)
            if (!transport.writeReport(r.data(), hwi::kReportSize)) state.SkipWithError("write failed");
        b.forget(state);
    }
    perRecord(state, b.records);
}

}  // namespace

BENCHMARK(BM_FirmwareDownload256K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportWriteSameReports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirmwareCheck256K)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
