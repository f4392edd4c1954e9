#include "Firmware.h"

#include <algorithm>
#include <string_view>

#include "FirmwareLines.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Models.h"
#include "hwi/Transport.h"
#include "hwi/WindowMessages.h"

namespace hwi {

FirmwareOutcome WalkFirmwareText(const unsigned char* text, std::size_t length,
                                 const FirmwareReportWriter& write,
                                 const FirmwareProgress& progress, FirmwareCheck* check) {
    FirmwareCheck result{FirmwareFault::Empty, 0, 0};
    if (check) *check = result;
    if (!text || length == 0) return FirmwareOutcome::Refused;
    // Never read past length, even when the caller's text has no terminating zero.
    const std::string_view all(reinterpret_cast<const char*>(text), length);
    const std::string_view body = all.substr(0, std::min(all.find('\0'), all.size()));
    result = CheckFirmwareText(body);
    if (check) *check = result;
    if (!result.ok()) return FirmwareOutcome::Refused;

    // The check passed: every non-empty line is a record of at most 62 bytes, the last one
    // the end-of-file record, so each line becomes one report.
    const long total = static_cast<long>(result.records);
    long sent = 0;
    long lastProgress = 0;
    FirmwareLines lines(body);
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty()) continue;
        unsigned char report[kReportSize] = {};
        report[2] = ':';  // payload offset 1
        DecodeRecordLine(line, report + 3, kFirmwareRecordBytes);
        if (!write(report, kReportSize)) return FirmwareOutcome::WriteFailed;

        sent += kFirmwareProgressScale;
        const long value = sent / total;
        if (value > lastProgress) {
            lastProgress = value;
            if (progress) progress(static_cast<int>(value));
        }
    }
    return FirmwareOutcome::Sent;
}

}  // namespace hwi

bool CMoraHWI::WriteFirmwareToKeyboard(const unsigned char* text, int length,
                                       hwi::WindowHandle notify) {
    if (!transport_ || length <= 0) return false;
    hwi::CKeyboardUtil* transport = transport_.get();
    const auto outcome = hwi::WalkFirmwareText(
        text, static_cast<std::size_t>(length),
        [transport](const unsigned char* report, std::size_t size) {
            return transport->writeReport(report, static_cast<std::uint32_t>(size));
        },
        [notify](int value) {
            if (notify)
                hwi::PostWindowMessage(notify, hwi::WM_TRANSFER_PROGRESS,
                                       static_cast<std::uintptr_t>(value), 0);
        });
    return outcome == hwi::FirmwareOutcome::Sent;
}
