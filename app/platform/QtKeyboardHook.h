#pragma once
// Key capture for the device library's hook: while installed, the keyboard is grabbed (on
// X11 no other application sees the keys), every key press and release of the program is
// turned into a key event record with its virtual-key code and handed to the hook
// procedure, and the event is swallowed. On Wayland a global grab is impossible: capture
// then covers the program's own windows.
#include <array>
#include <cstdint>

#include <QObject>

#include "hwi/KeyboardHook.h"

class QKeyEvent;
class QWidget;

namespace qv {

class QtKeyboardHook : public QObject, public hwi::KeyboardHookPlatform {
public:
    QtKeyboardHook();
    ~QtKeyboardHook() override;

    std::uintptr_t install(hwi::HookProc proc) override;
    void uninstall(std::uintptr_t hook) override;
    bool installed() const { return proc_ != nullptr; }

    // The thread key state of a virtual-key code as the capture last saw it: bit 15 set
    // while the key is down (the recorder asks for the left and right Shift).
    std::int16_t keyState(int vkCode) const;

    // Feeds one key event as if it came from the desktop (used by the event filter; tests
    // call it directly). Returns whether the event was consumed.
    bool deliver(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    hwi::HookProc proc_ = nullptr;
    std::uintptr_t handle_ = 0;
    std::uintptr_t nextHandle_ = 1;
    QWidget* grabber_ = nullptr;
    std::array<bool, 256> down_{};
};

// The program's capture, for key-state queries; null before start-up created it.
QtKeyboardHook* ActiveKeyboardHook();

}  // namespace qv
