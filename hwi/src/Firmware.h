#pragma once
// Streaming an Intel HEX firmware text to the keyboard: one 65-byte report per record,
// no answers read. A pure walk over the text so it can be tested and fuzzed without a device.
#include <cstddef>
#include <functional>

#include "hwi/FirmwareText.h"

namespace hwi {

inline constexpr int kFirmwareProgressScale = 150;  // progress 150: every record sent
inline constexpr std::size_t kFirmwareRecordBytes = 62;   // record bytes one report carries

enum class FirmwareOutcome {
    Sent,         // every record was written
    Refused,      // nothing sent: the text failed the check (see FirmwareCheck)
    WriteFailed,  // a report could not be written; the keyboard holds part of the image
};

// report: 65 bytes (report id 0 first). Returns false when the write failed.
using FirmwareReportWriter = std::function<bool(const unsigned char* report, std::size_t length)>;
// Called with each progress value 1..150 when it grows.
using FirmwareProgress = std::function<void(int progress)>;

// The text ends at its first zero byte or after length bytes, whichever comes first. It is
// checked whole (CheckFirmwareText) before the first report; `check` receives the result.
FirmwareOutcome WalkFirmwareText(const unsigned char* text, std::size_t length,
                                 const FirmwareReportWriter& write,
                                 const FirmwareProgress& progress, FirmwareCheck* check = nullptr);

}  // namespace hwi
