#pragma once
// The virtual keyboard's plugging as a source of device changes, as a real keyboard's
// arrival and removal reach the device watcher through udev.
#include <memory>

#include "app/platform/UdevDeviceWatcher.h"

namespace hwi {
class VirtualKeyboard;
}

namespace qv {

// Each plug or unplug of the keyboard calls the watcher's callback, with true for an unplug.
// The keyboard may outlive the source or go first.
UdevDeviceWatcher::Source VirtualKeyboardDeviceSource(std::weak_ptr<hwi::VirtualKeyboard> keyboard);

}  // namespace qv
