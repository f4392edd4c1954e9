// The firmware text walker fed arbitrary bytes: it must never read past the text, send
// nothing unless the whole text passed the check, then exactly one report per record, and
// keep progress within 1..150.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Firmware.h"
#include "hwi/Models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t reports = 0;
    int lastProgress = 0;
    hwi::FirmwareCheck check;
    const auto outcome = hwi::WalkFirmwareText(
        data, size,
        [&](const unsigned char* report, std::size_t length) {
            if (length != static_cast<std::size_t>(hwi::kReportSize) || report[0] != 0 ||
                report[1] != 0 || report[2] != ':')
                std::abort();
            ++reports;
            return true;
        },
        [&](int progress) {
            if (progress <= lastProgress || progress > hwi::kFirmwareProgressScale) std::abort();
            lastProgress = progress;
        },
        &check);
    if (outcome == hwi::FirmwareOutcome::Refused && (reports != 0 || check.ok())) std::abort();
    if (outcome == hwi::FirmwareOutcome::Sent &&
        (!check.ok() || reports != check.records || lastProgress != hwi::kFirmwareProgressScale))
        std::abort();
    return 0;
}
