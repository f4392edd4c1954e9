#pragma once
// The whole-layer part of the keyboard picture's right-click menu: the layer shown copied to
// or swapped with another layer, or cleared. One submenu named after the layer shown.
#include <optional>
#include <string>

#include "app/main/UndoHistory.h"
#include "app/platform/PlatformServices.h"

class ConfigDocument;

namespace qv {

enum LayerMenuCommand {
    kMenuCopyLayerTo = 100,    // + the target layer
    kMenuSwapLayerWith = 110,  // + the other layer
    kMenuClearLayer = 120,
};

MenuEntry LayerMenuEntry(int shownLayer, Language language);

// A command of the submenu as an edit of the document; empty for any other command.
struct LayerMenuEdit {
    enum class Kind { Copy, Swap, Clear } kind;
    int other;  // the target or the other layer (Clear: the layer shown)
    UndoStepName name;
};
std::optional<LayerMenuEdit> LayerEditOf(int command, int shownLayer);
// Applies it to the layer shown; true when the configuration changed.
bool ApplyLayerEdit(ConfigDocument& doc, const LayerMenuEdit& edit, int shownLayer);

}  // namespace qv
