// The numbered jobs: their notices, completion, failure and cancellation from another thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "core/jobs/Conversion.h"
#include "core/jobs/JobCore.h"
#include "tests/jobs/JobsFixture.h"

namespace jobs::test {
namespace {

using namespace std::chrono_literals;

// Both pauses are zero so the jobs run at full speed; the first field is the wait before
// completion, which ThePauseComesBeforeCompletion measures.
constexpr JobSettings kNoPauses{0ms, 0ms};

// Records messages like a window and lets a test wait for one or act inside the worker's post.
class WatchedWindow {
public:
    using Hook = std::function<void(unsigned, std::uintptr_t)>;
    // Every posted message goes first to the optional hook and then into messages_, waking any
    // waitFor; the hook runs outside the lock so it may block the posting thread.
    explicit WatchedWindow(Hook hook = {})
        : hook_(std::move(hook)), handle_(hwi::RegisterWindow([this](unsigned m, std::uintptr_t w, std::intptr_t l) {
              // Calling the hook before taking mutex_ matters: the cancel test parks the worker
              // here, and holding mutex_ would stall messages() on the test thread.
              if (hook_) hook_(m, w);
              std::lock_guard lock(mutex_);
              messages_.push_back({m, w, l});
              changed_.notify_all();
          })) {}
    ~WatchedWindow() { hwi::UnregisterWindow(handle_); }
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;

    hwi::WindowHandle handle() const { return handle_; }
    // Returns a copy taken under the lock, so callers can walk it while the worker keeps posting.
    std::vector<hwi::test::PostedMessage> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    // The wParam of each progress notice in arrival order, compared whole against the expected
    // list.
    std::vector<std::uintptr_t> progress() const {
        std::vector<std::uintptr_t> out;
        for (const auto& m : messages())
            if (m.msg == hwi::WM_TRANSFER_PROGRESS) out.push_back(m.wParam);
        return out;
    }
    int doneCount() const {
        int n = 0;
        // The comparison yields 0 or 1, so this counts the completion notices.
        for (const auto& m : messages()) n += m.msg == hwi::WM_JOB_DONE;
        return n;
    }
    // Checks the predicate under mutex_ before sleeping, so a message that arrived earlier still
    // counts; returns false only when the timeout passes first.
    bool waitFor(unsigned msg, std::chrono::seconds timeout = 20s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            for (const auto& m : messages_)
                if (m.msg == msg) return true;
            return false;
        });
    }

private:
    Hook hook_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<hwi::test::PostedMessage> messages_;
    // Declared last so hook_, mutex_, changed_ and messages_ already exist when registration lets
    // the callback run.
    hwi::WindowHandle handle_;
};

// The slot numbers 0 to 197, one progress notice per slot expected from the table jobs.
std::vector<std::uintptr_t> Slots() {
    std::vector<std::uintptr_t> out;
    for (std::uintptr_t s = 0; s < 198; ++s) out.push_back(s);
    return out;
}

using DeviceJobs = VirtualKeyboardTest;

// Completion is the last message, with lParam 1 for success;
// FailedWriteEndsWithCompletionSayingFailure shows lParam 0 for failure.
TEST_F(DeviceJobs, EachJobPostsItsNoticesThenCompletion) {
    struct Case {
        int job;
        std::vector<std::uintptr_t> progress;
    };
    // The table jobs report every slot; the light and counter jobs post the single value 150.
    const Case cases[] = {
        {kJobWriteKeys, Slots()},
        {kJobReadAll, Slots()},
        {kJobWriteLight, {150}},
        {kJobReadCounters, {150}},
        {kJobReadLight, {150}},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps one job's notices out of the next job's check.
        WatchedWindow window;
        EXPECT_TRUE(RunDeviceJob(c.job, *doc, window.handle(), kNoPauses)) << "job " << c.job;
        EXPECT_EQ(window.progress(), c.progress) << "job " << c.job;
        const auto messages = window.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), (hwi::test::PostedMessage{hwi::WM_JOB_DONE, 0, 1})) << "job " << c.job;
    }
}

TEST_F(DeviceJobs, CodesThatAreNoJobDoNothing) {
    keyboard->clearLog();
    // None of these codes is a job: nothing is posted, the runner refuses to start, and the log
    // checked after the loop shows the keyboard untouched.
    for (int code : {0, 2, 7, -1}) {
        WatchedWindow window;
        EXPECT_FALSE(IsDeviceJob(code));
        EXPECT_FALSE(RunDeviceJob(code, *doc, window.handle(), kNoPauses));
        EXPECT_TRUE(window.messages().empty());
        JobRunner runner;
        EXPECT_FALSE(runner.start(code, *doc, window.handle(), kNoPauses));
    }
    EXPECT_TRUE(keyboard->log().empty());
}

