// The exclusive lock a connection holds on its keyboard, and how a refused opener learns
// who holds it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hwi/DeviceLock.h"

namespace hwi {
namespace {

namespace fs = std::filesystem;

// Reads this process's command name from /proc/self/comm. The holder text ends with it, and a
// forked child keeps the parent's name, so one helper serves both tests.
std::string OwnCommand() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Each test works in a folder named from the process id and the test name. The folder is cleared
// before and after the test, so reruns and parallel runs start empty.
class DeviceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("device-lock-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// With the create flag set, Acquire makes the missing folders and the lock file itself. A second
// Acquire in this same process is refused while the first holds the lock, and its reason names
// this pid and command. Resetting the first lock releases it.
TEST_F(DeviceLockTest, OneHolderAtATimeAndTheOthersAreToldWho) {
    const std::string path = (dir / "nested" / "keyboard.lock").string();
    auto first = DeviceLock::Acquire(path, true);  // makes the folder and the file
    ASSERT_TRUE(first.lock) << first.reason;
    EXPECT_FALSE(first.held);

    const auto second = DeviceLock::Acquire(path, true);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.held);
    EXPECT_EQ(second.reason, "in use by process " + std::to_string(::getpid()) + " (" + OwnCommand() + ")");

    first.lock.reset();
    EXPECT_TRUE(DeviceLock::Acquire(path, true).lock) << "released with its holder";
}

// With the create flag clear, a missing node gives no lock, is not reported as held, and carries
// the system's error text. The node itself is not created.
TEST_F(DeviceLockTest, ANodeThatIsNotThereIsNoLockAndNotHeld) {
    const auto attempt = DeviceLock::Acquire((dir / "hidraw9").string(), false);
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.held);
    EXPECT_EQ(attempt.reason, "No such file or directory");
    EXPECT_FALSE(fs::exists(dir / "hidraw9")) << "a node is never created";
}

// Takes the lock from a forked child, then checks that Acquire names the child's pid. The ready
// pipe runs from child to parent and the release pipe from parent to child.
TEST_F(DeviceLockTest, NamesAHolderInAnotherProcess) {
    fs::create_directories(dir);
    const std::string path = (dir / "node").string();
    std::ofstream(path).put('x');
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child uses only raw calls and leaves through _exit, so none of the copied test framework
    // state runs or gets torn down in it.
    if (child == 0) {  // system calls only: locks the node, says so, waits to be released
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(path.c_str(), O_RDONLY);
        const char locked = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &locked, 1);
        char done;
        (void)!::read(release[0], &done, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char locked = 'n';
    // The parent blocks until the child reports 'y', so Acquire runs only while the child holds
    // the lock.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    const auto attempt = DeviceLock::Acquire(path, false);
    EXPECT_TRUE(attempt.held);
    // The holder's pid is the child's, while the command name matches the parent's because fork
    // copies it.
    EXPECT_EQ(attempt.reason, "in use by process " + std::to_string(child) + " (" + OwnCommand() + ")");

    ::close(release[1]);
    // Closing the release pipe's write end lets the child's read return. The child then exits, and
    // waitpid reaps it before the lock is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    EXPECT_TRUE(DeviceLock::Acquire(path, false).lock);
}

}  // namespace
}  // namespace hwi
