#pragma once
// Streaming an Intel HEX firmware text to the keyboard: one 65-byte report per record,
// no answers read. A pure walk over the text so it can be tested and fuzzed without a device.
#include <cstddef>
#include <functional>

namespace hwi {

inline constexpr int kFirmwareProgressScale = 150;  // progress 150: every line sent
inline constexpr std::size_t kFirmwareLineBuffer = 1000;  // a line holds at most 999 characters
inline constexpr std::size_t kFirmwareRecordBytes = 62;   // record bytes one report carries

enum class FirmwareOutcome {
    Sent,         // the walk reached its end (an empty line or the end of the text)
    Refused,      // nothing sent: not a firmware text, or one the walk cannot handle safely
    BadLine,      // a line not starting with ':' stopped the walk after what was sent
    WriteFailed,  // a report could not be written; the keyboard holds part of the image
};

// report: 65 bytes (report id 0 first). Returns false when the write failed.
using FirmwareReportWriter = std::function<bool(const unsigned char* report, std::size_t length)>;
// Called with each progress value 1..150 when it grows.
using FirmwareProgress = std::function<void(int progress)>;

// The text ends at its first zero byte or after length bytes, whichever comes first.
FirmwareOutcome WalkFirmwareText(const unsigned char* text, std::size_t length,
                                 const FirmwareReportWriter& write,
                                 const FirmwareProgress& progress);

}  // namespace hwi
