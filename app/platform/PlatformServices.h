#pragma once
// Everything a window asks of the desktop goes through this one interface, so the program
// uses Qt's dialogs and the tests script every answer without a person at the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "core/language/Language.h"
#include "hwi/WindowMessages.h"

class QDialog;
class QIcon;
class QWidget;

namespace qv {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question, Exclamation, Warning };
enum class MessageResult { Ok, Yes, No, Cancel };

struct MessageRequest {
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// Which filter a file dialog offers.
enum class FileKind { Profile, Firmware, PressCounts, Keymap };

// The mouse messages a notification icon reports with WM_TRAY_NOTIFY, as on Windows.
inline constexpr std::intptr_t kTrayLeftButtonUp = 0x0202;  // WM_LBUTTONUP: a single activation
inline constexpr std::intptr_t kTrayDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr std::intptr_t kTrayRightButtonUp = 0x0205;  // WM_RBUTTONUP

// A popup menu entry: a command, or a submenu when it has entries of its own. A disabled
// entry shows greyed and cannot be chosen.
struct MenuEntry {
    int command;
    QString caption;
    std::vector<MenuEntry> submenu = {};
    bool enabled = true;
};

// One settled burst of device events. A removal is never lost in a burst: a keyboard pulled
// and plugged back within it has left the program holding a dead connection.
struct DeviceChange {
    // The nodes of the devices that went away during the burst; an empty entry stands for a
    // device whose node is not known.
    std::vector<std::string> removed;

    bool removal() const { return !removed.empty(); }
    // Whether the device at this node may have gone away (an unknown node may be it).
    bool mayHaveRemoved(const std::string& node) const {
        for (const std::string& gone : removed)
            if (gone.empty() || gone == node) return true;
        return false;
    }
};

// Delivers the device-change event of the main window: any arrival or removal of a device.
class DeviceWatcher {
public:
    virtual ~DeviceWatcher() = default;
    virtual void start(std::function<void(const DeviceChange&)> onChange) = 0;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    virtual MessageResult showMessage(QWidget* parent, const MessageRequest& request) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> saveFileName(QWidget* parent, FileKind kind) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, FileKind kind) = 0;
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;

    // Runs a child window modally and returns its result (QDialog::Accepted / Rejected).
    virtual int runModal(QDialog* dialog) = 0;

    // Opens a document (the help) with the desktop's viewer; false when that failed.
    virtual bool openDocument(const QString& path) = 0;

    // The notification icon. showTrayIcon answers false when the desktop has no notification
    // area; its events arrive at `window` as WM_TRAY_NOTIFY (icon id 128).
    virtual bool trayAvailable() = 0;
    virtual bool showTrayIcon(hwi::WindowHandle window, const QIcon& icon, const QString& tip) = 0;
    virtual void removeTrayIcon() = 0;
    // A message from the notification icon (the result of a profile chosen in its menu);
    // nothing when no icon is shown.
    virtual void showTrayMessage(const QString& title, const QString& text, bool failure) = 0;
    // Shows a popup menu at `where` (global coordinates); the chosen command, 0 for none.
    virtual int popupMenu(QWidget* owner, QPoint where, const std::vector<MenuEntry>& entries) = 0;
    virtual QPoint cursorPosition() = 0;

    // Window timers with the ids the windows choose (1, 100, 200): a timer repeats until
    // killed and fires `onTimer` on the user interface thread. Setting an id again restarts it.
    virtual void setTimer(const void* owner, int id, int milliseconds,
                          std::function<void()> onTimer) = 0;
    virtual void killTimer(const void* owner, int id) = 0;

    virtual std::unique_ptr<DeviceWatcher> createDeviceWatcher() = 0;

    // The user chose the interface language: kept for the next start.
    virtual void rememberLanguage(Language language) = 0;
    // The profiles opened lately, newest first, as remembered (files may have gone since).
    virtual QStringList recentProfiles() = 0;
    virtual void rememberRecentProfile(const QString& path) = 0;
};

// The process-wide services. Set once at start-up (the program) or per test.
PlatformServices& Platform();
void SetPlatform(PlatformServices* services);

}  // namespace qv
