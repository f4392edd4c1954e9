#pragma once
// Desktop-wide key capture: the hook data and procedure live here; where the key events
// come from is the platform's business.
#include <cstdint>

#include "hwi/WindowMessages.h"

namespace hwi {

struct KeyEventRecord {
    std::uint32_t vkCode, scanCode, flags, time;  // flags bit 0: extended
};
using HookProc = long (*)(int code, std::uintptr_t message, const KeyEventRecord* event);

class KeyboardHookPlatform {
public:
    virtual ~KeyboardHookPlatform() = default;
    virtual std::uintptr_t install(HookProc proc) = 0;  // 0 on failure
    virtual void uninstall(std::uintptr_t hook) = 0;
};
void SetKeyboardHookPlatform(KeyboardHookPlatform* platform);

}  // namespace hwi

void InstallHook(hwi::WindowHandle target);
void UninstallHook();
long KeyBoardProc(int code, std::uintptr_t message, const hwi::KeyEventRecord* event);
