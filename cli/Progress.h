#pragma once
// A progress bar on stderr fed by the device library's progress notices; silent unless
// stderr is a terminal, so scripts and pipes get clean output.
#include <functional>
#include <mutex>
#include <string>

#include "hwi/WindowMessages.h"

namespace qvctl {

class TerminalProgress {
public:
    // percentOf: how far a progress notice's value says the work is, 0 to 100.
    TerminalProgress(std::string label, std::function<int(std::uintptr_t)> percentOf);
    // A bar fed only through show(); handle() is 0.
    explicit TerminalProgress(std::string label);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    hwi::WindowHandle handle() const { return handle_; }
    const std::string& label() const { return label_; }
    // Draws the bar at percent (0 to 100) when it changed.
    void show(int percent);
    // Ends the bar's line (done or not) so the next output starts on a fresh line.
    void finish();

private:
    std::string label_;
    bool enabled_;
    bool drawn_ = false;
    int lastPercent_ = -1;
    std::mutex mutex_;
    hwi::WindowHandle handle_ = 0;
};

}  // namespace qvctl
