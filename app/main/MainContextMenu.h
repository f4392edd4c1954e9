#pragma once
// The right-click menu of the main window's keyboard picture: undo and redo of the
// configuration edits, with the step each would take back or do again, the comparison of
// the configuration with what the keyboard holds, and the press counters as a heatmap or a
// CSV file, and the keymap as a printable file.
#include <string>
#include <vector>

#include "app/platform/PlatformServices.h"
#include "core/language/Language.h"

namespace qv {

class UndoHistory;

enum MainMenuCommand {
    kMenuUndo = 1,
    kMenuRedo = 2,
    kMenuCompare = 3,
    kMenuPressHeatmap = 4,
    kMenuExportPressCounts = 5,
    kMenuExportKeymap = 6,
};

// Undo and redo are always listed, greyed when there is no step to take.
std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, Language language);

}  // namespace qv
