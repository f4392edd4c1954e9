#pragma once
// The program's platform services: Qt's dialogs, the desktop's notification area and a
// libudev device watcher.
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <QSystemTrayIcon>

#include "app/platform/PlatformServices.h"

class QFileDialog;
class QMessageBox;
class QTimer;

namespace qv {

// The mouse message the main window gets for an activation of the notification icon. Trays
// that speak the status-notifier protocol (KDE Plasma, GNOME with AppIndicator) report only
// single activations (Trigger), never a double click, so both must reach the window.
std::optional<std::intptr_t> TrayMouseMessageOf(QSystemTrayIcon::ActivationReason reason);

// The message box showMessage runs, for a request (the screenshot command shows it too).
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageRequest& request);

class ProgramSettings;

class QtPlatformServices : public PlatformServices {
public:
    QtPlatformServices();
    ~QtPlatformServices() override;

    MessageResult showMessage(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, FileKind kind) override;
    std::optional<QString> openFileName(QWidget* parent, FileKind kind) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    int runModal(QDialog* dialog) override;
    bool openDocument(const QString& path) override;
    bool trayAvailable() override;
    void showTrayMessage(const QString& title, const QString& text, bool failure) override;
    bool showTrayIcon(hwi::WindowHandle window, const QIcon& icon, const QString& tip) override;
    void removeTrayIcon() override;
    int popupMenu(QWidget* owner, QPoint where, const std::vector<MenuEntry>& entries) override;
    QPoint cursorPosition() override;
    void setTimer(const void* owner, int id, int milliseconds, std::function<void()> onTimer) override;
    void killTimer(const void* owner, int id) override;
    std::unique_ptr<DeviceWatcher> createDeviceWatcher() override;
    void rememberLanguage(Language language) override;
    QStringList recentProfiles() override;
    void rememberRecentProfile(const QString& path) override;

    // Where the language and the file dialogs' last folders are remembered; none: nowhere.
    void useSettings(ProgramSettings* settings) { settings_ = settings; }

    // A further source of device changes besides udev (the virtual keyboard's plug events).
    // It is handed the callback to call, from any thread, with true for a removal.
    using DeviceChangeSource = std::function<void(std::function<void(bool removal)>)>;
    void addDeviceChangeSource(DeviceChangeSource source);

private:
    QString LastFolder(FileKind kind) const;
    std::optional<QString> RunFileDialog(QFileDialog& dialog, FileKind kind);

    std::unique_ptr<QSystemTrayIcon> tray_;
    std::map<std::pair<const void*, int>, std::unique_ptr<QTimer>> timers_;
    std::vector<DeviceChangeSource> deviceSources_;
    ProgramSettings* settings_ = nullptr;
};

}  // namespace qv
