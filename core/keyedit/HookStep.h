#pragma once
// One decoded key event from the keyboard hook, as the recorders consume it. The decoder
// (Shift side, keypad Enter, the delay clock) fills it; the recorders never see a message.
#include <array>
#include <cstdint>

#include "core/model/KeyCodes.h"

namespace qv::keys {

struct HookStep {
    int code = 0;            // KeyCode, plus kReleaseFlag for a release
    int lastCode = -1;       // the code of the message before this one (-1: none since start)
    int elapsedMs = 0;       // since the message before this one, 0..65535
};

inline bool IsRelease(int code) { return (code & kReleaseFlag) != 0; }

// The virtual-key code an event came from: the keypad Enter is the Enter key (13) with
// the extended flag, so both Enter keys share one held-key entry, as they share one key.
inline int VirtualKeyOf(int code) {
    const int key = code & kKeyCodeMask;
    if (key == kKeypadEnterCode) return 13;
    return key & 0xFF;
}

// Which keys the recording has seen go down, one entry per virtual-key code: a press is
// taken only for a key that is up and a release only for a key that is down, so key
// repeats and releases of keys pressed before the start are dropped.
class KeyPairing {
public:
    void Clear() { down_.fill(false); }
    // Takes the event when it pairs, flipping the key's state; false: drop the event.
    bool Take(int code) {
        const auto vk = static_cast<std::size_t>(VirtualKeyOf(code));
        const bool released = IsRelease(code);
        if (down_[vk] != released) return false;
        down_[vk] = !released;
        return true;
    }
    bool IsDown(int vk) const { return vk >= 0 && vk < 256 && down_[static_cast<std::size_t>(vk)]; }

private:
    std::array<bool, 256> down_{};
};

}  // namespace qv::keys
