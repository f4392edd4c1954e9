/*
 * Captures the program's key events while a hook procedure is installed and hands them on as
 * low-level key messages. install adds an application-wide event filter and grabs the keyboard for
 * the modal or active window. eventFilter passes presses and releases to deliver, which translates
 * each one to a virtual key, tracks held keys in a 256-entry array and calls the procedure.
 * keyState answers from that same array, and uninstall with the current handle removes the filter
 * and the grab. One global points at the hook constructed last.
 */
#include "app/platform/QtKeyboardHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/platform/KeyTranslation.h"

namespace qv {
namespace {

QtKeyboardHook* g_active = nullptr;

constexpr std::uintptr_t kKeyDown = 256, kKeyUp = 257, kSysKeyDown = 260, kSysKeyUp = 261;
constexpr std::uint32_t kVkF10 = 0x79, kVkLeftAlt = 0xA4, kVkRightAlt = 0xA5;
constexpr std::uint32_t kVkLeftCtrl = 0xA2, kVkRightCtrl = 0xA3;
constexpr int kEvdevOffset = 8;  // X keycodes are evdev codes + 8

std::optional<VirtualKey> Translate(const QKeyEvent& event) {
    const quint32 native = event.nativeScanCode();
    // The scan code is tried first as an X keycode, so 38 becomes evdev 30; codes of 8 or less, or
    // codes not in the table, fall back to the Qt key.
    if (native > kEvdevOffset)
        if (auto key = VirtualKeyFromEvdev(native - kEvdevOffset)) return key;
    return VirtualKeyFromQtKey(event.key());
}

}  // namespace

// The newest hook becomes the active one; the destructor clears the pointer only if it still names
// this hook.
QtKeyboardHook::QtKeyboardHook() { g_active = this; }

QtKeyboardHook::~QtKeyboardHook() {
    if (proc_) uninstall(handle_);
    if (g_active == this) g_active = nullptr;
}

QtKeyboardHook* ActiveKeyboardHook() { return g_active; }

std::uintptr_t QtKeyboardHook::install(hwi::HookProc proc) {
    if (!proc) return 0;
    // Installing again while installed keeps the one filter, replaces the procedure and hands out
    // a new handle, so the old handle no longer uninstalls.
    if (!proc_) qApp->installEventFilter(this);
    proc_ = proc;
    handle_ = nextHandle_++;
    // Keys seen by an earlier capture are forgotten, so keyState starts with every key up.
    down_.fill(false);
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (window) {
        window->grabKeyboard();
        grabber_ = window;
    }
    return handle_;
}

void QtKeyboardHook::uninstall(std::uintptr_t hook) {
    // A stale or unknown handle is ignored.
    if (!proc_ || hook != handle_) return;
    qApp->removeEventFilter(this);
    // The grab is released only if this window still holds it, so a grab another widget took since
    // stays in place.
    if (grabber_ && QWidget::keyboardGrabber() == grabber_) grabber_->releaseKeyboard();
    grabber_ = nullptr;
    proc_ = nullptr;
    handle_ = 0;
}

std::int16_t QtKeyboardHook::keyState(int vkCode) const {
    if (vkCode < 0 || vkCode >= static_cast<int>(down_.size())) return 0;
    return down_[static_cast<std::size_t>(vkCode)] ? static_cast<std::int16_t>(0x8000) : 0;
}

bool QtKeyboardHook::deliver(const QKeyEvent& event) {
    if (!proc_) return false;
    const bool press = event.type() == QEvent::KeyPress;
    // Auto-repeat arrives as repeated presses, as the recorder expects: drop the releases
    // that the platform puts between them.
    if (!press && event.isAutoRepeat()) return true;
    const auto key = Translate(event);
    if (!key) return true;  // a key outside the table is swallowed all the same

    // The press is marked before the Alt test and the release cleared after it, so an Alt key's
    // own down and up both count as Alt held: pressing left Alt sends 260 and releasing it sends
    // 261. With Ctrl also held, as in Ctrl+Alt, the plain 256 and 257 go out instead; F10 is
    // always a system key.
    if (press) down_[key->vkCode & 0xFF] = true;
    const bool altHeld = down_[kVkLeftAlt] || down_[kVkRightAlt];
    const bool ctrlHeld = down_[kVkLeftCtrl] || down_[kVkRightCtrl];
    const bool system = (altHeld && !ctrlHeld) || key->vkCode == kVkF10;
    if (!press) down_[key->vkCode & 0xFF] = false;

    const std::uintptr_t message = press ? (system ? kSysKeyDown : kKeyDown) : (system ? kSysKeyUp : kKeyUp);
    const hwi::KeyEventRecord record{key->vkCode, key->scanCode, key->extended ? 1u : 0u,
                                     static_cast<std::uint32_t>(event.timestamp())};
    proc_(0, message, &record);
    return true;
}

bool QtKeyboardHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Taken at the first receiver (the window), so no widget sees it afterwards.
        (void)watched;
        // Returning true for a consumed event stops Qt from delivering it any further.
        return deliver(*static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        return true;  // no shortcut acts while keys are captured
    default:
        return false;
    }
}

}  // namespace qv
