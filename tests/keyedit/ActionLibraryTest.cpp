// The library pages' shared mechanism: rows, selection, store, new, remove, rename,
// scrolling.
#include <gtest/gtest.h>

#include "core/keyedit/ActionLibrary.h"
#include "keyedit/KeyEditFixture.h"

using namespace keyedit_test;
using namespace qv::keys;
using Names = std::vector<std::wstring>;

namespace {

// A library of `count` entries "e0", "e1", ... whose contents hold one item "i<k>".
ActionList Library(int count, int sizeOfView = 9) {
    ActionList library;
    library.SizeOfView = sizeOfView;
    for (int k = 0; k < count; ++k) {
        library.AppendItem(L"e" + std::to_wstring(k));
        ActionList content;
        content.AppendItem(L"i" + std::to_wstring(k));
        content.Delay = 100 + k;
        library.SetChildAtRow(k, content);
    }
    return library;
}

TEST(DefaultEntryNames, FirstFreeNumberComparedExactly) {
    struct Case {
        LibraryKind kind;
        qv::Language language;
        Names taken;
        std::optional<std::wstring> expected;
    };
    const Case cases[] = {
        {LibraryKind::Macro, qv::Language::English, {}, L"New Macro 1"},
        {LibraryKind::Macro, qv::Language::English, {L"New Macro 1", L"New Macro 3"}, L"New Macro 2"},
        {LibraryKind::Macro, qv::Language::English, {L"new macro 1", L"New Macro1"}, L"New Macro 1"},
        {LibraryKind::Combo, qv::Language::English, {L"New Combo 1"}, L"New Combo 2"},
        {LibraryKind::Emulation, qv::Language::English, {}, L"New Emu 1"},
        {LibraryKind::Combo, qv::Language::Chinese, {L"组合键1", L"组合键2"}, L"组合键3"},
        {LibraryKind::Macro, qv::Language::Chinese, {L"New Macro 1"}, L"宏定义1"},
        {LibraryKind::Emulation, qv::Language::Chinese, {}, L"模拟击键1"},
    };
    for (const auto& c : cases) {
        ActionList list;
        for (const auto& name : c.taken) list.AppendItem(name);
        EXPECT_EQ(FirstFreeEntryName(list, c.kind, c.language), c.expected) << qv::CodeOf(c.language);
    }
}

TEST(ScrollPositions, RequestsMoveWithinTheRange) {
    // A list of 12 entries with 9 rows: range 0..20, page 9, positions 0..12.
    const ScrollState at5{0, ScrollMaxFor(12, 9), 9, 5};
    struct Case {
        int request;
        int trackPos;
        int expected;
    };
    for (const Case c : {Case{0, 0, 4}, Case{1, 0, 6}, Case{2, 0, 0}, Case{3, 0, 12}, Case{5, 11, 11},
                         Case{5, 40, 12}, Case{5, -3, 0}, Case{4, 9, 5}, Case{8, 9, 5}})
        EXPECT_EQ(NextScrollPosition(at5, c.request, c.trackPos), c.expected) << c.request << " " << c.trackPos;
    // An empty list cannot scroll.
    EXPECT_EQ(NextScrollPosition({0, ScrollMaxFor(0, 6), 6, 0}, 1, 0), 0);
}

TEST(ActionLibrary, OpensOnTheSelectedEntryWithItsSettings) {
    ActionList library = Library(3, 0);
    library.CursorPos = 2;
    Lists pageLists;
    ActionLibrary page(LibraryKind::Emulation, pageLists.list, pageLists.content);
    page.Open(library);
    EXPECT_EQ(page.List().SizeOfView, 9);
    EXPECT_EQ(page.Content().SizeOfView, 9);
    EXPECT_EQ(Items(page.Content()), (Names{L"i2"}));
    EXPECT_EQ(page.Content().Delay, 102);
    EXPECT_EQ(page.SelectedEntry(), 2);

    Lists emptyLists;
    ActionLibrary empty(LibraryKind::Combo, emptyLists.list, emptyLists.content);
    empty.Open(ActionList{});
    EXPECT_EQ(empty.Content().ItemCount(), 0);
    EXPECT_EQ(empty.Content().SizeOfView, 6);
    EXPECT_EQ(empty.SelectedEntry(), -1);
}

TEST(ActionLibrary, ViewsFromOutsideAreBroughtBackIntoTheirLists) {
    struct Case {
        int entries;
        int sizeOfView;
        int viewStartAt;
        int cursorPos;
        int selected;  // expected selected index, -1 for an empty list
        int viewStartAfter;
    };
    const Case cases[] = {
        {12, 9, 3, 2, 5, 3},         // a good view stays as it was
        {12, 0, 3, 2, 5, 3},         // only the view size was wrong
        {12, -4, 20, -7, 11, 11},    // past the end: the last entry
        {12, 9, -5, 1, 0, 0},        // before the start: the first
        {12, 9, 2, 40, 11, 11},      // the cursor beyond the rows
        {12, 9, 2147483647, 5, 11, 11},
        {0, 9, 4, 3, -1, 0},         // an empty list: the top
    };
    for (const Case c : cases) {
        ActionList library = Library(c.entries, c.sizeOfView);
        library.ViewStartAt = c.viewStartAt;
        library.CursorPos = c.cursorPos;
        if (c.entries > 0) {
            ActionList child = library.ChildAt(0);
            child.ViewStartAt = -3;
            child.SizeOfView = 0;
            library.SetChildAtRow(-library.ViewStartAt, child);
        }
        Lists lists;
        ActionLibrary page(LibraryKind::Macro, lists.list, lists.content);
        page.Open(library);
        EXPECT_EQ(page.SelectedEntry(), c.selected) << c.viewStartAt << " " << c.cursorPos;
        EXPECT_EQ(page.List().ViewStartAt, c.viewStartAfter) << c.viewStartAt << " " << c.cursorPos;
        EXPECT_EQ(page.List().SizeOfView, 9);
        EXPECT_EQ(page.Content().SizeOfView, 9);
        EXPECT_GE(page.Content().ViewStartAt, 0);
    }
    // The window copied a library with a view past its end and loaded no content: making
    // the view good loads the entry it now selects.
    Lists lists;
    lists.list = Library(4, 9);
    lists.list.ViewStartAt = 30;
    ActionLibrary page(LibraryKind::Emulation, lists.list, lists.content);
    page.KeepViewsInRange();
    EXPECT_EQ(page.SelectedEntry(), 3);
    EXPECT_EQ(Items(page.Content()), (Names{L"i3"}));
    page.Content().AppendItem(L"edited");
    page.KeepViewsInRange();  // a good view: the content stays as edited
    EXPECT_EQ(Items(page.Content()), (Names{L"i3", L"edited"}));
}

TEST(ActionLibrary, ListRowClicksStoreThenSelectOrRename) {
    Lists pageLists;
    ActionLibrary page(LibraryKind::Macro, pageLists.list, pageLists.content);
    page.Open(Library(3));
    page.Content().AppendItem(L"edited");
    EXPECT_EQ(page.ClickListRow(3), RowClick::None);  // no entry: nothing stored either
    EXPECT_EQ(page.List().ChildAt(0).ItemCount(), 1);

    EXPECT_EQ(page.ClickListRow(2), RowClick::Selected);
    EXPECT_EQ(Items(page.List().ChildAt(0)), (Names{L"i0", L"edited"}));  // stored first
    EXPECT_EQ(Items(page.Content()), (Names{L"i2"}));

    page.Content().AppendItem(L"again");
    EXPECT_EQ(page.ClickListRow(2), RowClick::Again);  // the selected row: rename it
    EXPECT_EQ(Items(page.List().ChildAt(2)), (Names{L"i2", L"again"}));

    EXPECT_EQ(page.ClickContentRow(1), RowClick::Selected);
    EXPECT_EQ(page.Content().CursorPos, 1);
    EXPECT_EQ(page.ClickContentRow(1), RowClick::Again);
    EXPECT_EQ(page.ClickContentRow(2), RowClick::None);
}

TEST(ActionLibrary, NewEntryIsSelectedUnnamedUntilTheRenameCommits) {
    for (const qv::Language language : {qv::Language::English, qv::Language::Chinese}) {
        Lists pageLists;
        ActionLibrary page(LibraryKind::Macro, pageLists.list, pageLists.content);
        page.Open(Library(10));
        page.Content().AppendItem(L"picked");
        const auto offered = page.NewEntry(language);
        EXPECT_EQ(Items(page.List().ChildAt(0)), (Names{L"i0", L"picked"}));  // the entry left keeps it
        EXPECT_EQ(page.List().ItemCount(), 11);
        EXPECT_EQ(page.SelectedEntry(), 10);
        EXPECT_EQ(page.List().ViewStartAt, 2);  // scrolled so the new entry is the last row
        EXPECT_EQ(page.List().NameAt(10), L"");
        EXPECT_EQ(page.Content().ItemCount(), 0);
        ASSERT_TRUE(page.Renaming());
        ASSERT_TRUE(offered.has_value());
        EXPECT_TRUE(page.CommitRename(*offered));
        EXPECT_EQ(page.List().NameAt(10), *offered);
        EXPECT_FALSE(page.Renaming());
        EXPECT_FALSE(page.CommitRename(L"late"));  // nothing open any more
    }
}

TEST(ActionLibrary, RenameKeepsWhatIsTypedAndTheEntryItOpenedOn) {
    Lists pageLists;
    ActionLibrary page(LibraryKind::Combo, pageLists.list, pageLists.content);
    page.Open(Library(10, 6));
    page.List().SetCursor(1);
    page.LoadContent();
    page.BeginRename();
    page.ScrollListTo(8);  // the list scrolls under the open editor
    EXPECT_TRUE(page.CommitRename(L"e0"));  // a duplicate name is accepted
    EXPECT_EQ(page.List().NameAt(1), L"e0");
    EXPECT_EQ(page.List().NameAt(8), L"e8");

    page.BeginRename();
    EXPECT_TRUE(page.CommitRename(L""));
    EXPECT_EQ(page.List().NameAt(8), L"");
}

TEST(ActionLibrary, RemoveSelectsTheEntryNowUnderTheCursor) {
    Lists pageLists;
    ActionLibrary page(LibraryKind::Emulation, pageLists.list, pageLists.content);
    page.Open(Library(3));
    page.ClickListRow(2);
    ASSERT_TRUE(page.RemoveEntry());  // the last of three
    EXPECT_EQ(page.List().Names(), (Names{L"e0", L"e1"}));
    EXPECT_EQ(page.SelectedEntry(), 1);
    EXPECT_EQ(Items(page.Content()), (Names{L"i1"}));

    ASSERT_TRUE(page.RemoveEntry());
    ASSERT_TRUE(page.RemoveEntry());
    EXPECT_EQ(page.Content().ItemCount(), 0);  // the last entry gone: empty content
    EXPECT_FALSE(page.RemoveEntry());
}

TEST(ActionLibrary, ThumbDraggingStoresAndSelectsTheEntryAtThePosition) {
    Lists pageLists;
    ActionLibrary page(LibraryKind::Macro, pageLists.list, pageLists.content);
    page.Open(Library(20));
    page.Content().AppendItem(L"edited");
    ScrollState bar = page.ListScroll();
    bar.pos = NextScrollPosition(bar, 5, 14);
    page.ScrollListTo(bar.pos);
    EXPECT_EQ(Items(page.List().ChildAt(0)), (Names{L"i0", L"edited"}));
    EXPECT_EQ(page.SelectedEntry(), 14);
    EXPECT_EQ(page.List().ViewStartAt, 14);
    EXPECT_EQ(Items(page.Content()), (Names{L"i14"}));
    // Back up into the rows shown: the view stays, the cursor moves.
    page.ScrollListTo(NextScrollPosition(bar, 1, 0));
    EXPECT_EQ(page.SelectedEntry(), 15);
    EXPECT_EQ(page.List().ViewStartAt, 14);
}

}  // namespace
