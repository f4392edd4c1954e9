#pragma once
// The windows the main window opens on top of itself. Each entry creates its window, runs
// it modally through the platform services and returns the modal result; start-up fills in
// the real windows, and an entry left empty opens a placeholder that closes with cancel.
#include <functional>

class QWidget;

namespace qv {

struct ChildWindows {
    std::function<int(QWidget* owner)> keySettings;
    std::function<int(QWidget* owner)> backlight;
    std::function<int(QWidget* owner)> firmware;
};

ChildWindows& TheChildWindows();

// Runs a placeholder for a window not built into this program: it closes with cancel.
int RunPlaceholderWindow(QWidget* owner, const char* name);

}  // namespace qv
