#pragma once
// The device jobs without any window: what each numbered job does, in which order and with
// which pauses, and a worker thread that a window can start, cancel and wait for.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "hwi/WindowMessages.h"

class ConfigDocument;
namespace conversion {
struct BuiltKeyTable;
}

namespace jobs {

// Codes chosen by the caller before the progress window opens.
enum DeviceJob : int {
    kJobWriteKeys = 1,
    kJobReadAll = 3,
    kJobWriteLight = 4,
    kJobReadCounters = 5,
    kJobReadLight = 6,
};

bool IsDeviceJob(int code);

// The keyboard needs these pauses after a transfer; tests shorten them.
struct JobSettings {
    std::chrono::milliseconds afterTransfer{1000};  // before completion is posted
    std::chrono::milliseconds betweenReads{2000};   // read all: after the key table, before the light
};

// The light and counter jobs post this once as their only progress notice.
inline constexpr std::uintptr_t kSingleStepProgress = 150;

// How far a job is, 0 to 100, after one of its progress notices: a notice of the key jobs
// names the slot just done (198 slots), the others post kSingleStepProgress when done.
int ProgressPercent(int job, std::uintptr_t notice);

// Lets a job wait out its pauses and be stopped from another thread.
class CancelToken {
public:
    void cancel();
    void reset() { cancelled_.store(false); }
    bool cancelled() const { return cancelled_.load(); }
    // Sleeps for the given time; returns false at once when cancelled meanwhile.
    bool waitFor(std::chrono::milliseconds duration);

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

// Runs one job on the calling thread: its transfers, notices to notify (may be 0) and pauses.
// Returns whether every transfer succeeded. On success, and on failure too (the window closes
// either way and its caller reads the result), WM_JOB_DONE goes to notify with wParam 0 and
// lParam 1 for success, 0 for failure; nothing is posted once cancelled. An unknown code
// does nothing and returns false. The key write sends keys when given (the table its caller
// checked, built from doc), else builds the table itself.
bool RunDeviceJob(int job, ConfigDocument& doc, hwi::WindowHandle notify, const JobSettings& settings,
                  CancelToken* cancel = nullptr, const conversion::BuiltKeyTable* keys = nullptr);

// One job on one worker thread. cancel() stops the transfer at the next report boundary and
// cuts the pause short; join() waits for the worker and leaves the device usable again.
// Destroying a runner whose job still runs cancels and joins it: a job never outlives its window.
class JobRunner {
public:
    JobRunner() = default;
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // False (and nothing started) when the code is not a job or a job is still running.
    // keys, as for RunDeviceJob, must outlive the job.
    bool start(int job, ConfigDocument& doc, hwi::WindowHandle notify, JobSettings settings = {},
               const conversion::BuiltKeyTable* keys = nullptr);
    void cancel();
    // Waits for the worker; returns the job's result (false when cancelled or never started).
    bool join();
    bool running() const { return worker_.joinable(); }
    bool finished() const { return finished_.load(); }

private:
    ConfigDocument* doc_ = nullptr;
    std::thread worker_;
    CancelToken token_;
    std::atomic<bool> finished_{false};
    bool result_ = false;
};

}  // namespace jobs
