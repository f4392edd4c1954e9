// Desktop-wide key capture. The hook data is the handle the platform gave us and the window
// that receives the keys; the procedure turns each event into a posted WM_HOOK_KEY and
// swallows it.
#include <atomic>
#include <mutex>

#include "hwi/KeyboardHook.h"
#include "hwi/WindowMessages.h"

namespace hwi {
namespace {

struct HookData {
    std::mutex mutex;                      // serialises install/uninstall
    KeyboardHookPlatform* platform = nullptr;
    std::uintptr_t hook = 0;               // handle returned by the platform; 0: none
    std::atomic<WindowHandle> target{0};   // read by the procedure
};

HookData& hookData() {
    static HookData data;
    return data;
}

constexpr std::uintptr_t kKeyDown = 256;
constexpr std::uintptr_t kKeyUp = 257;
constexpr std::uintptr_t kSysKeyDown = 260;
constexpr std::uintptr_t kSysKeyUp = 261;
constexpr std::uintptr_t kReleaseBit = 0x80000000u;
constexpr std::uintptr_t kSystemBit = 0x40000000u;
constexpr std::uint32_t kVirtualKeyMask = 0x3FFFFFFFu;  // bits 0..29
constexpr std::intptr_t kExtendedBit = 0x01000000;

void removeLocked(HookData& data) {
    if (data.hook != 0 && data.platform) data.platform->uninstall(data.hook);
    data.hook = 0;
}

}  // namespace

void SetKeyboardHookPlatform(KeyboardHookPlatform* platform) {
    auto& data = hookData();
    std::lock_guard lock(data.mutex);
    removeLocked(data);  // a hook belongs to the platform that installed it
    data.platform = platform;
}

}  // namespace hwi

void InstallHook(hwi::WindowHandle target) {
    auto& data = hwi::hookData();
    std::lock_guard lock(data.mutex);
    // A second install replaces the first: the earlier hook is removed, not leaked.
    hwi::removeLocked(data);
    data.target.store(target);
    if (data.platform) data.hook = data.platform->install(&KeyBoardProc);
}

void UninstallHook() {
    auto& data = hwi::hookData();
    std::lock_guard lock(data.mutex);
    hwi::removeLocked(data);
    data.target.store(0);  // a late event goes nowhere
}

long KeyBoardProc(int /*code*/, std::uintptr_t message, const hwi::KeyEventRecord* event) {
    if (!event) return 1;
    std::uintptr_t wParam = event->vkCode & hwi::kVirtualKeyMask;
    switch (message) {
    case hwi::kKeyUp: wParam |= hwi::kReleaseBit; break;
    case hwi::kSysKeyDown: wParam |= hwi::kSystemBit; break;
    case hwi::kSysKeyUp: wParam |= hwi::kReleaseBit | hwi::kSystemBit; break;
    case hwi::kKeyDown:
    default: break;
    }
    const std::intptr_t lParam = (event->flags & 1u) ? hwi::kExtendedBit : 0;
    hwi::PostWindowMessage(hwi::hookData().target.load(), hwi::WM_HOOK_KEY, wParam, lParam);
    return 1;  // consumed: no other application sees the key
}
