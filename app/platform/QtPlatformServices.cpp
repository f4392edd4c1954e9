/*
 * Implements the platform services with Qt widgets and timers. File dialogs start in the folder
 * remembered for each kind of file and record the chosen file's folder back through
 * ProgramSettings once useSettings has supplied one; without it they neither read nor write any
 * folder. The notification icon forwards its activations to the main window as posted
 * WM_TRAY_NOTIFY messages. Timers live in a map keyed by owner and id, and each device watcher
 * gets a copy of the extra device sources registered so far.
 */
#include "app/platform/QtPlatformServices.h"

#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

#include "app/platform/ProgramSettings.h"
#include "app/platform/UdevDeviceWatcher.h"

namespace qv {
namespace {

QString FilterOf(FileKind kind) {
    switch (kind) {
    case FileKind::Profile: return QStringLiteral("pro(*.pro);;All Files(*.*)");
    // Firmware alone has no All Files choice, so its dialogs list only .bin files.
    case FileKind::Firmware: return QStringLiteral("bin(*.bin)");
    case FileKind::PressCounts: return QStringLiteral("csv(*.csv);;All Files(*.*)");
    case FileKind::Keymap: return QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG (*.png)");
    }
    return {};
}

QString SuffixOf(FileKind kind) {
    switch (kind) {
    case FileKind::Profile: return QStringLiteral("pro");
    case FileKind::Firmware: return QStringLiteral("bin");
    case FileKind::PressCounts: return QStringLiteral("csv");
    // The keymap dialog offers three formats, but its default suffix is pdf, so a name typed
    // without an extension gets .pdf added.
    case FileKind::Keymap: return QStringLiteral("pdf");
    }
    return {};
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    // Exclamation and Warning show the same box icon.
    case MessageIcon::Exclamation: return QMessageBox::Warning;  // the exclamation mark
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Commands carry their number as the action's data; submenus belong to the menu above them.
void AddMenuEntries(QMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const auto& entry : entries) {
        // An entry with entries of its own becomes a submenu and its command goes unused; the
        // recursion builds nested submenus to any depth.
        if (entry.submenu.empty()) {
            QAction* action = menu.addAction(entry.caption);
            action->setData(entry.command);
            action->setEnabled(entry.enabled);
            continue;
        }
        QMenu* submenu = menu.addMenu(entry.caption);
        submenu->setEnabled(entry.enabled);
        AddMenuEntries(*submenu, entry.submenu);
    }
}

}  // namespace

std::optional<std::intptr_t> TrayMouseMessageOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    // Trigger is the single activation; middle clicks and unknown reasons give nothing and post no
    // message.
    case QSystemTrayIcon::Trigger: return kTrayLeftButtonUp;
    case QSystemTrayIcon::DoubleClick: return kTrayDoubleClick;
    case QSystemTrayIcon::Context: return kTrayRightButtonUp;
    default: return std::nullopt;
    }
}

QtPlatformServices::QtPlatformServices() = default;
QtPlatformServices::~QtPlatformServices() = default;

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageRequest& request) {
    return std::make_unique<QMessageBox>(IconOf(request.icon), request.title, request.text,
                                         request.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                                                  : QMessageBox::Ok,
                                         parent);
}

MessageResult QtPlatformServices::showMessage(QWidget* parent, const MessageRequest& request) {
    // The box is destroyed as soon as showMessage returns.
    const int answer = MakeMessageBox(parent, request)->exec();
    if (answer == QMessageBox::Yes) return MessageResult::Yes;
    if (answer == QMessageBox::No) return MessageResult::No;
    if (answer == QMessageBox::Ok) return MessageResult::Ok;
    // Any other answer, as from closing the box, counts as No for a Yes/No question and as Ok
    // otherwise.
    return request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
}

std::optional<QString> QtPlatformServices::saveFileName(QWidget* parent, FileKind kind) {
    QFileDialog dialog(parent, QString(), LastFolder(kind), FilterOf(kind));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(SuffixOf(kind));
    // Turning DontConfirmOverwrite off makes the dialog ask before it replaces an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return RunFileDialog(dialog, kind);
}

