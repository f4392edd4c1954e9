// The process-wide HID backend. Swapping it while a transport is open is safe: open
// connections keep whatever they hold of their own backend.
#include <mutex>

#include "DefaultHidBackend.h"
#include "hwi/HidBackend.h"

namespace hwi {
namespace {
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<HidBackend>& installed() {
    static std::shared_ptr<HidBackend> backend;
    return backend;
}
}  // namespace

void SetHidBackend(std::shared_ptr<HidBackend> backend) {
    std::lock_guard lock(registryMutex());
    installed() = std::move(backend);
}

std::shared_ptr<HidBackend> CurrentHidBackend() {
    std::lock_guard lock(registryMutex());
    auto& backend = installed();
    if (!backend) backend = MakeDefaultHidBackend();
    return backend;
}

}  // namespace hwi
