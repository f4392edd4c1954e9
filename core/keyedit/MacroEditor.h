#pragma once
// What the Macro page does to the selected macro, without the window: play mode, repeat
// count, fixed interval or recorded delays, delays edited in place and the insert menu of
// the item rows. Every change is stored into the library entry at once.
#include <string>
#include <string_view>
#include <vector>

#include "core/keyedit/ActionLibrary.h"
#include "core/keyedit/EditValues.h"

class ConfigDocument;

namespace qv::keys {

// Commands of the insert menu.
enum MacroMenuCommand : int {
    kMenuLeftPress = 1135,
    kMenuLeftRelease = 1136,
    kMenuLeftClick = 1137,
    kMenuRightPress = 1138,
    kMenuRightRelease = 1139,
    kMenuRightClick = 1140,
    kMenuMiddlePress = 1141,
    kMenuMiddleRelease = 1142,
    kMenuMiddleClick = 1143,
    kMenuWheelUp = 1144,
    kMenuWheelDown = 1145,
    kMenuDelay50 = 1146,  // not in the menu
    kMenuDelete = 1147,
};

// The insert menu in a language: four submenus and the "Delete" command (a top-level
// entry with no items).
struct MacroMenuEntry {
    int command;
    std::wstring text;
};
struct MacroMenuGroup {
    std::wstring title;
    std::vector<MacroMenuEntry> entries;  // empty: the group is itself the command below
    int command = 0;
};
std::vector<MacroMenuGroup> MacroInsertMenu(Language language);

// The number the delay editor shows for a delay item: the text without "<" and " ms>".
std::wstring DelayEditorText(std::wstring_view item);

class MacroEditor {
public:
    explicit MacroEditor(ActionLibrary& library) : library_(library) {}

    // Radios 201, 208, 209.
    void SetPlayMode(int mode);
    // Repeat count and fixed interval edits; the value is stored into the macro.
    EditValue SetCyclesText(std::wstring_view text);
    EditValue SetIntervalText(std::wstring_view text);
    // "Auto delay" keeps the key items; "Record delay" puts a delay of the fixed interval
    // between every two items. The radio of the mode already in force does nothing
    // (false), so a second click loses no item.
    bool UseFixedInterval();
    bool UseRecordedDelays();

    // The selected row is clicked again: when it holds a delay item, the editor opens on
    // it with the returned text. The edit keeps to that item even if the rows scroll.
    bool BeginDelayEdit(std::wstring* editorText);
    bool DelayEditOpen() const { return delayIndex_ >= 0; }
    // The editor's number, held to 0..65535, becomes the delay item. False when no edit
    // was open or the item is no longer a delay item.
    bool CommitDelay(std::wstring_view editorText);
    void CancelDelayEdit() { delayIndex_ = -1; }

    // A menu command over content row `row` (relative to the first row shown). The macro
    // is then cut back to its limit less keptFree (the room a recording holds for the
    // releases of keys still down) and stored. False when the row holds no item or the
    // command is not one of the menu's.
    bool RunMenuCommand(int command, int row, const ConfigDocument& doc, int keptFree = 0);

private:
    ActionList& Content() { return library_.Content(); }
    void InsertAction(int row, const std::wstring& text);
    void CutToLimit(int keptFree);

    ActionLibrary& library_;
    int delayIndex_ = -1;  // absolute index of the delay item being edited
};

}  // namespace qv::keys
