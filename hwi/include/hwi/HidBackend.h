#pragma once
// The one seam in front of the platform's HID stack. Reports carry the report-id
// byte explicitly at offset 0, as hidapi's hid_write expects.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace hwi {

struct HidInterfaceInfo {
    std::string path;      // what open() takes
    std::string identity;  // the text the interface matching rule reads
};

class HidConnection {  // one open interface
public:
    virtual ~HidConnection() = default;
    virtual bool write(const unsigned char* report, std::size_t length) = 0;
    // Reads one report (report id + payload, up to 65 bytes) into buffer;
    // false on failure or when timeoutMs passes without a report.
    virtual bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received,
                      int timeoutMs) = 0;
    // Why the interface could not be opened (no permission, busy); empty when usable.
    virtual std::string openError() const { return {}; }
    // True when the open failed only because another connection holds the keyboard.
    virtual bool occupied() const { return false; }
    // Throws away, without waiting, every report the keyboard already queued, so the next
    // request is never answered with what a cancelled or timed-out transfer left behind.
    // Returns how many reports were dropped.
    virtual std::size_t discardPending() {
        constexpr std::size_t kMaxDropped = 4096;  // a babbling device must not hold us here
        unsigned char report[65];
        std::size_t got = 0;
        std::size_t dropped = 0;
        while (dropped < kMaxDropped && read(report, sizeof report, &got, 0)) ++dropped;
        return dropped;
    }
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual bool enumerate(std::vector<HidInterfaceInfo>& out) = 0;  // false: could not list
    virtual std::unique_ptr<HidConnection> open(const std::string& path) = 0;  // may be unusable
};

void SetHidBackend(std::shared_ptr<HidBackend> backend);  // process-wide; default: hidapi
std::shared_ptr<HidBackend> CurrentHidBackend();

}  // namespace hwi
