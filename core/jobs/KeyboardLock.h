#pragma once
// Who is using the keyboard right now: the window's jobs and the jobs scripts send through
// the program take turns, so their reports never interleave on the wire. No Qt.
#include <mutex>
#include <optional>

namespace jobs {

enum class KeyboardUser { Window, Script };

class KeyboardLock {
public:
    // The program's one lock.
    static KeyboardLock& Instance();

    // Takes the keyboard for user; false when someone holds it already.
    bool TryAcquire(KeyboardUser user);
    void Release();
    std::optional<KeyboardUser> Holder() const;

private:
    mutable std::mutex mutex_;
    std::optional<KeyboardUser> holder_;
};

// Holds the lock for a scope when it could be taken; held() says whether it was.
class KeyboardTurn {
public:
    explicit KeyboardTurn(KeyboardUser user, KeyboardLock& lock = KeyboardLock::Instance())
        : lock_(lock), held_(lock.TryAcquire(user)) {}
    ~KeyboardTurn() {
        if (held_) lock_.Release();
    }
    KeyboardTurn(const KeyboardTurn&) = delete;
    KeyboardTurn& operator=(const KeyboardTurn&) = delete;
    bool held() const { return held_; }

private:
    KeyboardLock& lock_;
    bool held_;
};

}  // namespace jobs
