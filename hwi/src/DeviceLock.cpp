#include "hwi/DeviceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace hwi {
namespace fs = std::filesystem;

DeviceLock::~DeviceLock() { ::close(fd_); }  // closing the descriptor releases the lock

DeviceLock::Attempt DeviceLock::Acquire(const std::string& path, bool createFile) {
    Attempt attempt;
    std::error_code ec;
    if (createFile) fs::create_directories(fs::path(path).parent_path(), ec);
    const int flags = (createFile ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) {
        attempt.reason = std::error_code(errno, std::generic_category()).message();
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        attempt.lock.reset(new DeviceLock(fd));
        return attempt;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        attempt.held = true;
        const std::string holders = ProcessesHolding(path);
        attempt.reason = "in use by " + (holders.empty() ? std::string("another program") : holders);
    } else {
        attempt.reason = std::error_code(error, std::generic_category()).message();
    }
    return attempt;
}

namespace {

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool HasOpen(const fs::path& process, const fs::path& target) {
    std::error_code ec;
    for (fs::directory_iterator it(process / "fd", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (fs::read_symlink(it->path(), linkError) == target && !linkError) return true;
    }
    return false;
}

std::string CommandOf(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

std::string ProcessesHolding(const std::string& path) {
    constexpr int kMaxNamed = 4;  // enough to point the user at the culprit
    std::error_code ec;
    fs::path target = fs::canonical(path, ec);
    if (ec) target = path;
    std::string out;
    int named = 0;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end && named < kMaxNamed;
         it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (!IsNumber(pid) || !HasOpen(it->path(), target)) continue;
        if (named++ > 0) out += ", ";
        out += "process " + pid;
        if (const std::string name = CommandOf(it->path()); !name.empty()) out += " (" + name + ")";
    }
    return out;
}

}  // namespace hwi
