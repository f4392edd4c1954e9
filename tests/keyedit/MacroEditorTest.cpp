// The Macro page's editing of the selected macro: insert menu, delay mode, edits, delays
// edited in place; every change reaches the library entry.
#include <gtest/gtest.h>

#include "core/keyedit/MacroEditor.h"
#include "keyedit/KeyEditFixture.h"

using namespace keyedit_test;
using namespace qv::keys;
using Names = std::vector<std::wstring>;

namespace {

// Each test loads a two-entry macro library through Load and edits it with the MacroEditor. It
// then reads the result both from the page's content and from the library entry, through Stored.
class MacroEditing : public KeyTablesTest {
protected:
    // A library of two macros, the second selected, its content the given items.
    void Load(const Names& items, bool autoInterval = false) {
        ActionList library = ListOf({L"first", L"second"});
        ActionList content;
        content.SizeOfView = 9;
        for (const auto& item : items) content.AppendItem(item);
        content.IsAutoInterval = autoInterval;
        // The items become the child list of the second entry.
        library.SetChildAtRow(1, content);
        // Selecting row 1 makes Open show that entry's items as the page's content.
        library.CursorPos = 1;
        macros.Open(library);
    }
    // This reads the library's copy, so a change that shows in the content but is never written
    // back to the entry fails here.
    Names Stored() const { return macros.List().ChildAt(1).Names(); }

