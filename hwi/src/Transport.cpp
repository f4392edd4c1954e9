#include "hwi/Transport.h"

#include <algorithm>
#include <cstring>

#include "hwi/Models.h"

namespace hwi {

CKeyboardUtil::CKeyboardUtil(std::unique_ptr<HidConnection> handle) : handle_(std::move(handle)) {
    if (handle_) {
        openError_ = handle_->openError();
        occupied_ = handle_->occupied();
    }
}

CKeyboardUtil::~CKeyboardUtil() = default;  // the connection closes its node

bool CKeyboardUtil::writeReport(const unsigned char* report, std::uint32_t length) {
    if (!handle_ || !report || cancelled()) return false;
    handle_->discardPending();
    return handle_->write(report, length);
}

bool CKeyboardUtil::readReport(unsigned char* payload, std::uint32_t* length, std::int32_t timeout) {
    // A report carries 64 payload bytes; a larger request would copy past the local report.
    if (!handle_ || !payload || !length || *length > static_cast<std::uint32_t>(kPayloadSize))
        return false;
    if (cancelled()) return false;
    // Callers pass 100000 and expect the read to return; never wait longer than the cap.
    const int timeoutMs = (timeout < 0 || timeout > kReadTimeoutCapMs) ? kReadTimeoutCapMs : timeout;
    unsigned char report[kReportSize] = {};  // zeroed: a short report yields zeros, not stale bytes
    std::size_t received = 0;
    if (!handle_->read(report, sizeof report, &received, timeoutMs)) return false;
    received = std::min(received, sizeof report);
    const std::uint32_t wanted = *length;
    std::memcpy(payload, report + 1, wanted);
    const std::uint32_t got = received > 0 ? static_cast<std::uint32_t>(received - 1) : 0;
    *length = std::max(wanted, got);
    return true;
}

CMoraUtil::CMoraUtil(const std::string& path) : CKeyboardUtil(nullptr), path_(path) {
    if (auto backend = CurrentHidBackend()) handle_ = backend->open(path);
    openError_ = handle_ ? handle_->openError() : "could not be opened";
    occupied_ = handle_ && handle_->occupied();
}

bool CMoraUtil::readVersion(wchar_t* buffer) {
    if (!buffer) return false;
    unsigned char report[kReportSize] = {};
    report[1] = 0x00;  // payload offset 0
    report[2] = 0xF9;  // payload offset 1: version query
    if (!writeReport(report, kReportSize)) return false;
    unsigned char payload[kPayloadSize] = {};
    std::uint32_t length = kPayloadSize;
    if (!readReport(payload, &length, 100000)) return false;
    // The text is single bytes in the system's ANSI code page. We take them as Latin-1,
    // which maps every byte to the wide character of the same value; version texts are ASCII.
    constexpr int kTextStart = 2;
    constexpr int kTextMax = kPayloadSize - kTextStart;  // 62
    int n = 0;
    for (; n < kTextMax && payload[kTextStart + n] != 0; ++n)
        buffer[n] = static_cast<wchar_t>(payload[kTextStart + n]);
    buffer[n] = L'\0';
    return true;
}

}  // namespace hwi
