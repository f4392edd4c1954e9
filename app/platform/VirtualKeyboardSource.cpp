#include "app/platform/VirtualKeyboardSource.h"

#include "hwi/virtual/VirtualKeyboard.h"

namespace qv {

UdevDeviceWatcher::Source VirtualKeyboardDeviceSource(std::weak_ptr<hwi::VirtualKeyboard> keyboard) {
    return [keyboard](std::function<void(bool removal)> notify) {
        const auto vk = keyboard.lock();
        if (!vk) return;
        // Called right after the keyboard was plugged or unplugged: its state tells which.
        vk->setDeviceChangeListener([keyboard, notify = std::move(notify)] {
            const auto now = keyboard.lock();
            notify(now && !now->pluggedIn());
        });
    };
}

}  // namespace qv
