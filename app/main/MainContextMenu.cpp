#include "app/main/MainContextMenu.h"

#include "app/main/UndoHistory.h"
#include "core/model/KeyCodes.h"

namespace qv {

std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, const std::string& language) {
    const bool chinese = language == kLanguageChinese;
    const auto text = [chinese](const char* zh, const char* en) { return QString::fromUtf8(chinese ? zh : en); };
    const auto step = [](const QString& verb, const QString& name, const char* shortcut) {
        return (name.isEmpty() ? verb : verb + QStringLiteral(" ") + name) + QStringLiteral("\t") +
               QString::fromLatin1(shortcut);
    };
    return {
        {kMenuUndo, step(text("撤销", "Undo"), history.UndoText(chinese), "Ctrl+Z"), {}, history.CanUndo()},
        {kMenuRedo, step(text("重做", "Redo"), history.RedoText(chinese), "Ctrl+Y"), {}, history.CanRedo()},
        {kMenuCompare, text("与键盘比较…", "Compare with keyboard…")},
        {kMenuPressHeatmap, text("按键热图…", "Press heatmap…")},
        {kMenuExportPressCounts, text("导出敲击次数为 CSV…", "Export press counts as CSV…")},
        {kMenuExportKeymap, text("导出键位表…", "Export keymap…")},
    };
}

}  // namespace qv
