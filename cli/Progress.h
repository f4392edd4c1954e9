#pragma once
// A progress bar on stderr fed by the device library's progress notices; silent unless
// stderr is a terminal, so scripts and pipes get clean output.
#include <mutex>
#include <string>

#include "hwi/WindowMessages.h"

namespace qvctl {

class TerminalProgress {
public:
    // total: the notice value that means done (150 for firmware and the light and counter
    // jobs); with countsSlots each notice is a slot number, so value + 1 slots are done.
    TerminalProgress(std::string label, int total, bool countsSlots = false);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    hwi::WindowHandle handle() const { return handle_; }
    // Ends the bar's line (done or not) so the next output starts on a fresh line.
    void finish();

private:
    void show(std::uintptr_t value);

    std::string label_;
    int total_;
    bool countsSlots_;
    bool enabled_;
    bool drawn_ = false;
    int lastPercent_ = -1;
    std::mutex mutex_;
    hwi::WindowHandle handle_ = 0;
};

}  // namespace qvctl
