#include "app/main/MainContextMenu.h"

#include "app/main/UndoHistory.h"
#include "app/model/KeyCodes.h"

namespace qv {

std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, const std::string& language) {
    const bool chinese = language == kLanguageChinese;
    const auto named = [](const char* verb, const QString& step) {
        const QString text = QString::fromUtf8(verb);
        return step.isEmpty() ? text : text + QStringLiteral(" ") + step;
    };
    std::vector<MenuEntry> entries;
    if (history.CanUndo())
        entries.push_back({kMenuUndo, named(chinese ? "撤销" : "Undo", history.UndoText()) + QStringLiteral("\tCtrl+Z")});
    if (history.CanRedo())
        entries.push_back({kMenuRedo, named(chinese ? "重做" : "Redo", history.RedoText()) + QStringLiteral("\tCtrl+Y")});
    entries.push_back({kMenuCompare, QString::fromUtf8(chinese ? "与键盘比较…" : "Compare with keyboard…")});
    return entries;
}

}  // namespace qv
