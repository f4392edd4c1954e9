#pragma once
// One library page of the key settings window without the window: the library's working
// list of named entries, the content of the selected entry, and what the page's rows,
// buttons, scroll bars and rename editor do to them. Combos, macros and emulations share it.
#include <optional>
#include <string>
#include <string_view>

#include "core/language/Language.h"
#include "core/model/ActionList.h"

namespace qv::keys {

enum class LibraryKind { Combo, Macro, Emulation };

// Rows a page shows of its list and content: 6 combos, 9 macros and emulations.
int LibraryPageSize(LibraryKind kind);

// The default name of a new entry in the language, "%d" filled with n.
std::wstring DefaultEntryName(LibraryKind kind, Language language, int n);
// The first default name (n = 1, 2, ...) the list has no entry of, compared exactly.
std::optional<std::wstring> FirstFreeEntryName(const ActionList& list, LibraryKind kind, Language language);

// A scroll bar's state as numbers and the position a scroll request moves it to, kept
// within min .. max - page + 1. Requests use the platform's codes (0 line up, 1 line down,
// 2 page up, 3 page down, 5 thumb tracking with trackPos); others leave it where it is.
struct ScrollState {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
};
int NextScrollPosition(const ScrollState& state, int request, int trackPos);
// The range maximum a list of count rows gets: count + page - 1.
inline int ScrollMaxFor(int count, int page) { return count + page - 1; }

enum class RowClick {
    None,      // no entry or item under the row: nothing to do, no repaint
    Selected,  // the row became the selected one
    Again,     // the row was already selected (list rows: rename it)
};

// Works on a library list and a content list owned by the window, so every page and the
// window's OK see the same lists.
class ActionLibrary {
public:
    ActionLibrary(LibraryKind kind, ActionList& list, ActionList& content);
    ActionLibrary(const ActionLibrary&) = delete;
    ActionLibrary& operator=(const ActionLibrary&) = delete;

    LibraryKind Kind() const { return kind_; }
    int PageSize() const { return LibraryPageSize(kind_); }
    const ActionList& List() const { return list_; }
    ActionList& List() { return list_; }
    const ActionList& Content() const { return content_; }
    ActionList& Content() { return content_; }


    // Copies a library in with this page's view size and loads its selected entry.
    void Open(const ActionList& library);
    // Gives both lists the page's view size and puts a view that came from outside (a
    // profile) back inside its list, keeping the selected index where it can; when the
    // selection had to move, the content of the entry now selected is loaded.
    void KeepViewsInRange();
    // Copies the content back into the selected entry, when there is one.
    void Store();
    // Replaces the content with a copy of the selected entry (an empty list when none).
    void LoadContent();
    // Absolute index of the selected entry; -1 when the cursor is on no entry.
    int SelectedEntry() const;

    // Click on list row `row`: stores, then selects the row, or reports that it was selected.
    RowClick ClickListRow(int row);
    // Click on content row `row`: selects the item under it.
    RowClick ClickContentRow(int row);

    // Stores, appends an unnamed entry, selects it and loads its empty content; the rename
    // of the new entry begins. Returns the name the editor should offer (nothing: keep its
    // text).
    std::optional<std::wstring> NewEntry(Language language);
    // Removes the selected entry and loads the one now selected. False on an empty list.
    bool RemoveEntry();

    // The rename editor works on the entry selected when it opened, wherever the list
    // scrolls meanwhile.
    void BeginRename();
    bool Renaming() const { return renaming_ >= 0; }
    // The name of the renamed entry as typed (empty and duplicate names are kept). False
    // when no rename was open or its entry is gone.
    bool CommitRename(const std::wstring& name);
    void CancelRename() { renaming_ = -1; }

    // The list scroll bar moved to `position`: stores, selects the entry at that index
    // and loads it.
    void ScrollListTo(int position);
    // The content scroll bar moved to `position`: the item at that index is selected.
    void ScrollContentTo(int position);

    ScrollState ListScroll() const { return {0, ScrollMaxFor(list_.ItemCount(), PageSize()), PageSize(), 0}; }
    ScrollState ContentScroll() const { return {0, ScrollMaxFor(content_.ItemCount(), PageSize()), PageSize(), 0}; }

private:
    LibraryKind kind_;
    ActionList& list_;
    ActionList& content_;
    int renaming_ = -1;  // absolute index of the entry being renamed
};

}  // namespace qv::keys
