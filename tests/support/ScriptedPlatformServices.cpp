/*
 * Records each dialog, menu and tray request into public vectors and answers from the front of a
 * queue, falling back to a fixed default when the queue is empty. Timers are only stored in a map
 * keyed by owner and id; nothing runs until the test calls fireTimer. Device watchers put their
 * callbacks into a list shared with the services, and raiseDeviceChange calls every callback still
 * present.
 */
#include "tests/support/ScriptedPlatformServices.h"

#include <algorithm>

#include <QDialog>

namespace qv {
namespace {

// An empty queue is left as it is and the fallback is returned.
template <typename T>
T TakeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// start appends the callback and remembers its slot; the destructor nulls that slot rather than
// erasing it, so other watchers' slots keep their indices, and a watcher never started (index -1)
// touches nothing.
class ScriptedWatcher : public DeviceWatcher {
public:
    using Callback = std::function<void(const DeviceChange&)>;
    explicit ScriptedWatcher(std::shared_ptr<std::vector<Callback>> list)
        : list_(std::move(list)) {}
    ~ScriptedWatcher() override {
        if (index_ >= 0) (*list_)[static_cast<std::size_t>(index_)] = nullptr;
    }
    void start(Callback onChange) override {
        index_ = static_cast<int>(list_->size());
        list_->push_back(std::move(onChange));
    }

private:
    std::shared_ptr<std::vector<Callback>> list_;
    int index_ = -1;
};

}  // namespace

MessageResult ScriptedPlatformServices::showMessage(QWidget*, const MessageRequest& request) {
    messages.push_back(request);
    // With no scripted answer a Yes/No question gets No and any other box Ok.
    return TakeFront(messageAnswers,
                     request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok);
}

std::optional<QString> ScriptedPlatformServices::saveFileName(QWidget*, FileKind kind) {
    fileKinds.push_back(kind);
    // Save and open dialogs share one answer queue and one kind record; an empty queue means a
    // cancelled dialog.
    return TakeFront(fileAnswers, std::optional<QString>{});
}

std::optional<QString> ScriptedPlatformServices::openFileName(QWidget*, FileKind kind) {
    fileKinds.push_back(kind);
    return TakeFront(fileAnswers, std::optional<QString>{});
}

std::optional<QColor> ScriptedPlatformServices::chooseColour(QWidget*, const QColor& initial) {
    colourRequests.push_back(initial);
    return TakeFront(colourAnswers, std::optional<QColor>{});
}

int ScriptedPlatformServices::runModal(QDialog* dialog) {
    modalWindows.push_back(QString::fromLatin1(dialog->metaObject()->className()));
    // The class name is recorded before the dialog runs, whichever way it runs.
    return modalHandler ? modalHandler(dialog) : dialog->exec();
}

bool ScriptedPlatformServices::openDocument(const QString& path) {
    openedDocuments.push_back(path);
    return openDocumentResult;
}

bool ScriptedPlatformServices::showTrayIcon(hwi::WindowHandle, const QIcon&, const QString&) {
    // Without a tray the icon is refused and trayShown stays as it was.
    if (!trayPresent) return false;
    trayShown = true;
    return true;
}

int ScriptedPlatformServices::popupMenu(QWidget*, QPoint, const std::vector<MenuEntry>& entries) {
    menus.push_back(entries);
    const int command = TakeFront(menuAnswers, 0);
    // A greyed entry cannot be chosen, however the test answers.
    const auto chosen = std::find_if(entries.begin(), entries.end(),
                                     [command](const MenuEntry& entry) { return entry.command == command; });
    // A command matching a disabled entry becomes 0; one matching no entry is returned unchanged,
    // e.g. answer 7 on a menu without 7 gives 7.
    return chosen != entries.end() && !chosen->enabled ? 0 : command;
}

void ScriptedPlatformServices::setTimer(const void* owner, int id, int milliseconds,
                                        std::function<void()> onTimer) {
    // Setting the same owner and id again replaces the period and handler.
    timers_[{owner, id}] = Timer{milliseconds, std::move(onTimer)};
}

void ScriptedPlatformServices::killTimer(const void* owner, int id) { timers_.erase({owner, id}); }

std::unique_ptr<DeviceWatcher> ScriptedPlatformServices::createDeviceWatcher() {
    return std::make_unique<ScriptedWatcher>(watchers_);
}

// Matches by id across all owners, taking the first in map order.
bool ScriptedPlatformServices::timerRunning(int id) const {
    for (const auto& [key, timer] : timers_)
        if (key.second == id) return true;
    return false;
}

int ScriptedPlatformServices::timerPeriod(int id) const {
    for (const auto& [key, timer] : timers_)
        if (key.second == id) return timer.milliseconds;
    // -1 when no timer with that id is set.
    return -1;
}

void ScriptedPlatformServices::fireTimer(int id) {
    for (auto& [key, timer] : timers_)
        if (key.second == id) {
            // Copied because the handler may erase this map entry, which would destroy the stored
            // function while it runs.
            auto callback = timer.onTimer;  // the handler may kill the timer
            callback();
            return;
        }
}

void ScriptedPlatformServices::raiseDeviceChange(DeviceChange change) {
    // Iterates a copy so a watcher started or destroyed by a handler cannot change the list being
    // walked; slots nulled before the copy are skipped.
    const auto watchers = *watchers_;  // a handler may end a watcher
    for (const auto& watcher : watchers)
        if (watcher) watcher(change);
}

}  // namespace qv
