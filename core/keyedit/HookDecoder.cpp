/*
 * Decodes one keyboard-hook message into a HookKey. It reads the release bit and the extended
 * flag, turns the two timestamps into elapsed milliseconds, resolves generic Shift to a side, and
 * gives the extended Enter the keypad Enter code. The caller keeps savedShift across calls, and it
 * changes only on a Shift release whose side was found.
 */
#include "core/keyedit/HookDecoder.h"

#include <algorithm>

#include "core/model/KeyCodes.h"

namespace qv::keysettings {

namespace {
bool Down(std::int16_t state) { return (static_cast<std::uint16_t>(state) & 0x8000u) != 0; }
}  // namespace

HookKey DecodeHookMessage(const HookDecoderInput& in, std::array<std::int16_t, 2>& savedShift,
                          const KeyStateQuery& threadState, const KeyStateQuery& asyncState) {
    HookKey key;
    key.released = (in.wParam & 0x80000000u) != 0;
    // Milliseconds since the previous message; a first message counts as the longest wait.
    const std::int64_t elapsed = in.lastNs > 0 ? (in.nowNs - in.lastNs) / 1000000 : 65535;
    // A clock that went backwards clamps to 0; a gap longer than 65535 ms clamps to 65535.
    key.elapsedMs = static_cast<int>(std::clamp<std::int64_t>(elapsed, 0, 65535));
    const bool extended = (static_cast<std::uint64_t>(in.lParam) & (1u << 24)) != 0;
    int vk = static_cast<int>(in.wParam & 0xFF);
    if (vk == kVkShift) {
        if (key.released) {
            // The side whose state changed since the last release is the one let go.
            const std::int16_t left = threadState ? threadState(kVkLeftShift) : 0;
            const std::int16_t right = threadState ? threadState(kVkRightShift) : 0;
            // If neither side's thread state changed, vk stays generic Shift and savedShift is
            // left as it was.
            if (left != savedShift[0]) vk = kVkLeftShift;
            else if (right != savedShift[1]) vk = kVkRightShift;
            if (vk != kVkShift) savedShift = {left, right};
        } else if (asyncState && Down(asyncState(kVkLeftShift))) {
            vk = kVkLeftShift;
        } else if (asyncState && Down(asyncState(kVkRightShift))) {
            vk = kVkRightShift;
        }
    }
    key.vk = vk;
    const int release = key.released ? kReleaseFlag : 0;
    key.code = release + vk;
    if (vk == kVkReturn && extended) key.code = release + kKeypadEnterCode;
    return key;
}

}  // namespace qv::keysettings