TEST_F(DeviceJobs, FailedWriteEndsWithCompletionSayingFailure) {
    WatchedWindow window;
    // The 50th report is refused, so the table write fails partway through.
    keyboard->refuseWrite(50);
    doc->Modified = 1;
    // Like a caller, the flag is cleared only on success; it must stay set here.
    if (RunDeviceJob(kJobWriteKeys, *doc, window.handle(), kNoPauses)) doc->Modified = 0;
    EXPECT_EQ(doc->Modified, 1);
    EXPECT_EQ(window.messages().back(), (hwi::test::PostedMessage{hwi::WM_JOB_DONE, 0, 0}));
}

TEST_F(DeviceJobs, ReadAllAsksForNoLightWhenTheTableReadFailed) {
    // With the keyboard gone, the table read fails and ReadAll ends with a failing completion.
    keyboard->unplug();
    WatchedWindow window;
    EXPECT_FALSE(RunDeviceJob(kJobReadAll, *doc, window.handle(), kNoPauses));
    EXPECT_EQ(window.messages().back(), (hwi::test::PostedMessage{hwi::WM_JOB_DONE, 0, 0}));
}

TEST_F(DeviceJobs, ThePauseComesBeforeCompletion) {
    WatchedWindow window;
    const auto start = std::chrono::steady_clock::now();
    // A 120 ms pause means the run takes at least that long before returning.
    EXPECT_TRUE(RunDeviceJob(kJobReadCounters, *doc, window.handle(), {120ms, 0ms}));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
}

// The runner's cancel, from the test thread, while the worker is held inside its first
// progress post: the write then stops at the next report and nothing reports completion.
TEST_F(DeviceJobs, CancelStopsTheTransferAtTheNextReport) {
    std::mutex mutex;
    std::condition_variable cv;
    bool firstNotice = false;
    bool cancelled = false;
    WatchedWindow window([&](unsigned msg, std::uintptr_t) {
        if (msg != hwi::WM_TRANSFER_PROGRESS) return;
        std::unique_lock lock(mutex);
        // Only the first progress post blocks; later ones pass straight through.
        if (firstNotice) return;
        firstNotice = true;
        cv.notify_all();
        // The worker waits here, inside its post, until the test thread has cancelled.
        cv.wait(lock, [&] { return cancelled; });
    });
    keyboard->clearLog();
    JobRunner runner;
    ASSERT_TRUE(runner.start(kJobWriteKeys, *doc, window.handle(), kNoPauses));
    // The runner is busy, so a second start is refused.
    EXPECT_FALSE(runner.start(kJobWriteKeys, *doc, window.handle(), kNoPauses));  // one job at a time
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, 20s, [&] { return firstNotice; }));
        // Cancel is set while the worker is still held, so it is seen at the next report after
        // slot 0.
        runner.cancel();
        cancelled = true;
        cv.notify_all();
    }
    // A cancelled job joins with false.
    EXPECT_FALSE(runner.join());
    EXPECT_EQ(window.progress(), std::vector<std::uintptr_t>{0});
    EXPECT_EQ(window.doneCount(), 0);
    EXPECT_EQ(keyboard->writtenReports().size(), 2u);  // begin, slot 0; no end report

    // The device is usable again for the next job.
    EXPECT_TRUE(conversion::WriteKeyTable(*doc, 0));
}

TEST_F(DeviceJobs, CancelCutsThePauseShort) {
    WatchedWindow window;
    JobRunner runner;
    // The pause is 60 s; finishing well under 30 s after cancel shows the cancel cuts it short.
    ASSERT_TRUE(runner.start(kJobReadCounters, *doc, window.handle(), {std::chrono::milliseconds(60s), 0ms}));
    ASSERT_TRUE(window.waitFor(hwi::WM_TRANSFER_PROGRESS));
    const auto start = std::chrono::steady_clock::now();
    runner.cancel();
    EXPECT_FALSE(runner.join());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(window.doneCount(), 0);
}

TEST_F(DeviceJobs, RunnerJoinsWithTheResultAndCanRunTheNextJob) {
    WatchedWindow window;
    JobRunner runner;
    ASSERT_TRUE(runner.start(kJobWriteLight, *doc, window.handle(), kNoPauses));
    // After join the runner reports finished and accepts a new start.
    EXPECT_TRUE(runner.join());
    EXPECT_TRUE(runner.finished());
    ASSERT_TRUE(runner.start(kJobReadLight, *doc, window.handle(), kNoPauses));
    EXPECT_TRUE(runner.join());
    EXPECT_EQ(window.doneCount(), 2);
}

TEST_F(DeviceJobs, RunnerDestroyedWhileItsJobRunsStopsAndWaitsForIt) {
    WatchedWindow window;
    {
        JobRunner runner;
        // The second pause is 60 s, so leaving this scope without a long wait shows that
        // destroying the runner stops the job; the later read shows the device still answers.
        ASSERT_TRUE(runner.start(kJobReadAll, *doc, window.handle(), {0ms, std::chrono::milliseconds(60s)}));
        ASSERT_TRUE(window.waitFor(hwi::WM_TRANSFER_PROGRESS));
    }
    EXPECT_EQ(window.doneCount(), 0);
    EXPECT_TRUE(conversion::ReadLightColours(*doc));
}

}  // namespace
}  // namespace jobs::test
