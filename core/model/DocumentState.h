#pragma once
// The configuration part of the document as a value: the libraries, the light colours, every
// slot's category, code and content, and Modified. Undo keeps one per step; comparing two
// tells whether an action changed the configuration.
#include <array>
#include <vector>

#include "core/model/ConfigDocument.h"

struct DocumentState {
    ActionList MacroLibrary, ComboLibrary, EmulationLibrary;
    std::array<RgbColour, kKeyIndexCount> LightColours{};
    std::array<int, kDocumentSlotCount> Categories{};
    std::array<int, kDocumentSlotCount> AssignedHw{};
    std::vector<ActionList> KeyActions;
    int Modified = 0;

    static DocumentState Capture(const ConfigDocument& doc);
    // Puts every captured field back; language, model, counters and the rest stay.
    void Restore(ConfigDocument& doc) const;
    // Equal in everything but Modified (lists compared whole, nesting and view included).
    bool SameConfiguration(const DocumentState& other) const;
};

// Deep equality of two lists: settings, view fields, names and every child.
bool SameList(const ActionList& a, const ActionList& b);
