/*
 * Captures, restores and compares the document's configuration as a value. Capture deep-copies the
 * libraries, colours, per-slot arrays and contents into a DocumentState, and Restore writes them
 * back. SameConfiguration compares two states field by field, using SameList for every list and
 * ignoring Modified.
 */
#include "core/model/DocumentState.h"

#include <algorithm>
#include <cstddef>

bool SameList(const ActionList& a, const ActionList& b) {
    if (a.SizeOfView != b.SizeOfView || a.ViewStartAt != b.ViewStartAt || a.CursorPos != b.CursorPos ||
        !ActionList::SameContent(a, b))
        return false;
    // SameContent has already matched the names, so both lists hold the same number of items and
    // index i is an item in each.
    for (int i = 0; i < a.ItemCount(); ++i)
        if (!SameList(a.ChildAt(i), b.ChildAt(i))) return false;
    return true;
}

DocumentState DocumentState::Capture(const ConfigDocument& doc) {
    DocumentState state;
    state.MacroLibrary = doc.MacroLibrary;
    state.ComboLibrary = doc.ComboLibrary;
    state.EmulationLibrary = doc.EmulationLibrary;
    state.LightColours = doc.LightColours;
    state.Categories = doc.Categories;
    state.AssignedHw = doc.AssignedHw;
    // Each of the 201 slot lists is copied through ActionList's copy constructor, which copies the
    // items too.
    state.KeyActions.assign(doc.KeyActions.begin(), doc.KeyActions.end());
    state.Modified = doc.Modified;
    return state;
}

void DocumentState::Restore(ConfigDocument& doc) const {
    doc.MacroLibrary = MacroLibrary;
    doc.ComboLibrary = ComboLibrary;
    doc.EmulationLibrary = EmulationLibrary;
    doc.LightColours = LightColours;
    doc.Categories = Categories;
    doc.AssignedHw = AssignedHw;
    // The loop is bounded by both sizes. A state whose vector is shorter, such as a
    // default-constructed one with no slots, restores only the slots it holds.
    for (std::size_t slot = 0; slot < doc.KeyActions.size() && slot < KeyActions.size(); ++slot)
        doc.KeyActions[slot] = KeyActions[slot];
    doc.Modified = Modified;
}

bool DocumentState::SameConfiguration(const DocumentState& other) const {
    return SameList(MacroLibrary, other.MacroLibrary) && SameList(ComboLibrary, other.ComboLibrary) &&
           SameList(EmulationLibrary, other.EmulationLibrary) && LightColours == other.LightColours &&
           Categories == other.Categories && AssignedHw == other.AssignedHw &&
           std::equal(KeyActions.begin(), KeyActions.end(), other.KeyActions.begin(), other.KeyActions.end(), SameList);
}
