#pragma once
// The right-click menu of the main window's keyboard picture: undo and redo of the
// configuration edits, with the step each would take back or do again.
#include <string>
#include <vector>

#include "app/platform/PlatformServices.h"

namespace qv {

class UndoHistory;

enum MainMenuCommand {
    kMenuUndo = 1,
    kMenuRedo = 2,
};

// Only what can be done now is offered; an empty list shows no menu.
std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, const std::string& language);

}  // namespace qv
