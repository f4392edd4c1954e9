/*
 * Builds the entries of the keyboard picture's right-click menu. Undo and redo carry the name of
 * the step they would take and are enabled only when the history has such a step. The comparison,
 * heatmap and export commands follow, and the keymap-with-colours entry is added only for a model
 * with a colour page.
 */
#include "app/main/MainContextMenu.h"

#include "app/main/UndoHistory.h"
#include "app/skin/QtText.h"
#include "core/keymeaning/KeymapContent.h"
#include "core/model/KeyCodes.h"

namespace qv {

std::vector<MenuEntry> MainMenuEntries(const UndoHistory& history, Language language, int deviceModel) {
    // The verb and the step name are joined by a space and followed by a tab and the shortcut;
    // with no step name this gives just "Undo\tCtrl+Z".
    const auto step = [](const QString& verb, const QString& name, const char* shortcut) {
        return (name.isEmpty() ? verb : verb + QStringLiteral(" ") + name) + QStringLiteral("\t") +
               QString::fromLatin1(shortcut);
    };
    std::vector<MenuEntry> entries{
        {kMenuUndo, step(QtText({"撤销", "Undo"}, language), history.UndoText(language), "Ctrl+Z"), {}, history.CanUndo()},
        {kMenuRedo, step(QtText({"重做", "Redo"}, language), history.RedoText(language), "Ctrl+Y"), {}, history.CanRedo()},
        {kMenuCompare, QtText({"与键盘比较…", "Compare with keyboard…"}, language)},
        {kMenuPressHeatmap, QtText({"按键热图…", "Press heatmap…"}, language)},
        {kMenuExportPressCounts, QtText({"导出敲击次数为 CSV…", "Export press counts as CSV…"}, language)},
        {kMenuExportKeymap, QtText({"导出键位表…", "Export keymap…"}, language)},
    };
    // Appended last, so the other entries keep the same order and place for every model.
    if (keymap::HasColourPage(deviceModel))
        entries.push_back({kMenuExportKeymapColours, QtText({"导出键位表（含背光颜色）…", "Export keymap with colours…"}, language)});
    return entries;
}

}  // namespace qv
