#include "cli/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace qvctl {

namespace {
constexpr int kBarWidth = 40;
}

TerminalProgress::TerminalProgress(std::string label, int total, bool countsSlots)
    : label_(std::move(label)), total_(std::max(total, 1)), countsSlots_(countsSlots),
      enabled_(isatty(STDERR_FILENO) != 0) {
    if (!enabled_) return;
    handle_ = hwi::RegisterWindow([this](unsigned msg, std::uintptr_t wParam, std::intptr_t) {
        if (msg == hwi::WM_TRANSFER_PROGRESS) show(wParam);
    });
}

TerminalProgress::~TerminalProgress() {
    hwi::UnregisterWindow(handle_);
    finish();
}

void TerminalProgress::show(std::uintptr_t value) {
    const long done = static_cast<long>(std::min<std::uintptr_t>(value, 100000)) + (countsSlots_ ? 1 : 0);
    const int percent = static_cast<int>(std::clamp(done * 100 / total_, 0L, 100L));
    std::lock_guard lock(mutex_);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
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
