#include "Firmware.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hwi/CMoraHWI.h"
#include "hwi/Models.h"
#include "hwi/Transport.h"
#include "hwi/WindowMessages.h"

namespace hwi {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // any other character counts as 0, as the keyboard's tools always did
}

// Where the line starting at pos ends: the next CR, or the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t pos) {
    const auto cr = text.find(kCR, pos);
    return cr == std::string_view::npos ? text.size() : cr;
}

// Past the CR ending a line and one LF directly after it.
std::size_t nextLine(std::string_view text, std::size_t end) {
    std::size_t pos = end + 1;
    if (pos < text.size() && text[pos] == kLF) ++pos;
    return pos;
}

// The walk divides by the number of CRs and steps from CR to CR, so every record line it
// will reach must end in CR and hold no bare LF (LF-only line endings would glue records
// together and drop all but the first). Lines longer than the record buffer are refused.
bool walkableText(std::string_view text) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = lineEnd(text, pos);
        const std::string_view line = text.substr(pos, end - pos);
        if (line.empty()) return true;         // the walk ends here
        if (line.front() != ':') return true;  // the walk stops here with BadLine
        if (end == text.size()) return false;  // a record without a line ending
        if (line.find(kLF) != std::string_view::npos) return false;
        if (line.size() >= kFirmwareLineBuffer) return false;
        pos = nextLine(text, end);
    }
}

}  // namespace

FirmwareOutcome WalkFirmwareText(const unsigned char* text, std::size_t length,
                                 const FirmwareReportWriter& write,
                                 const FirmwareProgress& progress) {
    if (!text || length == 0 || text[0] != ':') return FirmwareOutcome::Refused;
    // Never read past length, even when the caller's text has no terminating zero.
    const auto* chars = reinterpret_cast<const char*>(text);
    const std::string_view all(chars, length);
    const std::string_view body = all.substr(0, std::min(all.find('\0'), all.size()));
    if (!walkableText(body)) return FirmwareOutcome::Refused;

    const auto lineTotal = static_cast<long>(std::count(body.begin(), body.end(), kCR));
    long sent = 0;
    long lastProgress = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = lineEnd(body, pos);
        const std::string_view line = body.substr(pos, end - pos);
        if (line.empty()) return FirmwareOutcome::Sent;
        if (line.front() != ':') return FirmwareOutcome::BadLine;

        unsigned char report[kReportSize] = {};
        report[2] = ':';  // payload offset 1
        std::size_t count = 0;
        for (std::size_t i = 1; i < line.size() && line[i] != kLF; i += 2) {
            const char low = (i + 1 < line.size() && line[i + 1] != kLF) ? line[i + 1] : '0';
            if (count < kFirmwareRecordBytes)
                report[3 + count] = static_cast<unsigned char>((hexValue(line[i]) << 4) | hexValue(low));
            ++count;
        }
        if (!write(report, kReportSize)) return FirmwareOutcome::WriteFailed;

        sent += kFirmwareProgressScale;
        const long value = sent / lineTotal;  // lineTotal >= lines walked: checked above
        if (value > lastProgress) {
            lastProgress = value;
            if (progress) progress(static_cast<int>(value));
        }
        pos = nextLine(body, end);
    }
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