    Lists lists;
    // Members are built in declaration order. So lists exists before macros takes references to
    // its two lists, and macros exists before the editor that refers to it.
    ActionLibrary macros{LibraryKind::Macro, lists.list, lists.content};
    MacroEditor editor{macros};
};

TEST_F(MacroEditing, InsertMenuCommands) {
    // Key items and delays alternate here, the way a recording with its delays leaves them.
    const Names recorded{L"A Down", L"<10 ms>", L"A UP", L"<20 ms>", L"B Down"};
    struct Case {
        const char* what;
        Names items;
        bool autoInterval;
        int command;
        int row;
        Names expected;
    };
    // Over a key item, the action and a "<0 ms>" pause go in before it. Over a delay, a "<0 ms>"
    // pause and the action go in before it, so keys and delays still alternate. A click adds the
    // action twice, and a delete takes the row and the item after it. With the fixed interval, no
    // pauses are added and a delete takes the row alone.
    const Case cases[] = {
        {"click over a key item: action, pause, action, pause, then the key", recorded, false,
         kMenuLeftClick, 2,
         {L"A Down", L"<10 ms>", L"Mouse Key Left", L"<0 ms>", L"Mouse Key Left", L"<0 ms>", L"A UP",
          L"<20 ms>", L"B Down"}},
        {"press over a delay item: pause, action, then the delay", recorded, false, kMenuRightPress, 1,
         {L"A Down", L"<0 ms>", L"Mouse Key Right", L"<10 ms>", L"A UP", L"<20 ms>", L"B Down"}},
        {"release over the first item", recorded, false, kMenuMiddleRelease, 0,
         {L"Mouse Key Middle", L"<0 ms>", L"A Down", L"<10 ms>", L"A UP", L"<20 ms>", L"B Down"}},
        {"wheel with the fixed interval: no pauses", {L"A Down", L"A UP"}, true, kMenuWheelDown, 1,
         {L"A Down", L"Mouse Wheel Dn", L"A UP"}},
        {"wheel up", {L"A Down"}, true, kMenuWheelUp, 0, {L"Mouse Wheel Up", L"A Down"}},
        {"a 50 ms delay", recorded, false, kMenuDelay50, 4,
         {L"A Down", L"<10 ms>", L"A UP", L"<20 ms>", L"<50 ms>", L"B Down"}},
        {"no delay with the fixed interval", {L"A Down"}, true, kMenuDelay50, 0, {L"A Down"}},
        {"delete a key item and the delay after it", recorded, false, kMenuDelete, 2,
         {L"A Down", L"<10 ms>", L"B Down"}},
        {"delete a delay item and the key after it", recorded, false, kMenuDelete, 1,
         {L"A Down", L"<20 ms>", L"B Down"}},
        {"delete the last item: nothing follows it", recorded, false, kMenuDelete, 4,
         {L"A Down", L"<10 ms>", L"A UP", L"<20 ms>"}},
        {"delete with the fixed interval: the row alone", {L"A Down", L"A UP", L"B Down"}, true,
         kMenuDelete, 1, {L"A Down", L"B Down"}},
        // The ISO key's items begin with "<" and are key items all the same.
        {"press over the ISO key: action, pause, key", {L"<>| Down", L"<30 ms>", L"<>| UP"}, false,
         kMenuLeftPress, 2, {L"<>| Down", L"<30 ms>", L"Mouse Key Left", L"<0 ms>", L"<>| UP"}},
        {"press over a delay after the ISO key", {L"<>| Down", L"<30 ms>", L"<>| UP"}, false,
         kMenuLeftPress, 1, {L"<>| Down", L"<0 ms>", L"Mouse Key Left", L"<30 ms>", L"<>| UP"}},
        {"delete the ISO key and the delay after it", {L"<>| Down", L"<30 ms>", L"<>| UP"}, false,
         kMenuDelete, 0, {L"<>| UP"}},
    };
    for (const auto& c : cases) {
        Load(c.items, c.autoInterval);
        // Every case reports true, including the 50 ms delay under the fixed interval, which
        // leaves the items as they were.
        EXPECT_TRUE(editor.RunMenuCommand(c.command, c.row, doc)) << c.what;
        EXPECT_EQ(Items(macros.Content()), c.expected) << c.what;
        EXPECT_EQ(Stored(), c.expected) << c.what;
    }
}

TEST_F(MacroEditing, DeleteTakesThePointedRowWhicheverRowIsSelected) {
    Load({L"A Down", L"<10 ms>", L"A UP", L"<20 ms>", L"B Down"});
    macros.Content().ViewStartAt = 0;
    // CursorPos is counted from ViewStartAt, so with the view at the top row 4 is the fifth item.
    // The delete still takes row 1, the pointed row, together with the key after it.
    macros.Content().CursorPos = 4;  // "B Down" selected
    ASSERT_TRUE(editor.RunMenuCommand(kMenuDelete, 1, doc));
    EXPECT_EQ(Items(macros.Content()), (Names{L"A Down", L"<20 ms>", L"B Down"}));
}

TEST_F(MacroEditing, MenuCommandsOutsideTheItemsDoNothing) {
    const Names items{L"A Down", L"<10 ms>", L"A UP"};
    Load(items);
    // Row 3 is one past the last item, -1 is no row, and 1148 is no menu command. Each returns
    // false and leaves the items untouched.
    EXPECT_FALSE(editor.RunMenuCommand(kMenuLeftPress, 3, doc));
    EXPECT_FALSE(editor.RunMenuCommand(kMenuLeftPress, -1, doc));
    EXPECT_FALSE(editor.RunMenuCommand(1148, 0, doc));
    EXPECT_EQ(Items(macros.Content()), items);
}

// The limit is 799 items with recorded delays and 1600 with the fixed interval. With delays, even
// indices hold keys and odd ones hold delays, so 799 items end on a key. That key is renamed
// "last" to show that the cut takes items from the end.
TEST_F(MacroEditing, MenuCommandsCutTheMacroBackToItsLimit) {
    for (const bool autoInterval : {false, true}) {
        const int limit = autoInterval ? 1600 : 799;
        Names items;
        for (int i = 0; i < limit; ++i) items.push_back(autoInterval || i % 2 == 0 ? L"A Down" : L"<1 ms>");
        items.back() = L"last";
        Load(items, autoInterval);
        // The click's items go in at the front, and the macro is then cut back to the limit, so
        // "last" falls off.
        ASSERT_TRUE(editor.RunMenuCommand(kMenuLeftClick, 0, doc));
        EXPECT_EQ(macros.Content().ItemCount(), limit);
        EXPECT_EQ(macros.Content().NameAt(0), L"Mouse Key Left");
        EXPECT_NE(macros.Content().NameAt(limit - 1), L"last");
        EXPECT_EQ(static_cast<int>(Stored().size()), limit);
        // During a recording the room held for releases of keys still down stays free.
        Load(items, autoInterval);
        // The extra argument holds two items of room back, so the macro is cut to limit - 2, which
        // is 797 with delays.
        ASSERT_TRUE(editor.RunMenuCommand(kMenuWheelUp, 0, doc, 2));
        EXPECT_EQ(macros.Content().ItemCount(), limit - 2);
        EXPECT_EQ(static_cast<int>(Stored().size()), limit - 2);
    }
}

// Each radio returns true only when it actually switches the mode. When the mode is already in
// force, the items stay as they are.
TEST_F(MacroEditing, DelayModeRadiosConvertOnlyOnAChangeOfMode) {
    Load({L"k1", L"<1 ms>", L"k2", L"<2 ms>"});
    EXPECT_FALSE(editor.UseRecordedDelays());  // already in force: nothing lost
    EXPECT_EQ(Items(macros.Content()), (Names{L"k1", L"<1 ms>", L"k2", L"<2 ms>"}));

    // Switching to the fixed interval drops every delay item and sets the flag on both the content
    // and the stored entry.
    EXPECT_TRUE(editor.UseFixedInterval());
    EXPECT_EQ(Items(macros.Content()), (Names{L"k1", L"k2"}));
    EXPECT_TRUE(macros.Content().IsAutoInterval);
    EXPECT_TRUE(macros.List().ChildAt(1).IsAutoInterval);
    EXPECT_FALSE(editor.UseFixedInterval());
    EXPECT_EQ(Items(macros.Content()), (Names{L"k1", L"k2"}));

    editor.SetIntervalText(L"30");
    // Going back puts a delay of the interval text's value between each pair of keys and none
    // after the last: k1, <30 ms>, k2.
    EXPECT_TRUE(editor.UseRecordedDelays());
    EXPECT_EQ(Items(macros.Content()), (Names{L"k1", L"<30 ms>", L"k2"}));
    EXPECT_EQ(Stored(), (Names{L"k1", L"<30 ms>", L"k2"}));
    EXPECT_FALSE(macros.Content().IsAutoInterval);
}

TEST_F(MacroEditing, EditsAreClampedShownClampedAndStored) {
    Load({L"A Down"});
    struct Case {
        const char* what;
        EditValue (MacroEditor::*set)(std::wstring_view);
        const wchar_t* text;
        int value;
        const wchar_t* shown;  // nullptr: the edit keeps its text
    };
    // Repeat counts are clamped to 1..255 and intervals to 0..60000. A text that is empty or out
    // of range comes back with a rewrite to the clamped value. A text already equal to its value
    // comes back with none.
    const Case cases[] = {
        {"repeat count above 255", &MacroEditor::SetCyclesText, L"300", 255, L"255"},
        {"repeat count 0", &MacroEditor::SetCyclesText, L"0", 1, L"1"},
        {"repeat count emptied", &MacroEditor::SetCyclesText, L"", 1, L"1"},
        {"repeat count in range", &MacroEditor::SetCyclesText, L"12", 12, nullptr},
        {"interval above 60000", &MacroEditor::SetIntervalText, L"60001", 60000, L"60000"},
        {"interval beyond int", &MacroEditor::SetIntervalText, L"99999999999", 60000, L"60000"},
        {"interval 0", &MacroEditor::SetIntervalText, L"0", 0, nullptr},
        {"interval negative", &MacroEditor::SetIntervalText, L"-5", 0, L"0"},
    };
    for (const auto& c : cases) {
        const EditValue read = (editor.*c.set)(c.text);
        EXPECT_EQ(read.value, c.value) << c.what;
        EXPECT_EQ(read.rewrite.value_or(L"(kept)"), c.shown ? c.shown : L"(kept)") << c.what;
        const ActionList& stored = macros.List().ChildAt(1);
        // Repeat counts land in the entry's Cycles and intervals in its Delay.
        EXPECT_EQ(c.set == &MacroEditor::SetCyclesText ? stored.Cycles : stored.Delay, c.value) << c.what;
    }
    // The emulation range caps the same text at 6000 instead.
    EXPECT_EQ(ReadEdit(L"6001", kEmulationIntervalRange).value, 6000);
    EXPECT_EQ(*ReadEdit(L"6001", kEmulationIntervalRange).rewrite, L"6000");

    // The play mode goes straight to the stored entry.
    editor.SetPlayMode(2);
    EXPECT_EQ(macros.List().ChildAt(1).PlayMode, 2);
}

TEST_F(MacroEditing, DelaysAreEditedInPlace) {
    // Row 1 is the only item in the exact "<number ms>" form. The other rows test what the editor
    // refuses.
    Load({L"A Down", L"<120 ms>", L"A UP", L"<12 ms>x", L"<>| Down", L"<x ms>"});
    std::wstring text;
    macros.Content().ViewStartAt = 0;
    // A key item, a text with more after its ">", the ISO key, a text with no number:
    // none of them is a delay the editor opens on.
    for (int row : {0, 3, 4, 5}) {
        macros.Content().CursorPos = row;
        EXPECT_FALSE(editor.BeginDelayEdit(&text)) << row;
    }
    macros.Content().CursorPos = 1;
    // The edit gets the delay's number alone, without the brackets and the unit.
    ASSERT_TRUE(editor.BeginDelayEdit(&text));
    EXPECT_EQ(text, L"120");

    struct Case {
        const wchar_t* typed;
        const wchar_t* stored;
    };
    // A typed value is capped at 65535, a text with no number gives 0, and a leading space is
    // skipped.
    for (const Case c : {Case{L"70000", L"<65535 ms>"}, Case{L"abc", L"<0 ms>"}, Case{L" 42", L"<42 ms>"}}) {
        // A commit closes the editor, so it is opened again for every case.
        ASSERT_TRUE(editor.BeginDelayEdit(&text));
        ASSERT_TRUE(editor.CommitDelay(c.typed));
        EXPECT_EQ(macros.Content().NameAt(1), c.stored);
        EXPECT_EQ(Stored()[1], c.stored);
    }
    // The content scrolls while the editor is open: the edited item keeps the value, the
    // item now under the cursor is left alone.
    ASSERT_TRUE(editor.BeginDelayEdit(&text));
    // The row being edited was fixed at BeginDelayEdit. So the commit writes row 1 even though the
    // cursor now points at another item.
    macros.ScrollContentTo(2);
    ASSERT_TRUE(editor.CommitDelay(L"7"));
    EXPECT_EQ(Items(macros.Content()), (Names{L"A Down", L"<7 ms>", L"A UP", L"<12 ms>x", L"<>| Down", L"<x ms>"}));
    EXPECT_FALSE(editor.CommitDelay(L"8"));  // closed
}

// Both languages give five groups. The Chinese checks sample the same positions that the English
// titles fill: the three mouse buttons, the wheel and Delete.
TEST(MacroInsertMenu, BothLanguages) {
    const auto zh = MacroInsertMenu(qv::Language::Chinese);
    const auto en = MacroInsertMenu(qv::Language::English);
    ASSERT_EQ(zh.size(), 5u);
    ASSERT_EQ(en.size(), 5u);
    EXPECT_EQ(zh[0].title, L"鼠标左键");
    EXPECT_EQ(zh[0].entries[2].text, L"点击");
    EXPECT_EQ(zh[3].entries[0].text, L"前翻");
    EXPECT_EQ(zh[4].title, L"删除");
    const Names titles{en[0].title, en[1].title, en[2].title, en[3].title, en[4].title};
    EXPECT_EQ(titles, (Names{L"Left Click", L"Right Click", L"Middle Click", L"Wheel", L"Delete"}));
    std::vector<int> commands;
    // A group with entries adds its entries' commands, and a group with none, Delete here, adds
    // its own. That gives 3 × 3 button commands, 2 wheel commands and 1147, twelve in all.
    for (const auto& group : en) {
        for (const auto& entry : group.entries) commands.push_back(entry.command);
        if (group.entries.empty()) commands.push_back(group.command);
    }
    EXPECT_EQ(commands, (std::vector<int>{1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1147}));
    EXPECT_EQ(en[1].entries[1].text, L"Release");
    EXPECT_EQ(en[3].entries[1].text, L"Down");
}

}  // namespace
