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
    kMenuExportKeymapColours = 7,
};

// Undo and redo are always listed, greyed when there is no step to take. A model with per-key
// light also offers the keymap with a page of its colours.
std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, Language language, int deviceModel);

}  // namespace qv
