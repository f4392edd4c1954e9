#include "app/main/LayerMenu.h"

#include "core/model/ConfigDocument.h"
#include "core/model/FnLockout.h"
#include "core/model/KeyCodes.h"
#include "core/model/KeyEdits.h"

namespace qv {

MenuEntry LayerMenuEntry(int shownLayer, const std::string& language) {
    const bool chinese = language == kLanguageChinese;
    const auto text = [chinese](const char* zh, const char* en) { return QString::fromUtf8(chinese ? zh : en); };
    const auto layer = [chinese](int l) { return QString::fromStdWString(LayerText(l, chinese)); };
    MenuEntry entry{0, (chinese ? QStringLiteral("当前层（%1）") : QStringLiteral("Layer %1")).arg(layer(shownLayer))};
    for (int other = 0; other < kLayerCount; ++other)
        if (other != shownLayer) entry.submenu.push_back({kMenuCopyLayerTo + other, text("复制到", "Copy to ") + layer(other)});
    for (int other = 0; other < kLayerCount; ++other)
        if (other != shownLayer)
            entry.submenu.push_back({kMenuSwapLayerWith + other, chinese ? QStringLiteral("与%1交换").arg(layer(other))
                                                                         : QStringLiteral("Swap with %1").arg(layer(other))});
    entry.submenu.push_back({kMenuClearLayer, text("清空本层", "Clear this layer")});
    return entry;
}

std::optional<LayerMenuEdit> LayerEditOf(int command, int shownLayer) {
    using Kind = LayerMenuEdit::Kind;
    const auto other = [shownLayer](int layer) { return IsValidLayer(layer) && layer != shownLayer; };
    if (other(command - kMenuCopyLayerTo))
        return LayerMenuEdit{Kind::Copy, command - kMenuCopyLayerTo, {"复制层", "Copy layer"}};
    if (other(command - kMenuSwapLayerWith))
        return LayerMenuEdit{Kind::Swap, command - kMenuSwapLayerWith, {"交换层", "Swap layers"}};
    if (command == kMenuClearLayer) return LayerMenuEdit{Kind::Clear, shownLayer, {"清空层", "Clear layer"}};
    return std::nullopt;
}

bool ApplyLayerEdit(ConfigDocument& doc, const LayerMenuEdit& edit, int shownLayer) {
    switch (edit.kind) {
    case LayerMenuEdit::Kind::Copy: return CopyLayer(doc, shownLayer, edit.other);
    case LayerMenuEdit::Kind::Swap: return SwapLayers(doc, shownLayer, edit.other);
    case LayerMenuEdit::Kind::Clear: return ClearLayer(doc, shownLayer);
    }
    return false;
}

}  // namespace qv
