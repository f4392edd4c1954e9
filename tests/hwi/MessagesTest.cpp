// The window handle registry: delivery, dropping, and unregistering while others post.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/FakeHid.h"
#include "hwi/WindowMessages.h"

namespace hwi::test {
namespace {

// RecordingWindow registers a sink that keeps each message it receives. The messages are already
// recorded when PostWindowMessage returns, in posting order.
TEST(WindowMessages, DeliversInOrderAndDropsForGoneWindows) {
    WindowHandle stale = 0;
    {
        RecordingWindow window;
        stale = window.handle();
        ASSERT_NE(stale, 0u);
        EXPECT_TRUE(PostWindowMessage(stale, WM_JOB_DONE, 1, -1));
        EXPECT_TRUE(PostWindowMessage(stale, WM_TRANSFER_PROGRESS, 2, 0));
        const std::vector<PostedMessage> expected{{WM_JOB_DONE, 1, -1},
                                                  {WM_TRANSFER_PROGRESS, 2, 0}};
        EXPECT_EQ(window.messages(), expected);
    }
    // The handle dies with the window at the end of the block: posting to it returns false, as
    // posting to handle 0 does.
    EXPECT_FALSE(PostWindowMessage(stale, WM_JOB_DONE, 0, 0));
    EXPECT_FALSE(PostWindowMessage(0, WM_JOB_DONE, 0, 0));
    RecordingWindow next;
    EXPECT_NE(next.handle(), stale) << "handles are never reused";
    // A null sink is refused with handle 0, the same value that never delivers.
    EXPECT_EQ(RegisterWindow(nullptr), 0u);
    UnregisterWindow(stale);  // harmless twice
}

// Fifty rounds of three threads posting while the main thread unregisters. The sink checks the
// flag on both sides of a yield, so a call that is still running when UnregisterWindow returns
// sets lateCall.
TEST(WindowMessages, SinkNeverRunsAfterUnregisterReturns) {
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> unregistered{false};
        std::atomic<bool> lateCall{false};
        std::atomic<int> calls{0};
        const WindowHandle handle = RegisterWindow([&](unsigned, std::uintptr_t, std::intptr_t) {
            if (unregistered.load()) lateCall = true;
            std::this_thread::yield();
            if (unregistered.load()) lateCall = true;
            ++calls;
        });
        std::atomic<bool> stop{false};
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t)
            posters.emplace_back([&] {
                while (!stop.load()) PostWindowMessage(handle, WM_TRANSFER_PROGRESS, 0, 0);
            });
        while (calls.load() < 10) std::this_thread::yield();
        UnregisterWindow(handle);
        // This is set only after UnregisterWindow has returned, so any sink call that sees it true
        // is a late one.
        unregistered = true;
        // The yield lets posters keep posting to the dead handle for a moment; those posts must be
        // dropped.
        std::this_thread::yield();
        stop = true;
        for (auto& p : posters) p.join();
        ASSERT_FALSE(lateCall.load()) << "round " << round;
    }
}

// The sink unregisters its own handle while it is being delivered to. This must not block, and the
// next post finds the handle gone.
TEST(WindowMessages, SinkMayUnregisterItsOwnWindow) {
    WindowHandle handle = 0;
    int calls = 0;
    handle = RegisterWindow([&](unsigned, std::uintptr_t, std::intptr_t) {
        ++calls;
        UnregisterWindow(handle);
    });
    EXPECT_TRUE(PostWindowMessage(handle, WM_JOB_DONE, 0, 0));
    EXPECT_FALSE(PostWindowMessage(handle, WM_JOB_DONE, 0, 0));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hwi::test
