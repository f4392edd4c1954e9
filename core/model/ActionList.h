#pragma once
// The one recursive list record behind combos, macros and emulations: a library (items
// are named entries whose child is the content), a content list (items are item texts,
// children present but empty) or a slot's KeyAction (a copy of a content list).
// It also carries the view state of the list box that shows it; most operations take a
// row relative to ViewStartAt.
#include <string>
#include <string_view>
#include <vector>

// Item text grammar of content lists:
//   key of a combo or emulation   "LCTRL"            (KeyNameOf without direction)
//   recorded key event of a macro "A Down" / "A UP"  (KeyNameOf with direction)
//   mouse action in a macro       "Mouse Key Left"   (KeyNameOfHw, no suffix)
//   delay of a macro              "<50 ms>"          (MakeDelayItem), only without IsAutoInterval
std::wstring MakeDelayItem(int milliseconds);
// A delay item is recognised by its whole form, "<" digits " ms>": the ISO key is named
// "<>|", so a first character "<" says nothing.
bool IsDelayItem(std::wstring_view text);

// Item limits the editors hold content lists to.
inline constexpr int kMacroItemLimitRecorded = 799;   // with delay items
inline constexpr int kMacroItemLimitAutoInterval = 1600;
inline constexpr int kComboKeyLimit = 6;              // combos and emulations
inline constexpr int kDefaultStepDelay = 30;

// Hard bounds of the record itself, so data from outside (profiles) cannot make a list
// exhaust memory or the stack. Real lists nest three deep (library, content, empty children).
inline constexpr int kMaxListItems = 65536;
inline constexpr int kMaxListDepth = 8;  // levels counted from the outermost list

// Passed to SetNameOrAppend/InsertAtRow to append whatever the list holds.
inline constexpr int kAppendRow = 200000;

class ActionList {
public:
    // Fields in the order the profile form lists them.
    int SizeOfView = 0;   // rows the list box shows: 6 combos, 9 macros and emulations
    int ViewStartAt = 0;  // absolute index of the first visible row
    int CursorPos = 0;    // cursor row, relative to ViewStartAt
private:
    std::vector<std::wstring> names_;   // item names (profile attribute t1)
    std::vector<ActionList> children_;  // one nested list per name
public:
    int Cycles = 1;               // times a macro plays with PlayMode 0
    bool IsAutoInterval = false;  // no delay items; the keyboard waits Delay between steps
    int Delay = kDefaultStepDelay;  // ms between steps (auto-interval macros, emulations)
    int PlayMode = 0;             // 0 Cycles times, 1 while held, 2 press to start/stop

    ActionList() = default;
    ActionList(const ActionList& other);
    ActionList& operator=(const ActionList& other);
    ActionList(ActionList&&) noexcept = default;
    ActionList& operator=(ActionList&&) noexcept = default;
    ~ActionList() = default;

    // Removes every item; ViewStartAt, CursorPos 0; Cycles 1, Delay 30, IsAutoInterval
    // false, PlayMode 0. SizeOfView stays.
    void Clear();
    // Clear, then a deep copy of every field and item of source (nesting cut at kMaxListDepth).
    void Assign(const ActionList& source);

    int ItemCount() const { return static_cast<int>(names_.size()); }
    // Whether any item is not a delay item; a list without one does nothing on a key.
    bool HasKeyItem() const;
    // Name at ViewStartAt + row; empty outside the list.
    std::wstring NameAtRow(int row) const;
    // Copy of the child at ViewStartAt + row; outside the list an empty list with this
    // list's SizeOfView.
    ActionList ChildAtRow(int row) const;
    // Assigns the child at ViewStartAt + row; nothing when that is not an item.
    void SetChildAtRow(int row, const ActionList& list);
    // Renames the item at ViewStartAt + row, or appends when there is none (the view then
    // scrolls so the new item is the last occupied row, with the cursor on it).
    void SetNameOrAppend(int row, const std::wstring& name);
    // Inserts before ViewStartAt + row (view unchanged), or appends past the end.
    void InsertAtRow(int row, const std::wstring& name);
    // Removes the item at ViewStartAt + row (the last item when that is past the end,
    // nothing when it is before the start).
    void DeleteAtRow(int row);
    // Moves the cursor to an absolute index (clamped), scrolling it to the top when it is
    // not visible. Returns the new CursorPos when it was visible, else the index.
    int SetCursor(int index);
    // Absolute index of the first item named exactly so, or -1.
    int FindName(std::wstring_view name) const;

    // Same items by name and same Cycles, IsAutoInterval, Delay, PlayMode; children and
    // view fields are not compared.
    static bool SameContent(const ActionList& a, const ActionList& b);
    // Puts the library's cursor on the first item whose child has the same content, or
    // appends an item "default" holding a copy of content and puts the cursor on it.
    static void SelectOrAdd(ActionList& library, const ActionList& content);

    // "Auto delay": keep only the key items, set IsAutoInterval. Does nothing when the
    // list already uses the fixed interval, so a second click loses nothing.
    void ConvertToAutoInterval();
    // "Record delay": put a delay item of Delay ms between every two items, clear
    // IsAutoInterval. Does nothing when the list already has recorded delays.
    void ConvertToRecordedDelays();

    // Absolute-index access, for the profile form and the device conversion.
    const std::vector<std::wstring>& Names() const { return names_; }
    const std::wstring& NameAt(int index) const;        // empty string outside the list
    const ActionList& ChildAt(int index) const;         // an empty list outside the list
    ActionList* MutableChildAt(int index);              // nullptr outside the list
    bool SetNameAt(int index, const std::wstring& name);  // false outside the list
    // Appends without touching the view (conversion from device data); false when full.
    bool AppendItem(const std::wstring& name);
    // Grows to count items (empty names, empty children with this SizeOfView); never
    // shrinks. False when count exceeds kMaxListItems.
    bool GrowTo(int count);

private:
    void AppendAndShow(const std::wstring& name);
    ActionList NewChild() const;
    void CopyFrom(const ActionList& source, int depthLeft);
};
