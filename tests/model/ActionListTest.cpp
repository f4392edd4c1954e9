/*
 * Exercises ActionList, a list of named items in which each item owns a child ActionList, shown
 * through a window of SizeOfView rows starting at index ViewStartAt, with CursorPos as a row
 * inside that window. Row-based calls add ViewStartAt to the row to find the index, and the tests
 * check what happens when that sum is negative, past the end or beyond int. Editing calls keep the
 * view and cursor inside the list, copies are deep and bounded in depth, and a macro can switch
 * between explicit delay items and one automatic interval.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/model/ActionList.h"

namespace {

// Builds a list by appending each name in turn; the view size is set first, so each appended
// item's child can take it (9 unless given).
ActionList ListOf(std::initializer_list<const wchar_t*> names, int sizeOfView = 9) {
    ActionList list;
    list.SizeOfView = sizeOfView;
    for (const auto* name : names) list.AppendItem(name);
    return list;
}

std::vector<std::wstring> NamesOf(const ActionList& list) { return list.Names(); }

// Counts levels recursively: an empty list is depth 1, and each level of children adds one to the
// deepest child found.
int DepthOf(const ActionList& list) {
    int deepest = 0;
    for (int i = 0; i < list.ItemCount(); ++i) deepest = std::max(deepest, DepthOf(list.ChildAt(i)));
    return 1 + deepest;
}

// A fresh list has no items and no view, plays once, uses recorded delays rather than an automatic
// interval, and has 30 as its delay.
TEST(ActionList, ConstructionGivesTheDefaults) {
    const ActionList list;
    EXPECT_EQ(list.SizeOfView, 0);
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 0);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.Cycles, 1);
    EXPECT_FALSE(list.IsAutoInterval);
    EXPECT_EQ(list.Delay, 30);
    EXPECT_EQ(list.PlayMode, 0);
}

// Both kAppendRow and a row far past the end append. With a view of nine rows, the tenth item
// scrolls the view start to 1 and puts the cursor on row 8, which is index 9.
TEST(ActionList, AppendKeepsTheNewItemInTheLastRowWithTheCursorOnIt) {
    ActionList list;
    list.SizeOfView = 9;
    list.SetNameOrAppend(kAppendRow, L"1");
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 0);
    for (int i = 2; i <= 10; ++i) list.SetNameOrAppend(20000, std::to_wstring(i));
    EXPECT_EQ(list.ItemCount(), 10);
    EXPECT_EQ(list.ViewStartAt, 1);
    EXPECT_EQ(list.CursorPos, 8);
    EXPECT_EQ(list.NameAtRow(list.CursorPos), L"10");
    EXPECT_EQ(list.ChildAtRow(list.CursorPos).SizeOfView, 9);  // new children take the view size
    EXPECT_EQ(list.ChildAtRow(list.CursorPos).ItemCount(), 0);
}

// Row r names index ViewStartAt + r: with the view at 5, row 0 is "f", row 3 would be index 8 and
// row -6 would be index -1, and neither exists among the eight items.
TEST(ActionList, RowsAreRelativeToTheFirstVisibleRow) {
    ActionList list = ListOf({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"});
    list.ViewStartAt = 5;
    EXPECT_EQ(list.NameAtRow(0), L"f");
    EXPECT_EQ(list.NameAtRow(3), L"");   // index 8 does not exist
    EXPECT_EQ(list.NameAtRow(-6), L"");  // nor does -1
    list.SetNameOrAppend(1, L"G");       // renames index 6 in place
    EXPECT_EQ(list.NameAt(6), L"G");
    EXPECT_EQ(list.ItemCount(), 8);
    // Row 7 is index 12, past the end; instead of an item's child it yields an empty list that
    // still carries this list's view size.
    EXPECT_EQ(list.ChildAtRow(7).SizeOfView, 9);  // outside: an empty list of this view size
}

// Each case puts the sum of view start and row outside int range or outside the list. Reads must
// name nothing, child setting must do nothing, and insertion and renaming must append.
TEST(ActionList, RowSumsBeyondIntNameNoItem) {
    // View fields can come from outside; ViewStartAt + row must not wrap round onto an item
    // (INT_MIN + INT_MIN + 1 wraps to 1).
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int viewStart, row;
    };
    // Two sums overflow upward and two downward, and 1 plus the maximum overflows upward as well.
    const Case cases[] = {{kMax, kMax}, {kMax, 1}, {kMin, kMin + 1}, {kMin, -1}, {1, kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewStart) + " + " + std::to_string(c.row));
        ActionList list = ListOf({L"a", L"b", L"c"});
        list.ViewStartAt = c.viewStart;
        EXPECT_EQ(list.NameAtRow(c.row), L"");
        EXPECT_EQ(list.ChildAtRow(c.row).ItemCount(), 0);
        list.SetChildAtRow(c.row, ListOf({L"x"}));
        list.InsertAtRow(c.row, L"d");  // no item there: appends
        list.SetNameOrAppend(c.row, L"e");
        // In every case the child set at that row went nowhere and "d" and "e" were added at the
        // end, so no item was touched.
        EXPECT_EQ(list.Names(), (std::vector<std::wstring>{L"a", L"b", L"c", L"d", L"e"}));
        for (int i = 0; i < list.ItemCount(); ++i) EXPECT_EQ(list.ChildAt(i).ItemCount(), 0);
        list.ViewStartAt = c.viewStart;
        list.DeleteAtRow(c.row);  // before the start: nothing; past the end: the last item
        // The sum is widened to long long to sort the cases: a negative sum, such as the minimum
        // plus -1, deletes nothing and leaves five items, while a positive one deletes the last
        // and leaves four.
        EXPECT_EQ(list.ItemCount(), static_cast<long long>(c.viewStart) + c.row < 0 ? 5 : 4);
        // Even with the largest view size, moving the cursor to index 2 must land the view start
        // and cursor on "c" without overflow in the window arithmetic.
        list.SizeOfView = kMax;
        list.SetCursor(2);
        EXPECT_EQ(list.NameAt(list.ViewStartAt + list.CursorPos), L"c");
    }
}

// Row 0 with the view at 1 inserts at index 1, pushing "b" down without moving the view or cursor,
// and the new child takes the view size 6.
TEST(ActionList, InsertInsideKeepsTheViewAndPastTheEndAppends) {
    ActionList list = ListOf({L"a", L"b", L"c"}, 6);
    list.ViewStartAt = 1;
    list.CursorPos = 1;
    list.InsertAtRow(0, L"x");
    EXPECT_EQ(NamesOf(list), (std::vector<std::wstring>{L"a", L"x", L"b", L"c"}));
    EXPECT_EQ(list.ViewStartAt, 1);
    EXPECT_EQ(list.CursorPos, 1);
    EXPECT_EQ(list.ChildAt(1).SizeOfView, 6);
    // Row 50 is past the end, so "z" is appended at index 4 and the cursor follows it.
    list.InsertAtRow(50, L"z");
    EXPECT_EQ(list.NameAt(4), L"z");
    EXPECT_EQ(list.ViewStartAt + list.CursorPos, 4);
}

TEST(ActionList, DeleteAtRow) {
    ActionList list = ListOf({L"a", L"b", L"c"});
    // Past the end counts as the last item, so "c" is removed.
    list.DeleteAtRow(50);  // past the end: the last item goes
    EXPECT_EQ(NamesOf(list), (std::vector<std::wstring>{L"a", L"b"}));

    ActionList single = ListOf({L"only"});
    single.ViewStartAt = 0;
    single.CursorPos = 0;
    single.DeleteAtRow(0);
    EXPECT_EQ(single.ItemCount(), 0);
    EXPECT_EQ(single.ViewStartAt, 0);
    EXPECT_EQ(single.CursorPos, 0);
    single.DeleteAtRow(0);  // empty: nothing happens
    EXPECT_EQ(single.ItemCount(), 0);

    // Deleting the last visible item pulls the cursor back inside the list.
    ActionList scrolled;
    scrolled.SizeOfView = 9;
    for (int i = 0; i < 10; ++i) scrolled.SetNameOrAppend(kAppendRow, std::to_wstring(i));
    ASSERT_EQ(scrolled.ViewStartAt, 1);
    ASSERT_EQ(scrolled.CursorPos, 8);
    // Row 8 with the view at 1 is index 9, the last item; afterwards the cursor moves up to row 7,
    // which is index 8.
    scrolled.DeleteAtRow(8);
    EXPECT_EQ(scrolled.ItemCount(), 9);
    EXPECT_EQ(scrolled.ViewStartAt, 1);
    EXPECT_EQ(scrolled.CursorPos, 7);
    EXPECT_EQ(scrolled.NameAtRow(scrolled.CursorPos), L"8");

    // A row before the start names no item: nothing is removed.
    ActionList before = ListOf({L"a", L"b"});
    before.ViewStartAt = 1;
    // The view start plus -2 is index -1, before the start.
    before.DeleteAtRow(-2);
    EXPECT_EQ(NamesOf(before), (std::vector<std::wstring>{L"a", L"b"}));

    // The view start never stays past the end.
    ActionList past = ListOf({L"a", L"b"});
    past.ViewStartAt = 1;
    // Deleting row 0 at view start 1 removes "b"; one item is left, so the view start is brought
    // back to 0.
    past.DeleteAtRow(0);
    EXPECT_EQ(past.ViewStartAt, 0);
    EXPECT_EQ(past.CursorPos, 0);
}

// The target index is clamped to the list and the view scrolls only if the result lies outside the
// window, making it the first row. Per the table, the return is the cursor row when no scroll
// happened (99 on five items gives row 2) and the index when the view scrolled (10 gives 10).
TEST(ActionList, SetCursorClampsAndScrolls) {
    struct Case {
        int items, sizeOfView, viewStartAt, index;
        int returned, expectedViewStart, expectedCursor;
    };
    const Case cases[] = {
        {5, 6, 2, -4, 0, 0, 0},   // clamped to 0, not visible: scrolls to the top
        {5, 6, 2, 3, 1, 2, 1},    // visible: cursor row only
        {5, 6, 2, 99, 2, 2, 2},   // clamped to the last item, visible
        {20, 6, 0, 10, 10, 10, 0},  // below the view: becomes the first row
        {20, 6, 10, 15, 5, 10, 5},  // last visible row
        {20, 6, 10, 16, 16, 16, 0},
    };
    for (const auto& c : cases) {
        ActionList list;
        list.SizeOfView = c.sizeOfView;
        list.GrowTo(c.items);
        list.ViewStartAt = c.viewStartAt;
        EXPECT_EQ(list.SetCursor(c.index), c.returned) << c.index;
        EXPECT_EQ(list.ViewStartAt, c.expectedViewStart) << c.index;
        EXPECT_EQ(list.CursorPos, c.expectedCursor) << c.index;
    }
}

// An empty list has no index to clamp to, so the call returns -1 and leaves the view at the top,
// ready for a first append that lands on row 0.
TEST(ActionList, SetCursorOnAnEmptyListKeepsTheViewInside) {
    ActionList list;
    list.SizeOfView = 9;
    EXPECT_EQ(list.SetCursor(3), -1);
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 0);
    list.SetNameOrAppend(kAppendRow, L"a");
    EXPECT_EQ(list.NameAtRow(list.CursorPos), L"a");
}

// Clear empties the list and restores the view, cursor and playback defaults, keeping only the
// view size.
TEST(ActionList, ClearKeepsOnlyTheViewSize) {
    ActionList list = ListOf({L"a", L"b"}, 6);
    list.ViewStartAt = 1;
    list.CursorPos = 1;
    list.Cycles = 9;
    list.Delay = 400;
    list.IsAutoInterval = true;
    list.PlayMode = 2;
    list.Clear();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.SizeOfView, 6);
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 0);
    EXPECT_EQ(list.Cycles, 1);
    EXPECT_EQ(list.Delay, 30);
    EXPECT_FALSE(list.IsAutoInterval);
    EXPECT_EQ(list.PlayMode, 0);
}

// Assign also takes the source's view size (9 replaces 3), view start and play mode, and copies
// children so a later edit to the library leaves the copy alone.
TEST(ActionList, AssignIsADeepIndependentCopy) {
    ActionList library = ListOf({L"Macro 1", L"Macro 2"});
    library.MutableChildAt(0)->AppendItem(L"A Down");
    library.MutableChildAt(0)->Delay = 77;
    library.ViewStartAt = 1;
    library.PlayMode = 1;

    ActionList copy = ListOf({L"old"}, 3);
    copy.Assign(library);
    EXPECT_EQ(NamesOf(copy), NamesOf(library));
    EXPECT_EQ(copy.SizeOfView, 9);
    EXPECT_EQ(copy.ViewStartAt, 1);
    EXPECT_EQ(copy.PlayMode, 1);
    EXPECT_EQ(copy.ChildAt(0).NameAt(0), L"A Down");
    EXPECT_EQ(copy.ChildAt(0).Delay, 77);

    library.MutableChildAt(0)->SetNameAt(0, L"B Down");
    EXPECT_EQ(copy.ChildAt(0).NameAt(0), L"A Down");

    // From itself and from its own child.
    copy.Assign(copy);
    EXPECT_EQ(copy.ItemCount(), 2);
    copy.Assign(copy.ChildAt(0));
    EXPECT_EQ(NamesOf(copy), std::vector<std::wstring>{L"A Down"});
    EXPECT_EQ(copy.Delay, 77);
}

// With the view at 1, row 0 is index 1 and row 1 is index 2, which does not exist; rows outside
// the list, negative indexes and MutableChildAt past the end all change nothing.
TEST(ActionList, ChildrenAreSetOnlyInsideTheList) {
    ActionList library = ListOf({L"a", L"b"});
    library.ViewStartAt = 1;
    const ActionList content = ListOf({L"LCTRL", L"C"}, 6);
    library.SetChildAtRow(0, content);  // index 1
    EXPECT_EQ(NamesOf(library.ChildAt(1)), NamesOf(content));
    EXPECT_EQ(library.ChildAt(0).ItemCount(), 0);
    library.SetChildAtRow(1, content);  // index 2: nothing
    library.SetChildAtRow(-5, content);
    EXPECT_EQ(library.ItemCount(), 2);
    EXPECT_EQ(library.ChildAt(0).ItemCount(), 0);
    EXPECT_EQ(library.MutableChildAt(2), nullptr);
    EXPECT_FALSE(library.SetNameAt(-1, L"x"));
}

// Only a whole, case-matching name counts, and with a duplicate the first index (1, not 2) is
// returned.
TEST(ActionList, FindNameIsExactAndCaseSensitive) {
    const ActionList list = ListOf({L"New Macro 1", L"New Macro 2", L"New Macro 2"});
    EXPECT_EQ(list.FindName(L"New Macro 2"), 1);
    EXPECT_EQ(list.FindName(L"new macro 2"), -1);
    EXPECT_EQ(list.FindName(L"New Macro"), -1);
}

// Content equality compares item names, cycles, delay, automatic interval and play mode, and
// ignores the view fields, the view size and the items' children.
TEST(ActionList, SameContentComparesItemsAndPlaybackOnly) {
    ActionList a = ListOf({L"A Down", L"<30 ms>", L"A UP"});
    ActionList b = ListOf({L"A Down", L"<30 ms>", L"A UP"}, 6);
    b.ViewStartAt = 2;
    b.CursorPos = 1;
    b.MutableChildAt(0)->AppendItem(L"ignored");
    EXPECT_TRUE(ActionList::SameContent(a, b));

    const auto differs = [&](auto change) {
        ActionList c = a;
        change(c);
        return !ActionList::SameContent(a, c);
    };
    EXPECT_TRUE(differs([](ActionList& c) { c.Cycles = 2; }));
    EXPECT_TRUE(differs([](ActionList& c) { c.Delay = 31; }));
    EXPECT_TRUE(differs([](ActionList& c) { c.IsAutoInterval = true; }));
    EXPECT_TRUE(differs([](ActionList& c) { c.PlayMode = 1; }));
    EXPECT_TRUE(differs([](ActionList& c) { c.SetNameAt(2, L"a UP"); }));
    EXPECT_TRUE(differs([](ActionList& c) { c.DeleteAtRow(2); }));
}

// The wanted content equals the child of "Combo 0", so that item is selected without adding one.
// New content is appended under the name "default" and selected as index 8.
TEST(ActionList, SelectOrAddFindsTheMatchingItemOrAddsOne) {
    ActionList library;
    library.SizeOfView = 6;
    for (int i = 0; i < 8; ++i) {
        library.SetNameOrAppend(kAppendRow, L"Combo " + std::to_wstring(i));
        library.SetChildAtRow(library.CursorPos, ListOf({L"LCTRL", std::to_wstring(i).c_str()}, 6));
    }
    ActionList wanted = ListOf({L"LCTRL", L"0"}, 6);
    ActionList::SelectOrAdd(library, wanted);
    EXPECT_EQ(library.ItemCount(), 8);
    EXPECT_EQ(library.ViewStartAt + library.CursorPos, 0);

    const ActionList fresh = ListOf({L"LALT", L"TAB"}, 6);
    ActionList::SelectOrAdd(library, fresh);
    EXPECT_EQ(library.ItemCount(), 9);
    const int selected = library.ViewStartAt + library.CursorPos;
    EXPECT_EQ(selected, 8);
    EXPECT_EQ(library.NameAt(selected), L"default");
    EXPECT_TRUE(ActionList::SameContent(library.ChildAt(selected), fresh));
    EXPECT_EQ(library.FindName(L"default"), 8);
}

// Switching to the automatic interval drops every delay item and keeps the key items in order,
// along with cycles, delay, play mode and view size.
TEST(ActionList, AutoDelayKeepsTheKeyItems) {
    ActionList macro = ListOf({L"K1 Down", L"<1 ms>", L"K2 Down", L"<2 ms>"});
    macro.Cycles = 3;
    macro.Delay = 40;
    macro.PlayMode = 2;
    macro.ConvertToAutoInterval();
    EXPECT_EQ(NamesOf(macro), (std::vector<std::wstring>{L"K1 Down", L"K2 Down"}));
    EXPECT_TRUE(macro.IsAutoInterval);
    EXPECT_EQ(macro.Cycles, 3);
    EXPECT_EQ(macro.Delay, 40);
    EXPECT_EQ(macro.PlayMode, 2);
    EXPECT_EQ(macro.SizeOfView, 9);
    // Already in that mode: a second click loses nothing.
    macro.ConvertToAutoInterval();
    EXPECT_EQ(NamesOf(macro), (std::vector<std::wstring>{L"K1 Down", L"K2 Down"}));
}

// Only delay items are dropped; the two left-click items in a row and the key down and up pairs
// all stay.
TEST(ActionList, AutoDelayOnAListThatDoesNotAlternateKeepsEveryKey) {
    ActionList macro = ListOf({L"Mouse Key Left", L"<0 ms>", L"Mouse Key Left", L"A Down", L"<5 ms>", L"A UP"});
    macro.ConvertToAutoInterval();
    EXPECT_EQ(NamesOf(macro),
              (std::vector<std::wstring>{L"Mouse Key Left", L"Mouse Key Left", L"A Down", L"A UP"}));
}

// Switching back inserts one delay item of the list's Delay between each pair of neighbours, none
// after the last: two items become three. A second call adds nothing because the flag is already
// clear.
TEST(ActionList, RecordDelayPutsTheIntervalBetweenItems) {
    ActionList macro = ListOf({L"K1", L"K2"});
    macro.IsAutoInterval = true;
    macro.Delay = 30;
    macro.ConvertToRecordedDelays();
    EXPECT_EQ(NamesOf(macro), (std::vector<std::wstring>{L"K1", L"<30 ms>", L"K2"}));
    EXPECT_FALSE(macro.IsAutoInterval);
    // Already in that mode: no further delay items.
    macro.ConvertToRecordedDelays();
    EXPECT_EQ(macro.ItemCount(), 3);
    // And back again.
    macro.ConvertToAutoInterval();
    EXPECT_EQ(NamesOf(macro), (std::vector<std::wstring>{L"K1", L"K2"}));

    // An empty list has no neighbours to separate, so only the flag changes.
    ActionList empty;
    empty.IsAutoInterval = true;
    empty.ConvertToRecordedDelays();
    EXPECT_EQ(empty.ItemCount(), 0);
    EXPECT_FALSE(empty.IsAutoInterval);
}

// A delay item is exactly "<", one or more digits, one space, lowercase "ms" and ">", with nothing
// before or after; leading zeros are allowed and signs are not.
TEST(ActionList, ItemTextGrammar) {
    EXPECT_EQ(MakeDelayItem(0), L"<0 ms>");
    EXPECT_EQ(MakeDelayItem(50), L"<50 ms>");
    for (int ms : {0, 7, 50, 65535}) EXPECT_TRUE(IsDelayItem(MakeDelayItem(ms))) << ms;
    // Only the whole form is a delay; the ISO key's items begin with "<" too.
    struct Case {
        const wchar_t* text;
        bool delay;
    };
    const Case cases[] = {
        {L"<50 ms>", true},   {L"<007 ms>", true}, {L"<>|", false},     {L"<>| Down", false},
        {L"<>| UP", false},   {L"A Down", false},  {L"", false},        {L"<", false},
        {L"<ms>", false},     {L"< ms>", false},   {L"< 5 ms>", false}, {L"<-5 ms>", false},
        {L"<5ms>", false},    {L"<5 ms", false},   {L"<5 ms>x", false}, {L"x<5 ms>", false},
        {L"<5x ms>", false},  {L"<5 MS>", false},
    };
    // The failure message streams the text's length.
    for (const auto& c : cases) EXPECT_EQ(IsDelayItem(c.text), c.delay) << std::wstring(c.text).size();
}

// Items of the ISO key begin with "<" but fail the delay grammar, so they survive while the four
// real delays are dropped.
TEST(ActionList, AutoDelayKeepsTheIsoKeyOfARecording) {
    ActionList macro = ListOf({L"<>| Down", L"<30 ms>", L"<>| UP", L"<12 ms>", L"A Down", L"<8 ms>", L"A UP", L"<50 ms>"});
    macro.ConvertToAutoInterval();
    EXPECT_EQ(NamesOf(macro), (std::vector<std::wstring>{L"<>| Down", L"<>| UP", L"A Down", L"A UP"}));
}

// GrowTo only lengthens the list, filling it with unnamed items whose children take the view size.
// A target above kMaxListItems is refused and leaves the count as it was.
TEST(ActionList, GrowthAndNestingAreBounded) {
    ActionList list;
    list.SizeOfView = 9;
    EXPECT_TRUE(list.GrowTo(3));
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.NameAt(2), L"");
    EXPECT_EQ(list.ChildAt(2).SizeOfView, 9);
    EXPECT_TRUE(list.GrowTo(1));  // never shrinks
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_FALSE(list.GrowTo(kMaxListItems + 1));
    EXPECT_EQ(list.ItemCount(), 3);

    // A chain far deeper than any real list is cut when copied.
    ActionList chain;
    ActionList* level = &chain;
    for (int i = 0; i < 3 * kMaxListDepth; ++i) {
        level->AppendItem(L"x");
        level = level->MutableChildAt(0);
    }
    // Three times the limit of appended levels, plus the empty innermost list, gives the depth.
    // Both copy construction and Assign must cut the copy to kMaxListDepth levels.
    EXPECT_EQ(DepthOf(chain), 3 * kMaxListDepth + 1);
    const ActionList copy = chain;
    EXPECT_EQ(DepthOf(copy), kMaxListDepth);
    ActionList assigned;
    assigned.Assign(chain);
    EXPECT_EQ(DepthOf(assigned), kMaxListDepth);
}

}  // namespace
