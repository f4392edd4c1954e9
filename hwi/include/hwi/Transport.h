#pragma once
// The keyboard's report transport: fixed 65-byte reports over one HID interface.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "hwi/HidBackend.h"

namespace hwi {

class CKeyboardUtil {
public:
    explicit CKeyboardUtil(std::unique_ptr<HidConnection> handle);
    virtual ~CKeyboardUtil();
    CKeyboardUtil(const CKeyboardUtil&) = delete;
    CKeyboardUtil& operator=(const CKeyboardUtil&) = delete;

    // Every write starts a clean exchange: whatever the keyboard still had queued is dropped
    // first.
    virtual bool writeReport(const unsigned char* report, std::uint32_t length);
    // length: in, bytes wanted (at most 64); out, see the transport's read rule.
    virtual bool readReport(unsigned char* payload, std::uint32_t* length, std::int32_t timeout);

    // A cancelled transport refuses every further report, so any transfer stops at the
    // next report boundary. Safe to call from another thread.
    void cancel() { cancelled_.store(true); }
    void resetCancel() { cancelled_.store(false); }
    bool cancelled() const { return cancelled_.load(); }

    const std::string& openError() const { return openError_; }
    bool occupied() const { return occupied_; }

protected:
    std::unique_ptr<HidConnection> handle_;  // null: none
    std::string openError_;
    bool occupied_ = false;
    std::atomic<bool> cancelled_{false};
};

class CMoraUtil : public CKeyboardUtil {
public:
    explicit CMoraUtil(const std::string& path);
    // buffer holds at least 64 wide characters; always terminated on success.
    virtual bool readVersion(wchar_t* buffer);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Milliseconds a read waits at most; callers pass 100000, a silent keyboard must not hang a job.
inline constexpr int kReadTimeoutCapMs = 3000;

}  // namespace hwi
