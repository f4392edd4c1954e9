#pragma once
// Platform services with scripted answers, for tests and benchmarks: every dialog
// answer is taken from a queue, every request is recorded, timers and device changes fire
// when the test says so.
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "app/platform/PlatformServices.h"
#include "app/platform/ProgramSettings.h"

namespace qv {

class ScriptedPlatformServices : public PlatformServices {
public:
    // What the windows asked for, in order.
    std::vector<MessageRequest> messages;
    std::vector<QString> openedDocuments;
    std::vector<QString> modalWindows;  // class names of the windows run modally
    std::vector<std::vector<MenuEntry>> menus;
    std::vector<Language> rememberedLanguages;
    std::vector<QColor> colourRequests;  // the colour each colour chooser started at
    std::vector<FileKind> fileKinds;     // the kind each file dialog offered

    // Answers, taken from the front; when empty: Ok for an OK box, No for a question, a
    // cancelled file or colour dialog, no menu command.
    std::deque<MessageResult> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<int> menuAnswers;
    bool openDocumentResult = true;
    QStringList recent;  // the recent profiles, newest first
    bool trayPresent = false;
    bool trayShown = false;
    struct TrayMessage {
        QString title, text;
        bool failure;
    };
    std::vector<TrayMessage> trayMessages;
    QPoint cursor{0, 0};

    // How a child window runs; by default it really runs (QDialog::exec).
    std::function<int(QDialog*)> modalHandler;

    MessageResult showMessage(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, FileKind kind) override;
    std::optional<QString> openFileName(QWidget* parent, FileKind kind) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    int runModal(QDialog* dialog) override;
    bool openDocument(const QString& path) override;
    bool trayAvailable() override { return trayPresent; }
    bool showTrayIcon(hwi::WindowHandle window, const QIcon& icon, const QString& tip) override;
    void removeTrayIcon() override { trayShown = false; }
    void showTrayMessage(const QString& title, const QString& text, bool failure) override {
        trayMessages.push_back({title, text, failure});
    }
    int popupMenu(QWidget* owner, QPoint where, const std::vector<MenuEntry>& entries) override;
    QPoint cursorPosition() override { return cursor; }
    void setTimer(const void* owner, int id, int milliseconds, std::function<void()> onTimer) override;
    void killTimer(const void* owner, int id) override;
    std::unique_ptr<DeviceWatcher> createDeviceWatcher() override;
    void rememberLanguage(Language language) override { rememberedLanguages.push_back(language); }
    QStringList recentProfiles() override { return recent; }
    void rememberRecentProfile(const QString& path) override { recent = WithRecent(recent, path); }

    // Timers: whether one runs, its period, and firing it as if it elapsed.
    bool timerRunning(int id) const;
    int timerPeriod(int id) const;
    void fireTimer(int id);
    // Delivers a (settled) device change to every started watcher.
    void raiseDeviceChange(DeviceChange change = {});

private:
    struct Timer {
        int milliseconds;
        std::function<void()> onTimer;
    };
    std::map<std::pair<const void*, int>, Timer> timers_;
    std::shared_ptr<std::vector<std::function<void(const DeviceChange&)>>> watchers_ =
        std::make_shared<std::vector<std::function<void(const DeviceChange&)>>>();
};

}  // namespace qv
