// The default HID backend: hidapi over Linux hidraw nodes.
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "../src/DefaultHidBackend.h"
#include "hwi/DeviceLock.h"
#include "hwi/Models.h"
#include "hwi/Transport.h"

namespace hwi {
namespace {

// hidapi needs one init per process; enumerate and open may come from several threads.
bool ensureHidInit() {
    static const bool ok = hid_init() == 0;
    return ok;
}

// Why a node cannot be opened for reading and writing ("Permission denied" without the
// udev rule, "Device or resource busy" while another program holds it).
std::string openFailureReason(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "could not be opened";
    }
    return std::error_code(errno, std::generic_category()).message();
}

class HidapiConnection : public HidConnection {
public:
    HidapiConnection(hid_device* device, std::string error, std::unique_ptr<DeviceLock> lock = {},
                     bool occupied = false)
        : device_(device), error_(std::move(error)), lock_(std::move(lock)), occupied_(occupied) {}
    ~HidapiConnection() override {
        if (device_) hid_close(device_);
    }
    HidapiConnection(const HidapiConnection&) = delete;
    HidapiConnection& operator=(const HidapiConnection&) = delete;

    bool write(const unsigned char* report, std::size_t length) override {
        if (!device_ || !report || length == 0) return false;
        const int n = hid_write(device_, report, length);
        return n >= 0 && static_cast<std::size_t>(n) == length;
    }

    bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received,
              int timeoutMs) override {
        if (!device_ || !buffer || capacity < 1) return false;
        // hidraw hands over an unnumbered report without its id byte; put the 0 back so
        // callers see report id + payload as on every platform.
        unsigned char data[kPayloadSize] = {};
        const int ms = std::clamp(timeoutMs, 0, kReadTimeoutCapMs);
        const int n = hid_read_timeout(device_, data, sizeof data, ms);
        if (n <= 0) return false;  // error, or nothing within the timeout
        const std::size_t got = std::min(static_cast<std::size_t>(n) + 1, capacity);
        buffer[0] = 0;
        std::copy(data, data + (got - 1), buffer + 1);
        if (received) *received = got;
        return true;
    }

    std::string openError() const override { return error_; }
    bool occupied() const override { return occupied_; }

private:
    hid_device* device_;
    std::string error_;
    std::unique_ptr<DeviceLock> lock_;  // released after the device is closed
    bool occupied_;
};

class HidapiBackend : public HidBackend {
public:
    bool enumerate(std::vector<HidInterfaceInfo>& out) override {
        out.clear();
        if (!ensureHidInit()) return false;
        hid_device_info* list = hid_enumerate(0, 0);
        for (const hid_device_info* d = list; d; d = d->next) {
            if (!d->path) continue;
            out.push_back({d->path, HidIdentityText(d->vendor_id, d->product_id, d->interface_number)});
        }
        hid_free_enumeration(list);
        return true;
    }

    std::unique_ptr<HidConnection> open(const std::string& path) override {
        // The lock on the node comes first: while another connection holds the keyboard we
        // never open it at all. A node we may not even read fails below with its reason.
        auto attempt = DeviceLock::Acquire(path, false);
        if (attempt.held)
            return std::make_unique<HidapiConnection>(nullptr, attempt.reason, nullptr, true);
        hid_device* device = ensureHidInit() ? hid_open_path(path.c_str()) : nullptr;
        if (device) return std::make_unique<HidapiConnection>(device, "", std::move(attempt.lock));
        // Like a failed CreateFile: the connection exists but every write and read fails.
        return std::make_unique<HidapiConnection>(nullptr, openFailureReason(path));
    }
};

}  // namespace

std::string HidIdentityText(std::uint16_t vendorId, std::uint16_t productId, int interfaceNumber) {
    char identity[40];
    if (interfaceNumber >= 0)
        std::snprintf(identity, sizeof identity, "vid_%04x&pid_%04x&mi_%02x", unsigned{vendorId},
                      unsigned{productId}, static_cast<unsigned>(interfaceNumber & 0xff));
    else
        std::snprintf(identity, sizeof identity, "vid_%04x&pid_%04x", unsigned{vendorId},
                      unsigned{productId});
    return identity;
}

std::shared_ptr<HidBackend> MakeDefaultHidBackend() { return std::make_shared<HidapiBackend>(); }

}  // namespace hwi
