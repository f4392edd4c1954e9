/*
 * The bar is drawn on stderr only when stderr is a terminal. One constructor subscribes to the
 * device library's progress messages and turns each into a percentage; the other is driven by
 * show() alone. The destructor unsubscribes before finish() ends the line.
 */
#include "cli/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace qvctl {

namespace {
constexpr int kBarWidth = 40;
}

TerminalProgress::TerminalProgress(std::string label)
    : label_(std::move(label)), enabled_(isatty(STDERR_FILENO) != 0) {}

TerminalProgress::TerminalProgress(std::string label, std::function<int(std::uintptr_t)> percentOf)
    : TerminalProgress(std::move(label)) {
    if (!enabled_) return;
    handle_ = hwi::RegisterWindow([this, percentOf = std::move(percentOf)](unsigned msg, std::uintptr_t wParam, std::intptr_t) {
        if (msg == hwi::WM_TRANSFER_PROGRESS) show(percentOf(wParam));
    });
}

TerminalProgress::~TerminalProgress() {
    hwi::UnregisterWindow(handle_);
    finish();
}

void TerminalProgress::show(int percent) {
    if (!enabled_) return;
    percent = std::clamp(percent, 0, 100);
    // The mutex keeps a callback's draw and finish() from interleaving; a repeated percentage
    // draws nothing.
    std::lock_guard lock(mutex_);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    // 37% fills 37*40/100 = 14 cells (integer division) and leaves 26 dots.
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r%-16s [%s%s] %3d%%", label_.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), percent);
    std::fflush(stderr);
    drawn_ = true;
}

void TerminalProgress::finish() {
    std::lock_guard lock(mutex_);
    if (!drawn_) return;
    std::fputc('\n', stderr);
    drawn_ = false;
    lastPercent_ = -1;
}

}  // namespace qvctl
