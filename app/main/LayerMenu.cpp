/*
 * Builds the right-click layer menu and turns its command ids back into edits. Each layer other
 * than the shown one gets a copy entry and a swap entry, and one more entry clears the shown
 * layer. LayerEditOf decodes an id into a kind, a target layer and an undo name, and
 * ApplyLayerEdit runs the matching KeyEdits function against the shown layer.
 */
#include "app/main/LayerMenu.h"

#include "app/skin/QtText.h"
#include "core/model/ConfigDocument.h"
#include "core/model/FnLockout.h"
#include "core/model/KeyCodes.h"
#include "core/model/KeyEdits.h"

namespace qv {

MenuEntry LayerMenuEntry(int shownLayer, Language language) {
    const auto layer = [language](int l) { return QString::fromStdWString(LayerText(l, language)); };
    // The parent entry has id 0; only its submenu items carry commands.
    MenuEntry entry{0, QtText({"当前层（%1）", "Layer %1"}, language).arg(layer(shownLayer))};
    // Each id is a base plus the target layer: kMenuCopyLayerTo + 2 copies to layer 2. The shown
    // layer gets no entry.
    for (int other = 0; other < kLayerCount; ++other)
        if (other != shownLayer)
            entry.submenu.push_back({kMenuCopyLayerTo + other, QtText({"复制到", "Copy to "}, language) + layer(other)});
    for (int other = 0; other < kLayerCount; ++other)
        if (other != shownLayer)
            entry.submenu.push_back(
                {kMenuSwapLayerWith + other, QtText({"与%1交换", "Swap with %1"}, language).arg(layer(other))});
    entry.submenu.push_back({kMenuClearLayer, QtText({"清空本层", "Clear this layer"}, language)});
    return entry;
}

std::optional<LayerMenuEdit> LayerEditOf(int command, int shownLayer) {
    using Kind = LayerMenuEdit::Kind;
    // A command is decoded by subtracting a base and requiring a valid layer other than the shown
    // one. Ids that match neither base and are not kMenuClearLayer give nullopt.
    const auto other = [shownLayer](int layer) { return IsValidLayer(layer) && layer != shownLayer; };
    if (other(command - kMenuCopyLayerTo))
        return LayerMenuEdit{Kind::Copy, command - kMenuCopyLayerTo, {"复制层", "Copy layer"}};
    if (other(command - kMenuSwapLayerWith))
        return LayerMenuEdit{Kind::Swap, command - kMenuSwapLayerWith, {"交换层", "Swap layers"}};
    // Clear acts on the shown layer itself, so its other layer is shownLayer.
    if (command == kMenuClearLayer) return LayerMenuEdit{Kind::Clear, shownLayer, {"清空层", "Clear layer"}};
    return std::nullopt;
}

// Returns the result of CopyLayer, SwapLayers or ClearLayer, each called with the shown layer as
// the first layer.
bool ApplyLayerEdit(ConfigDocument& doc, const LayerMenuEdit& edit, int shownLayer) {
    switch (edit.kind) {
    case LayerMenuEdit::Kind::Copy: return CopyLayer(doc, shownLayer, edit.other);
    case LayerMenuEdit::Kind::Swap: return SwapLayers(doc, shownLayer, edit.other);
    case LayerMenuEdit::Kind::Clear: return ClearLayer(doc, shownLayer);
    }
    // Reached only for a kind value outside the three handled cases.
    return false;
}

}  // namespace qv
