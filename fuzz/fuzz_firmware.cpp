// The firmware text walker fed arbitrary bytes: it must never read past the text, never
// write more reports than the text has line endings, and keep progress within 1..150.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Firmware.h"
#include "hwi/Models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t crCount = 0;
    for (std::size_t i = 0; i < size && data[i] != 0; ++i)
        if (data[i] == '\r') ++crCount;
    std::size_t reports = 0;
    int lastProgress = 0;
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
        });
    if (reports > crCount) std::abort();
    if (outcome == hwi::FirmwareOutcome::Refused && reports != 0) std::abort();
    return 0;
}
