// The key table, light and counter members of the device object; each needs a connection.
#include "hwi/CMoraHWI.h"

#include <new>

#include "CMora.h"

namespace {

// Device operations report failure and never throw; the only thing that can throw below is
// an allocation for a long macro.
template <class F>
bool guarded(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool CMoraHWI::prepare() {
    if (!IsConnected() || !image_) return false;
    image_->clearSlots();
    return true;
}

// True when the slot took the definition; false (slot unchanged) when not connected, for an
// unknown kind, a bad layer or key, an array shorter than it claims, or a definition the
// keyboard's reports cannot carry.
bool CMoraHWI::setKeyConfiguration(int layer, int key, const int* values, int count) {
    return IsConnected() && image_ && guarded([&] { return image_->setSlot(layer, key, values, count); });
}

// False, with nothing written, when the definition needs more than `capacity` ints.
bool CMoraHWI::getKeyConfiguration(int layer, int key, int* values, int capacity) {
    return IsConnected() && image_ && image_->getSlot(layer, key, values, capacity);
}

bool CMoraHWI::writeKeyConfigurationToDev(hwi::WindowHandle notify) {
    return IsConnected() && image_ && guarded([&] { return image_->writeKeyTable(notify); });
}

bool CMoraHWI::readKeyDefinationFromDev(hwi::WindowHandle notify) {
    return IsConnected() && image_ && guarded([&] { return image_->readKeyTable(notify); });
}

// Stores the low byte of each of the 198 ints and writes the light area; false when the
// keyboard refused a report.
bool CMoraHWI::setKeyboardLightArea(const int* values) {
    if (!IsConnected() || !image_ || !values) return false;
    image_->setLightArea(values);
    return image_->writeLight();
}

bool CMoraHWI::getKeyboardLightArea(int* values) {
    if (!IsConnected() || !image_ || !values) return false;
    image_->getLightArea(values);
    return true;
}

bool CMoraHWI::readKeyLightFromDev() {
    return IsConnected() && image_ && image_->readLight();
}

// The counters are copied out even when the read fails (the last good read, or zeros), but
// the failure is reported.
bool CMoraHWI::getPressCounterFromDev(int* counters) {
    if (!IsConnected() || !image_ || !counters) return false;
    const bool read = image_->readCounters();
    image_->getCounters(counters);
    return read;
}
