#include "core/keyedit/ActionLibrary.h"

#include <algorithm>
#include <array>

#include "core/model/KeyCodes.h"

namespace qv::keys {

namespace {

// Indexed by LibraryKind.
constexpr std::array<Bilingual<const wchar_t*>, 3> kDefaultNames{{
    {L"组合键", L"New Combo "},
    {L"宏定义", L"New Macro "},
    {L"模拟击键", L"New Emu "},
}};

constexpr int kEnoughNames = 1000000;  // far beyond any list's length, so the search ends

// True when the view had to move.
bool KeepViewInRange(ActionList& list, int pageSize) {
    list.SizeOfView = pageSize;
    const int count = list.ItemCount();
    const long long selected = static_cast<long long>(list.ViewStartAt) + list.CursorPos;
    const bool viewFits = list.ViewStartAt >= 0 && list.CursorPos >= 0 && list.CursorPos < pageSize &&
                          (count == 0 ? selected == 0 : selected < count);
    if (viewFits) return false;
    list.ViewStartAt = 0;
    list.CursorPos = 0;
    list.SetCursor(static_cast<int>(std::clamp<long long>(selected, 0, std::max(count - 1, 0))));
    return true;
}

}  // namespace

int LibraryPageSize(LibraryKind kind) { return kind == LibraryKind::Combo ? 6 : 9; }

std::wstring DefaultEntryName(LibraryKind kind, Language language, int n) {
    return kDefaultNames[static_cast<std::size_t>(kind)].in(language) + std::to_wstring(n);
}

std::optional<std::wstring> FirstFreeEntryName(const ActionList& list, LibraryKind kind, Language language) {
    // A list of k entries blocks at most k names, so n = k + 1 is always free.
    for (int n = 1; n < kEnoughNames; ++n) {
        std::wstring name = DefaultEntryName(kind, language, n);
        if (list.FindName(name) < 0) return name;
    }
    return std::nullopt;
}

int NextScrollPosition(const ScrollState& state, int request, int trackPos) {
    int pos = state.pos;
    switch (request) {
    case 0: pos -= 1; break;
    case 1: pos += 1; break;
    case 2: pos -= state.page; break;
    case 3: pos += state.page; break;
    case 5: pos = trackPos; break;
    default: break;
    }
    const int last = state.max - state.page + 1;
    return std::max(state.min, std::min(pos, last));
}

ActionLibrary::ActionLibrary(LibraryKind kind, ActionList& list, ActionList& content)
    : kind_(kind), list_(list), content_(content) {}


void ActionLibrary::Open(const ActionList& library) {
    list_ = library;
    renaming_ = -1;
    KeepViewInRange(list_, PageSize());
    LoadContent();
}

void ActionLibrary::KeepViewsInRange() {
    // A selection that named no entry loaded no content: load the entry now selected.
    if (KeepViewInRange(list_, PageSize()))
        LoadContent();
    else
        KeepViewInRange(content_, PageSize());
}

int ActionLibrary::SelectedEntry() const {
    const int index = list_.ViewStartAt + list_.CursorPos;
    return index >= 0 && index < list_.ItemCount() ? index : -1;
}

void ActionLibrary::Store() { list_.SetChildAtRow(list_.CursorPos, content_); }

void ActionLibrary::LoadContent() {
    content_ = list_.ChildAtRow(list_.CursorPos);
    // A loaded entry may carry any view; the rows shown are the page's.
    KeepViewInRange(content_, PageSize());
}

RowClick ActionLibrary::ClickListRow(int row) {
    if (row < 0 || list_.ViewStartAt + row >= list_.ItemCount()) return RowClick::None;
    Store();
    if (row == list_.CursorPos) return RowClick::Again;
    list_.CursorPos = row;
    LoadContent();
    return RowClick::Selected;
}

RowClick ActionLibrary::ClickContentRow(int row) {
    if (row < 0 || content_.ViewStartAt + row >= content_.ItemCount()) return RowClick::None;
    if (row == content_.CursorPos) return RowClick::Again;
    content_.CursorPos = row;
    return RowClick::Selected;
}

std::optional<std::wstring> ActionLibrary::NewEntry(Language language) {
    // The entry left keeps what was made of it (a combo picked on the virtual keyboard is
    // not stored before this).
    Store();
    list_.SetNameOrAppend(kAppendRow, L"");
    LoadContent();
    BeginRename();
    return FirstFreeEntryName(list_, kind_, language);
}

bool ActionLibrary::RemoveEntry() {
    if (list_.ItemCount() == 0) return false;
    renaming_ = -1;
    list_.DeleteAtRow(list_.CursorPos);
    LoadContent();
    return true;
}

void ActionLibrary::BeginRename() { renaming_ = SelectedEntry(); }

bool ActionLibrary::CommitRename(const std::wstring& name) {
    const int index = renaming_;
    renaming_ = -1;
    return list_.SetNameAt(index, name);
}

void ActionLibrary::ScrollListTo(int position) {
    Store();
    list_.SetCursor(position);
    LoadContent();
}

void ActionLibrary::ScrollContentTo(int position) { content_.SetCursor(position); }

}  // namespace qv::keys
