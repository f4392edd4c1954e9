#pragma once
// Posted window messages with Win32's semantics: a handle is a number, posting never
// blocks, and a message to a window that no longer exists is dropped.
#include <cstdint>
#include <functional>

namespace hwi {

inline constexpr unsigned WM_TRAY_NOTIFY = 1125;
inline constexpr unsigned WM_HOOK_KEY = 1126;
inline constexpr unsigned WM_TRANSFER_PROGRESS = 1127;
inline constexpr unsigned WM_JOB_DONE = 1128;

using WindowHandle = std::uintptr_t;  // 0: none
using MessageSink = std::function<void(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)>;

WindowHandle RegisterWindow(MessageSink sink);  // thread-safe
void UnregisterWindow(WindowHandle handle);     // after it returns, the sink is never called
bool PostWindowMessage(WindowHandle handle, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace hwi