std::optional<QString> QtPlatformServices::openFileName(QWidget* parent, FileKind kind) {
    QFileDialog dialog(parent, QString(), LastFolder(kind), FilterOf(kind));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user choose only one file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(SuffixOf(kind));
    return RunFileDialog(dialog, kind);
}

QString QtPlatformServices::LastFolder(FileKind kind) const {
    const QString folder = settings_ ? settings_->folder(kind) : QString();
    // A remembered folder that has been removed since gives an empty start folder, which leaves
    // the choice of start folder to the dialog.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

std::optional<QString> QtPlatformServices::RunFileDialog(QFileDialog& dialog, FileKind kind) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    // The folder of the file is remembered, not the file: choosing /home/u/keys/a.pro stores
    // /home/u/keys for its kind.
    if (settings_) settings_->setFolder(kind, QFileInfo(chosen).absolutePath());
    return chosen;
}

void QtPlatformServices::rememberLanguage(Language language) {
    if (settings_) settings_->setLanguage(language);
}

QStringList QtPlatformServices::recentProfiles() { return settings_ ? settings_->recentProfiles() : QStringList{}; }

void QtPlatformServices::rememberRecentProfile(const QString& path) {
    if (settings_) settings_->addRecentProfile(path);
}

std::optional<QColor> QtPlatformServices::chooseColour(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // A cancelled colour dialog returns an invalid colour, which becomes nothing here.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

int QtPlatformServices::runModal(QDialog* dialog) { return dialog->exec(); }

bool QtPlatformServices::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtPlatformServices::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtPlatformServices::showTrayIcon(hwi::WindowHandle window, const QIcon& icon, const QString& tip) {
    if (!trayAvailable()) return false;
    // A second call replaces the icon, and the old icon is destroyed together with its connection.
    tray_ = std::make_unique<QSystemTrayIcon>(icon);
    tray_->setToolTip(tip);
    // The icon is the connection's context, so the lambda stops firing once the icon is gone; the
    // window handle is captured by value.
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                     [window](QSystemTrayIcon::ActivationReason reason) {
                         if (const auto message = TrayMouseMessageOf(reason))
                             hwi::PostWindowMessage(window, hwi::WM_TRAY_NOTIFY, 128, *message);
                     });
    tray_->show();
    return true;
}

void QtPlatformServices::removeTrayIcon() { tray_.reset(); }

void QtPlatformServices::showTrayMessage(const QString& title, const QString& text, bool failure) {
    if (tray_) tray_->showMessage(title, text, failure ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
}

int QtPlatformServices::popupMenu(QWidget* owner, QPoint where, const std::vector<MenuEntry>& entries) {
    QMenu menu(owner);
    AddMenuEntries(menu, entries);
    QAction* chosen = menu.exec(where);
    // Escape or a click outside the menu returns null, which gives 0.
    return chosen ? chosen->data().toInt() : 0;
}

QPoint QtPlatformServices::cursorPosition() { return QCursor::pos(); }

void QtPlatformServices::setTimer(const void* owner, int id, int milliseconds, std::function<void()> onTimer) {
    // operator[] creates an empty slot the first time setTimer sees this owner and id.
    auto& timer = timers_[{owner, id}];
    if (!timer) timer = std::make_unique<QTimer>();
    // The previous handler is dropped so that only onTimer runs after a restart.
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(onTimer));
    // Calling start on a running timer restarts its interval.
    timer->start(milliseconds);
}

void QtPlatformServices::killTimer(const void* owner, int id) {
    auto found = timers_.find({owner, id});
    if (found == timers_.end()) return;
    // The timer may be killed from its own timeout handler: delete it later.
    found->second->stop();
    // release hands the timer to Qt's deferred deletion, so erasing the map entry does not destroy
    // it while its timeout handler may still be running.
    found->second.release()->deleteLater();
    timers_.erase(found);
}

std::unique_ptr<DeviceWatcher> QtPlatformServices::createDeviceWatcher() {
    // The watcher gets a copy of the sources, so a source added after this call does not reach it.
    return std::make_unique<UdevDeviceWatcher>(deviceSources_);
}

void QtPlatformServices::addDeviceChangeSource(DeviceChangeSource source) {
    deviceSources_.push_back(std::move(source));
}

}  // namespace qv
