/*
 * Keeps one optional holder under a mutex: TryAcquire sets it only when it is empty, Release
 * clears it whoever calls it, and Holder reads it.
 */
#include "core/jobs/KeyboardLock.h"

namespace jobs {

KeyboardLock& KeyboardLock::Instance() {
    static KeyboardLock lock;
    return lock;
}

bool KeyboardLock::TryAcquire(KeyboardUser user) {
    const std::lock_guard guard(mutex_);
    if (holder_) return false;
    holder_ = user;
    return true;
}

void KeyboardLock::Release() {
    const std::lock_guard guard(mutex_);
    holder_.reset();
}

std::optional<KeyboardUser> KeyboardLock::Holder() const {
    const std::lock_guard guard(mutex_);
    return holder_;
}

}  // namespace jobs
