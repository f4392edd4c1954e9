#pragma once
// An exclusive advisory lock on one keyboard for as long as a connection is open, so two
// programs never interleave their reports on it. hidraw has no exclusive open of its own.
#include <memory>
#include <string>

namespace hwi {

class DeviceLock {
public:
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    struct Attempt {
        std::unique_ptr<DeviceLock> lock;  // null when not taken
        bool held = false;                 // not taken because another connection holds it
        std::string reason;                // why not taken, for the user
    };
    // Takes the lock on the file at `path` without waiting. With createFile the file is a
    // lock file of our own, made (with its folder) when missing; otherwise it must exist,
    // like a device node. A held lock's reason names the processes that have the file
    // open where they can be seen: "in use by process 4711 (qvctl)".
    static Attempt Acquire(const std::string& path, bool createFile);

private:
    explicit DeviceLock(int fd) : fd_(fd) {}
    int fd_;
};

// "process 4711 (qvctl)" for every process that has the file open, joined by ", "; empty
// when none can be seen (processes of other users stay hidden).
std::string ProcessesHolding(const std::string& path);

}  // namespace hwi
