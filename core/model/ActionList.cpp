// The list record behind combos, macros, emulations and their libraries.
#include "core/model/ActionList.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

int ToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ViewStartAt + row in 64 bits, so view fields read from outside cannot overflow; a sum
// outside int names no item and maps to -1 (or past the end when it is too large).
int Absolute(int viewStart, int row) {
    const long long index = static_cast<long long>(viewStart) + row;
    if (index < 0) return -1;
    return index > kMaxListItems ? kMaxListItems : static_cast<int>(index);
}

// A delay item is these around its decimal milliseconds.
constexpr std::wstring_view kDelayOpen = L"<";
constexpr std::wstring_view kDelayClose = L" ms>";

const std::wstring kEmptyName;
const ActionList kEmptyList;

}  // namespace

std::wstring MakeDelayItem(int milliseconds) {
    // A pause cannot be negative; "<-1 ms>" would not even read as a delay.
    return std::wstring(kDelayOpen) + std::to_wstring(std::max(milliseconds, 0)) + std::wstring(kDelayClose);
}

bool IsDelayItem(std::wstring_view text) {
    if (!text.starts_with(kDelayOpen) || !text.ends_with(kDelayClose)) return false;
    const std::wstring_view digits = text.substr(kDelayOpen.size(), text.size() - kDelayOpen.size() - kDelayClose.size());
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

ActionList::ActionList(const ActionList& other) { CopyFrom(other, kMaxListDepth); }

ActionList& ActionList::operator=(const ActionList& other) {
    if (this != &other) Assign(other);
    return *this;
}

void ActionList::CopyFrom(const ActionList& source, int depthLeft) {
    SizeOfView = source.SizeOfView;
    ViewStartAt = source.ViewStartAt;
    CursorPos = source.CursorPos;
    Cycles = source.Cycles;
    IsAutoInterval = source.IsAutoInterval;
    Delay = source.Delay;
    PlayMode = source.PlayMode;
    // The deepest level allowed keeps its settings but no items (each item brings a level).
    if (depthLeft <= 1) {
        names_.clear();
        children_.clear();
        return;
    }
    // Copy into locals first, so assigning a list from one of its own children is safe.
    std::vector<std::wstring> names = source.names_;
    std::vector<ActionList> children(source.children_.size());
    for (std::size_t i = 0; i < children.size(); ++i) children[i].CopyFrom(source.children_[i], depthLeft - 1);
    names_ = std::move(names);
    children_ = std::move(children);
}

void ActionList::Clear() {
    names_.clear();
    children_.clear();
    ViewStartAt = 0;
    CursorPos = 0;
    Cycles = 1;
    Delay = kDefaultStepDelay;
    IsAutoInterval = false;
    PlayMode = 0;
}

void ActionList::Assign(const ActionList& source) {
    if (this == &source) return;
    CopyFrom(source, kMaxListDepth);
}

bool ActionList::HasKeyItem() const {
    return std::any_of(names_.begin(), names_.end(), [](const std::wstring& name) { return !IsDelayItem(name); });
}

std::wstring ActionList::NameAtRow(int row) const { return NameAt(Absolute(ViewStartAt, row)); }

ActionList ActionList::ChildAtRow(int row) const {
    const int index = Absolute(ViewStartAt, row);
    if (index < 0 || index >= ItemCount()) return NewChild();
    return children_[At(index)];
}

void ActionList::SetChildAtRow(int row, const ActionList& list) {
    const int index = Absolute(ViewStartAt, row);
    if (index < 0 || index >= ItemCount()) return;
    children_[At(index)].CopyFrom(list, kMaxListDepth - 1);
}

ActionList ActionList::NewChild() const {
    ActionList child;
    child.SizeOfView = SizeOfView;
    return child;
}

void ActionList::AppendAndShow(const std::wstring& name) {
    if (ItemCount() >= kMaxListItems) return;
    names_.push_back(name);
    children_.push_back(NewChild());
    // In 64 bits: view fields from outside may sit anywhere in int.
    const long long visibleToEnd = static_cast<long long>(ItemCount()) - ViewStartAt;
    const long long beyondView = visibleToEnd - SizeOfView;
    if (beyondView > 0) {
        ViewStartAt = ToInt(ViewStartAt + beyondView);
        CursorPos = ToInt(static_cast<long long>(SizeOfView) - 1);
    } else {
        CursorPos = ToInt(visibleToEnd - 1);
    }
}

void ActionList::SetNameOrAppend(int row, const std::wstring& name) {
    const int index = Absolute(ViewStartAt, row);
    if (index >= 0 && index < ItemCount())
        names_[At(index)] = name;
    else
        AppendAndShow(name);
}

void ActionList::InsertAtRow(int row, const std::wstring& name) {
    const int index = Absolute(ViewStartAt, row);
    if (index >= 0 && index < ItemCount()) {
        if (ItemCount() >= kMaxListItems) return;
        names_.insert(names_.begin() + index, name);
        children_.insert(children_.begin() + index, NewChild());
    } else {
        AppendAndShow(name);
    }
}

void ActionList::DeleteAtRow(int row) {
    if (names_.empty()) return;
    // A row before the start of the list names no item: nothing is removed rather than
    // some other item.
    const long long wanted = static_cast<long long>(ViewStartAt) + row;
    if (wanted < 0) return;
    const int index = static_cast<int>(std::min<long long>(wanted, ItemCount() - 1));
    names_.erase(names_.begin() + index);
    children_.erase(children_.begin() + index);
    if (names_.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return;
    }
    if (ViewStartAt >= ItemCount()) ViewStartAt = ItemCount() - 1;
    if (ViewStartAt < 0) ViewStartAt = 0;
    if (CursorPos >= ItemCount() - ViewStartAt) CursorPos = ItemCount() - ViewStartAt - 1;
}

int ActionList::SetCursor(int index) {
    // An empty list has no row to put the cursor on; the view stays at the top instead of
    // scrolling to index -1.
    if (names_.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return -1;
    }
    if (index < 0) index = 0;
    if (index >= ItemCount()) index = ItemCount() - 1;
    if (index >= ViewStartAt && static_cast<long long>(index) < static_cast<long long>(ViewStartAt) + SizeOfView) {
        CursorPos = index - ViewStartAt;
        return CursorPos;
    }
    ViewStartAt = index;
    CursorPos = 0;
    return index;
}

int ActionList::FindName(std::wstring_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

bool ActionList::SameContent(const ActionList& a, const ActionList& b) {
    return a.names_ == b.names_ && a.Cycles == b.Cycles && a.IsAutoInterval == b.IsAutoInterval &&
           a.Delay == b.Delay && a.PlayMode == b.PlayMode;
}

void ActionList::SelectOrAdd(ActionList& library, const ActionList& content) {
    for (std::size_t i = 0; i < library.children_.size(); ++i) {
        if (SameContent(library.children_[i], content)) {
            library.SetCursor(static_cast<int>(i));
            return;
        }
    }
    library.SetNameOrAppend(kAppendRow, L"default");
    library.SetChildAtRow(library.CursorPos, content);
}

void ActionList::ConvertToAutoInterval() {
    if (IsAutoInterval) return;
    ActionList converted;
    converted.SizeOfView = SizeOfView;
    converted.Cycles = Cycles;
    converted.Delay = Delay;
    converted.PlayMode = PlayMode;
    // The key items; in a recorded macro these are the even positions, and a list that
    // does not alternate keeps every key instead of losing some.
    for (const auto& name : names_)
        if (!IsDelayItem(name)) converted.AppendAndShow(name);
    converted.IsAutoInterval = true;
    *this = std::move(converted);
}

void ActionList::ConvertToRecordedDelays() {
    if (!IsAutoInterval) return;
    ActionList converted;
    converted.SizeOfView = SizeOfView;
    converted.Cycles = Cycles;
    converted.Delay = Delay;
    converted.PlayMode = PlayMode;
    const std::wstring delay = MakeDelayItem(Delay);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (i > 0) converted.AppendAndShow(delay);
        converted.AppendAndShow(names_[i]);
    }
    converted.IsAutoInterval = false;
    *this = std::move(converted);
}

const std::wstring& ActionList::NameAt(int index) const {
    return index >= 0 && index < ItemCount() ? names_[At(index)] : kEmptyName;
}

const ActionList& ActionList::ChildAt(int index) const {
    return index >= 0 && index < ItemCount() ? children_[At(index)] : kEmptyList;
}

ActionList* ActionList::MutableChildAt(int index) {
    return index >= 0 && index < ItemCount() ? &children_[At(index)] : nullptr;
}

bool ActionList::SetNameAt(int index, const std::wstring& name) {
    if (index < 0 || index >= ItemCount()) return false;
    names_[At(index)] = name;
    return true;
}

bool ActionList::AppendItem(const std::wstring& name) {
    if (ItemCount() >= kMaxListItems) return false;
    names_.push_back(name);
    children_.push_back(NewChild());
    return true;
}

bool ActionList::GrowTo(int count) {
    if (count > kMaxListItems) return false;
    if (count <= ItemCount()) return true;
    // All at once: a gap of thousands of items would otherwise move every list already made
    // each time the storage grows. New items are what NewChild makes: empty, this SizeOfView.
    const std::size_t from = names_.size();
    names_.resize(static_cast<std::size_t>(count));
    children_.resize(static_cast<std::size_t>(count));
    for (std::size_t i = from; i < children_.size(); ++i) children_[i].SizeOfView = SizeOfView;
    return true;
}
