#pragma once
// The right-click menu of the main window's keyboard picture: undo and redo of the
// configuration edits, with the step each would take back or do again, and the comparison of
// the configuration with what the keyboard holds.
#include <string>
#include <vector>

#include "app/platform/PlatformServices.h"

namespace qv {

class UndoHistory;

enum MainMenuCommand {
    kMenuUndo = 1,
    kMenuRedo = 2,
    kMenuCompare = 3,
};

// Undo and redo only when there is a step to take; the comparison with the keyboard always.
std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, const std::string& language);

}  // namespace qv
