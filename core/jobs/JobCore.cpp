/*
 * Runs device transfer jobs, either directly through RunDeviceJob or on a worker thread through
 * JobRunner, and a CancelToken can cut them short. RunSteps maps each job code to its conversion
 * calls, with pauses between transfers that a cancel interrupts. RunDeviceJob posts WM_JOB_DONE
 * only when the job was not cancelled. A JobRunner takes one job at a time: start, optionally
 * cancel, then join. cancel also stops the device transfer, and join restores the device after a
 * cancel.
 */
#include "core/jobs/JobCore.h"

#include <algorithm>

#include "core/jobs/Conversion.h"
#include "core/model/ConfigDocument.h"
#include "hwi/Models.h"

namespace jobs {

bool IsDeviceJob(int code) {
    switch (code) {
    case kJobWriteKeys:
    case kJobReadAll:
    case kJobWriteLight:
    case kJobReadCounters:
    case kJobReadLight:
        return true;
    default:
        return false;
    }
}

void CancelToken::cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Storing under the mutex means a waiter that has just tested the flag cannot miss the
        // notify that follows.
        cancelled_.store(true);
    }
    wake_.notify_all();
}

bool CancelToken::waitFor(std::chrono::milliseconds duration) {
    std::unique_lock<std::mutex> lock(mutex_);
    // True when the full duration passed without a cancel; false as soon as a cancel arrives.
    return !wake_.wait_for(lock, duration, [this] { return cancelled_.load(); });
}

namespace {

bool Cancelled(const CancelToken* cancel) { return cancel != nullptr && cancel->cancelled(); }

// A pause that a cancel cuts short; false when the job was cancelled.
bool Pause(std::chrono::milliseconds duration, CancelToken* cancel) {
    // Without a token the pause always runs in full and reports no cancel.
    if (cancel == nullptr) {
        std::this_thread::sleep_for(duration);
        return true;
    }
    return cancel->waitFor(duration);
}

void Post(hwi::WindowHandle notify, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (notify != 0) hwi::PostWindowMessage(notify, message, wParam, lParam);
}

// The light and counter jobs: one transfer, one notice, the pause.
template <typename Transfer>
bool RunSingleStep(Transfer transfer, ConfigDocument& doc, hwi::WindowHandle notify,
                   const JobSettings& settings, CancelToken* cancel) {
    // The transfer's result is kept, but a cancel after it makes the job false. The pause runs
    // even after a failed transfer.
    const bool ok = transfer(doc);
    if (Cancelled(cancel)) return false;
    Post(notify, hwi::WM_TRANSFER_PROGRESS, kSingleStepProgress, 0);
    if (!Pause(settings.afterTransfer, cancel)) return false;
    return ok;
}

bool RunSteps(int job, ConfigDocument& doc, hwi::WindowHandle notify, const JobSettings& settings,
              CancelToken* cancel, const conversion::BuiltKeyTable* keys) {
    switch (job) {
    case kJobWriteKeys: {
        // A prebuilt table is written as given, so the table that was checked for refusals is the
        // one that goes out.
        const bool ok = keys ? conversion::WriteKeyTable(doc, *keys, notify) : conversion::WriteKeyTable(doc, notify);
        if (Cancelled(cancel) || !Pause(settings.afterTransfer, cancel)) return false;
        return ok;
    }
    case kJobReadAll: {
        // Nothing more is asked of a keyboard whose table could not be read.
        if (!conversion::ReadKeyTable(doc, notify)) return false;
        if (Cancelled(cancel) || !Pause(settings.betweenReads, cancel)) return false;
        return conversion::ReadLightColours(doc);
    }
    case kJobWriteLight:
        return RunSingleStep(conversion::WriteLightColours, doc, notify, settings, cancel);
    case kJobReadCounters:
        return RunSingleStep(conversion::ReadPressCounts, doc, notify, settings, cancel);
    case kJobReadLight:
        return RunSingleStep(conversion::ReadLightColours, doc, notify, settings, cancel);
    default:
        return false;
    }
}

}  // namespace

int ProgressPercent(int job, std::uintptr_t notice) {
    const bool slots = job == kJobWriteKeys || job == kJobReadAll;
    // Slot jobs count their notices from 0, hence the + 1. Capping at 100000 keeps done * 100 from
    // overflowing, and the percentage is capped at 100. A single-step job reaches 100 when its one
    // notice equals kSingleStepProgress.
    const std::uintptr_t done = std::min<std::uintptr_t>(notice, 100000) + (slots ? 1 : 0);
    const std::uintptr_t total = slots ? static_cast<std::uintptr_t>(hwi::kSlotCount) : kSingleStepProgress;
    return static_cast<int>(std::min<std::uintptr_t>(done * 100 / total, 100));
}

bool RunDeviceJob(int job, ConfigDocument& doc, hwi::WindowHandle notify, const JobSettings& settings,
                  CancelToken* cancel, const conversion::BuiltKeyTable* keys) {
    // A job cancelled before it starts does nothing and posts nothing.
    if (!IsDeviceJob(job) || Cancelled(cancel)) return false;
    const bool ok = RunSteps(job, doc, notify, settings, cancel, keys);
    if (Cancelled(cancel)) return false;
    Post(notify, hwi::WM_JOB_DONE, 0, ok ? 1 : 0);
    return ok;
}

// A running worker is cancelled and joined, because destroying a joinable std::thread calls
// std::terminate.
JobRunner::~JobRunner() {
    if (worker_.joinable()) {
        cancel();
        join();
    }
}

bool JobRunner::start(int job, ConfigDocument& doc, hwi::WindowHandle notify, JobSettings settings,
                      const conversion::BuiltKeyTable* keys) {
    // A worker that finished but was never joined still blocks a new start until join is called.
    if (!IsDeviceJob(job) || worker_.joinable()) return false;
    doc_ = &doc;
    token_.reset();
    finished_.store(false);
    result_ = false;
    // Cleared here, before the worker exists, so a cancel right after start is never undone.
    doc.Device.ResetCancel();
    // The worker uses doc through doc_ and the table through keys, so both must outlive it until
    // join.
    worker_ = std::thread([this, job, notify, settings, keys] {
        result_ = RunDeviceJob(job, *doc_, notify, settings, &token_, keys);
        finished_.store(true);
    });
    return true;
}

void JobRunner::cancel() {
    if (!worker_.joinable()) return;
    token_.cancel();
    // The token ends any pause, and CancelTransfer stops the transfer under way.
    doc_->Device.CancelTransfer();
}

bool JobRunner::join() {
    if (!worker_.joinable()) return false;
    worker_.join();
    // A cancelled transport refuses every report; the next user of the device needs it back.
    if (token_.cancelled()) doc_->Device.ResetCancel();
    return result_;
}

}  // namespace jobs
