/*
 * Edits the selected macro of an ActionLibrary without a window. Setters write play mode, repeat
 * count and interval, and the two mode switches convert the items between fixed interval and
 * recorded delays. A delay edit remembers an absolute item index between BeginDelayEdit and
 * CommitDelay. Menu commands insert mouse actions or delete rows, then cut the macro back to its
 * item limit less the room a running recording keeps free. Each change that goes through ends with
 * library_.Store(), so the entry matches the content.
 */
#include "core/keyedit/MacroEditor.h"

#include <algorithm>

#include "core/keyedit/MacroRecorder.h"
#include "core/model/KeyCodes.h"

namespace qv::keys {

namespace {

// Mouse actions of the menu by keyboard key number.
constexpr int kHwMouseLeft = 130;
constexpr int kHwMouseRight = 131;
constexpr int kHwMouseMiddle = 132;
constexpr int kHwWheelUp = 133;
constexpr int kHwWheelDown = 134;

struct MenuAction {
    int hw;
    int times;  // a click is a press and a release, which carry the same name
};

// Press and release commands insert one item and clicks insert two items of the same name. Any
// other command gives times 0, which RunMenuCommand does not treat as an insert.
MenuAction ActionOf(int command) {
    switch (command) {
    case kMenuLeftPress:
    case kMenuLeftRelease: return {kHwMouseLeft, 1};
    case kMenuLeftClick: return {kHwMouseLeft, 2};
    case kMenuRightPress:
    case kMenuRightRelease: return {kHwMouseRight, 1};
    case kMenuRightClick: return {kHwMouseRight, 2};
    case kMenuMiddlePress:
    case kMenuMiddleRelease: return {kHwMouseMiddle, 1};
    case kMenuMiddleClick: return {kHwMouseMiddle, 2};
    case kMenuWheelUp: return {kHwWheelUp, 1};
    case kMenuWheelDown: return {kHwWheelDown, 1};
    default: return {0, 0};
    }
}

}  // namespace

std::vector<MacroMenuGroup> MacroInsertMenu(Language language) {
    using Text = Bilingual<const wchar_t*>;
    auto buttonGroup = [&](Text name, int first) {
        return MacroMenuGroup{name.in(language),
                              {{first, Text{L"按下", L"Press"}.in(language)},
                               {first + 1, Text{L"释放", L"Release"}.in(language)},
                               {first + 2, Text{L"点击", L"Click"}.in(language)}}};
    };
    return {
        buttonGroup({L"鼠标左键", L"Left Click"}, kMenuLeftPress),
        buttonGroup({L"鼠标右键", L"Right Click"}, kMenuRightPress),
        buttonGroup({L"鼠标中键", L"Middle Click"}, kMenuMiddlePress),
        {Text{L"滚轮", L"Wheel"}.in(language),
         {{kMenuWheelUp, Text{L"前翻", L"Up"}.in(language)}, {kMenuWheelDown, Text{L"后翻", L"Down"}.in(language)}}},
        {Text{L"删除", L"Delete"}.in(language), {}, kMenuDelete},
    };
}

std::wstring DelayEditorText(std::wstring_view item) {
    // Text too short to hold "<" and " ms>" gives an empty string; "<50 ms>" (7 characters) gives
    // substr(1, 2) = "50".
    if (item.size() < 5) return {};
    return std::wstring(item.substr(1, item.size() - 5));
}

void MacroEditor::SetPlayMode(int mode) {
    Content().PlayMode = mode;
    library_.Store();
}

EditValue MacroEditor::SetCyclesText(std::wstring_view text) {
    const EditValue read = ReadEdit(text, kCyclesRange);
    Content().Cycles = read.value;
    library_.Store();
    return read;
}

EditValue MacroEditor::SetIntervalText(std::wstring_view text) {
    const EditValue read = ReadEdit(text, kMacroIntervalRange);
    Content().Delay = read.value;
    library_.Store();
    return read;
}

bool MacroEditor::UseFixedInterval() {
    if (Content().IsAutoInterval) return false;
    // Converting adds or removes delay items, so an open delay edit's index could point at another
    // item; it is closed first.
    delayIndex_ = -1;
    Content().ConvertToAutoInterval();
    library_.Store();
    return true;
}

bool MacroEditor::UseRecordedDelays() {
    if (!Content().IsAutoInterval) return false;
    delayIndex_ = -1;
    Content().ConvertToRecordedDelays();
    library_.Store();
    return true;
}

bool MacroEditor::BeginDelayEdit(std::wstring* editorText) {
    const ActionList& content = Content();
    const int index = content.ViewStartAt + content.CursorPos;
    const std::wstring& item = content.NameAt(index);
    if (!IsDelayItem(item)) return false;
    delayIndex_ = index;
    if (editorText) *editorText = DelayEditorText(item);
    return true;
}

bool MacroEditor::CommitDelay(std::wstring_view editorText) {
    const int index = delayIndex_;
    // The edit is closed before the check, so a failed commit also ends it.
    delayIndex_ = -1;
    if (!IsDelayItem(Content().NameAt(index))) return false;
    // ReadEdit bounds the typed number to kDelayItemRange before MakeDelayItem turns it back into
    // a delay item.
    Content().SetNameAt(index, MakeDelayItem(ReadEdit(editorText, kDelayItemRange).value));
    library_.Store();
    return true;
}

void MacroEditor::InsertAction(int row, const std::wstring& text) {
    ActionList& content = Content();
    const bool delays = !content.IsAutoInterval;
    const std::wstring pause = MakeDelayItem(kInsertedDelayMs);
    // Before a delay item: pause, action, delay. Before a key item: action, pause, key.
    if (IsDelayItem(content.NameAtRow(row))) {
        // With delays, [A Down, delay, A Up] with an insert at row 1 becomes [A Down, pause, text,
        // delay, A Up]; before a key item at row 0 it becomes [text, pause, A Down, …].
        content.InsertAtRow(row, text);
        if (delays) content.InsertAtRow(row, pause);
    } else {
        if (delays) content.InsertAtRow(row, pause);
        content.InsertAtRow(row, text);
    }
}

void MacroEditor::CutToLimit(int keptFree) {
    ActionList& content = Content();
    // A negative keptFree counts as 0 and room never drops below 0; for example, a limit of 10
    // with keptFree 4 leaves room for 6, and items are deleted through kAppendRow until the count
    // fits.
    const int room = std::max(MacroItemLimit(content) - std::max(keptFree, 0), 0);
    while (content.ItemCount() > room) content.DeleteAtRow(kAppendRow);
}

bool MacroEditor::RunMenuCommand(int command, int row, const ConfigDocument& doc, int keptFree) {
    ActionList& content = Content();
    const int index = content.ViewStartAt + row;
    // row is relative to the first row shown; a negative row or an index past the last item is
    // rejected before anything changes.
    if (row < 0 || index >= content.ItemCount()) return false;
    const MenuAction action = ActionOf(command);
    if (action.times > 0) {
        const std::wstring text = KeyNameOfHw(doc, action.hw);
        // A click inserts the same name twice at the same row; with recorded delays each copy
        // brings its own pause item.
        for (int i = 0; i < action.times; ++i) InsertAction(row, text);
    } else if (command == kMenuDelay50) {
        // With the fixed interval there are no delay items, so the command still succeeds but
        // inserts nothing.
        if (!content.IsAutoInterval) content.InsertAtRow(row, MakeDelayItem(kClosingDelayMs));
    } else if (command == kMenuDelete) {
        // The row pointed at, and with recorded delays the item that followed it, so key
        // and delay items keep alternating.
        content.DeleteAtRow(row);
        // index < ItemCount checks that an item followed the deleted one; that item now sits in
        // the same row.
        if (!content.IsAutoInterval && index < content.ItemCount()) content.DeleteAtRow(row);
    } else {
        return false;
    }
    // Rows may have shifted, so any open delay edit is dropped before cutting and storing.
    delayIndex_ = -1;
    CutToLimit(keptFree);
    library_.Store();
    return true;
}

}  // namespace qv::keys
