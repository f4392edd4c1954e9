#pragma once
// Turns a posted hook message (virtual-key code in the low byte of wParam, bit 31 for a
// release; bit 24 of lParam for an extended key) into the key code the recorders store:
// Shift gets its side, the keypad Enter its own code, and the time since the previous
// message is measured. No Qt here; the key-state queries come from outside.
#include <array>
#include <cstdint>
#include <functional>

namespace qv::keysettings {

// One decoded hook message, as the recorders consume it.
struct HookKey {
    int code = 0;        // KeyCode, +512 for a release
    int vk = 0;          // virtual-key code after the Shift side was found
    bool released = false;
    int elapsedMs = 0;   // since the previous hook message, 0..65535
};


inline constexpr int kVkShift = 16;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkLeftShift = 160;
inline constexpr int kVkRightShift = 161;

// Key state of a virtual-key code: bit 15 set while the key is down.
using KeyStateQuery = std::function<std::int16_t(int vk)>;

struct HookDecoderInput {
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::int64_t nowNs = 0;   // steady clock
    std::int64_t lastNs = 0;  // the previous message's time, 0 for none
};

// Decodes one message. savedShift holds the left and right Shift states last seen by a
// release and is updated as the decoding says.
HookKey DecodeHookMessage(const HookDecoderInput& in, std::array<std::int16_t, 2>& savedShift,
                          const KeyStateQuery& threadState, const KeyStateQuery& asyncState);

}  // namespace qv::keysettings
