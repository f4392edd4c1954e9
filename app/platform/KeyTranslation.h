#pragma once
// One table from the desktop's keys to the virtual-key codes the key capture speaks: a row
// per key of a 104-key layout plus media keys, found by the platform's scan code (evdev code,
// X keycode - 8) when there is one, else by the Qt key.
#include <cstdint>
#include <optional>

namespace qv {

struct VirtualKey {
    std::uint32_t vkCode;
    std::uint32_t scanCode;  // set-1 scan code (equal to the evdev code for these keys)
    bool extended;           // right-hand Ctrl/Alt, navigation block, keypad Enter and slash, ...
};

std::optional<VirtualKey> VirtualKeyFromEvdev(std::uint32_t evdevCode);
std::optional<VirtualKey> VirtualKeyFromQtKey(int qtKey);

}  // namespace qv
