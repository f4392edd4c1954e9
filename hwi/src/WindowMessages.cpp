// The window handle registry. Posting calls the window's sink on the poster's thread (sinks
// only queue the message for their own thread). Unregistering waits for sink calls already
// under way on other threads, so once it returns the sink is never called again.
#include "hwi/WindowMessages.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace hwi {
namespace {

struct Entry {
    MessageSink sink;
    int inFlight = 0;  // sink calls under way, guarded by the registry mutex
};

struct Registry {
    std::mutex mutex;
    std::condition_variable idle;
    std::unordered_map<WindowHandle, std::shared_ptr<Entry>> windows;
    WindowHandle next = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The entries whose sink this thread is running right now (a sink may unregister its own
// window, or post to another, from inside a call).
thread_local std::vector<const Entry*> tCalling;

int callsOnThisThread(const Entry* entry) {
    return static_cast<int>(std::count(tCalling.begin(), tCalling.end(), entry));
}

}  // namespace

WindowHandle RegisterWindow(MessageSink sink) {
    if (!sink) return 0;
    auto& r = registry();
    auto entry = std::make_shared<Entry>();
    entry->sink = std::move(sink);
    std::lock_guard lock(r.mutex);
    const WindowHandle handle = r.next++;  // never reused, so a stale handle stays dead
    r.windows.emplace(handle, std::move(entry));
    return handle;
}

void UnregisterWindow(WindowHandle handle) {
    if (handle == 0) return;
    auto& r = registry();
    std::unique_lock lock(r.mutex);
    const auto it = r.windows.find(handle);
    if (it == r.windows.end()) return;
    const std::shared_ptr<Entry> entry = it->second;
    r.windows.erase(it);
    // Calls on this thread are the caller's own stack and cannot be waited for.
    const int own = callsOnThisThread(entry.get());
    r.idle.wait(lock, [&] { return entry->inFlight <= own; });
}

bool PostWindowMessage(WindowHandle handle, unsigned msg, std::uintptr_t wParam,
                       std::intptr_t lParam) {
    if (handle == 0) return false;
    auto& r = registry();
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(r.mutex);
        const auto it = r.windows.find(handle);
        if (it == r.windows.end()) return false;  // the window is gone: dropped
        entry = it->second;
        ++entry->inFlight;
    }
    tCalling.push_back(entry.get());
    struct Done {
        Registry& r;
        const std::shared_ptr<Entry>& e;
        ~Done() {
            tCalling.pop_back();
            std::lock_guard lock(r.mutex);
            --e->inFlight;
            r.idle.notify_all();
        }
    } done{r, entry};
    entry->sink(msg, wParam, lParam);
    return true;
}

}  // namespace hwi
