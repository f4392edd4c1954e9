// The keyboard hook: install/uninstall bookkeeping and the events it posts.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/FakeHid.h"
#include "hwi/KeyboardHook.h"

namespace hwi::test {
namespace {

// Hands out handles counting up from 101 and records each handle passed to uninstall. It keeps the
// hook procedure even when install fails, so tests can call it directly.
class FakeHookPlatform : public KeyboardHookPlatform {
public:
    std::uintptr_t install(HookProc p) override {
        proc = p;
        if (failInstall) return 0;
        installed.push_back(++nextHandle);
        return nextHandle;
    }
    void uninstall(std::uintptr_t hook) override { removed.push_back(hook); }

    HookProc proc = nullptr;
    bool failInstall = false;
    std::uintptr_t nextHandle = 100;
    std::vector<std::uintptr_t> installed, removed;
};

class HookTest : public ::testing::Test {
protected:
    void SetUp() override { SetKeyboardHookPlatform(&platform); }
    // Uninstalls while this fake is still plugged in, so the hook module's removal reaches it
    // before the platform pointer is cleared.
    void TearDown() override {
        UninstallHook();
        SetKeyboardHookPlatform(nullptr);
    }
    FakeHookPlatform platform;
};

TEST_F(HookTest, EventsBecomeHookKeyMessagesAndAreSwallowed) {
    RecordingWindow window;
    InstallHook(window.handle());
    ASSERT_NE(platform.proc, nullptr);
    const struct {
        std::uintptr_t message;
        std::uint32_t vk, flags;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    } cases[] = {
        {256, 0x41, 0, 0x41, 0},                    // A pressed
        {257, 0x41, 0, 0x80000041u, 0},             // A released
        {256, 0xA3, 1, 0xA3, 0x01000000},           // right Ctrl: extended
        {260, 0x12, 0, 0x40000012u, 0},             // system key press
        {261, 0x12, 0, 0xC0000012u, 0},             // system key release
        {999, 0x41, 0, 0x41, 0},                    // any other message adds nothing
        {256, 0x41, 0xFE, 0x41, 0},                 // only flag bit 0 counts
    };
    std::vector<PostedMessage> expected;
    // Each event must return 1 and post one WM_HOOK_KEY. wParam is the virtual key with bit 31 set
    // on release and bit 30 on the system-key messages 260 and 261, so 261 with 0x12 gives
    // 0xC0000012. lParam is 0x01000000 exactly when flag bit 0 is set.
    for (const auto& c : cases) {
        const KeyEventRecord event{c.vk, 0, c.flags, 0};
        EXPECT_EQ(platform.proc(0, c.message, &event), 1);
        expected.push_back({WM_HOOK_KEY, c.wParam, c.lParam});
    }
    EXPECT_EQ(window.messages(), expected);
}

TEST_F(HookTest, SecondInstallReplacesTheFirstAndUninstallClears) {
    RecordingWindow first, second;
    InstallHook(first.handle());
    InstallHook(second.handle());
    // nextHandle starts at 100 and is incremented before use, so the two installs get 101 and 102;
    // the second install removed 101 first.
    EXPECT_EQ(platform.installed, (std::vector<std::uintptr_t>{101, 102}));
    EXPECT_EQ(platform.removed, std::vector<std::uintptr_t>{101});

    const KeyEventRecord a{0x41, 0, 0, 0};
    platform.proc(0, 256, &a);
    EXPECT_TRUE(first.messages().empty());
    EXPECT_EQ(second.messages().size(), 1u);

    UninstallHook();
    UninstallHook();  // the handle was cleared: nothing is removed twice
    EXPECT_EQ(platform.removed, (std::vector<std::uintptr_t>{101, 102}));
}

TEST_F(HookTest, FailedInstallLeavesNothingToRemove) {
    platform.failInstall = true;
    // With failInstall the fake returns 0, so the module keeps no handle to remove.
    InstallHook(1);
    UninstallHook();
    EXPECT_TRUE(platform.removed.empty());
}

}  // namespace
}  // namespace hwi::test
