#pragma once
// Conversion between the configuration document (categories, hardware codes, action lists,
// colours, counters) and the device object (key configuration arrays, light area, counter
// block). Each operation returns whether its transfer succeeded; a failed read leaves the
// document as it was, so a broken transfer never mixes stale data into it.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/jobs/ConversionLimits.h"

#include "hwi/WindowMessages.h"

class ConfigDocument;
class ActionList;

namespace conversion {

// Capacity of the array a slot is fetched into, as the device library expects.
inline constexpr int kKeyConfigCapacity = 65536;

// One slot's assignment as a key configuration array (element 0 the kind) into out, which is
// cleared first and reused from slot to slot; left empty for NotSet. Item texts are read
// with the document's key tables.
void BuildKeyConfig(const ConfigDocument& doc, int category, int assignedHw, const ActionList& actions,
                    std::vector<int>& out);

// What a key configuration array read from the keyboard means for a slot.
struct SlotAssignment {
    int category = 0;
    bool setsHw = false;       // single-code results write AssignedHw
    int assignedHw = 0;
    bool setsActions = false;  // list results replace the slot's list
};
// values holds count ints (count >= 1); nothing outside them is read. When setsActions,
// actions receives the new list.
SlotAssignment DecodeKeyConfig(const ConfigDocument& doc, const int* values, int count,
                               ActionList& actions);

// Every assigned slot of a document as the arrays a key table write hands the device, built
// once: the check before a write (refusal) and the write itself read the same arrays.
struct BuiltKeyTable {
    struct Slot {
        int layer = 0;
        int key = 0;
        std::size_t first = 0;  // where its array starts in values
        int count = 0;          // never 0: slots left empty are not listed
    };
    std::vector<Slot> assigned;  // in write order, layer by layer and key by key
    std::vector<int> values;    // the slots' arrays one after another
    // The first slot the keyboard cannot carry; building stops there.
    std::optional<KeyRefusal> refusal;

    const int* ValuesOf(const Slot& slot) const { return values.data() + slot.first; }
};
BuiltKeyTable BuildKeyTable(const ConfigDocument& doc);

// Refuses (false, nothing sent, the first refused key in *refused) a table holding a key the
// keyboard cannot carry. The table must have been built from doc, which it then stands for.
bool WriteKeyTable(ConfigDocument& doc, const BuiltKeyTable& table, hwi::WindowHandle notify,
                   std::optional<KeyRefusal>* refused = nullptr);
// The same, building the table first.
bool WriteKeyTable(ConfigDocument& doc, hwi::WindowHandle notify, std::optional<KeyRefusal>* refused = nullptr);
bool ReadKeyTable(ConfigDocument& doc, hwi::WindowHandle notify);
bool WriteLightColours(ConfigDocument& doc);
bool ReadLightColours(ConfigDocument& doc);
bool ReadPressCounts(ConfigDocument& doc);

// Most and least pressed keys of counters for keys 1..66 (index 0 unused); -1 when none.
struct PressExtremes {
    int most = -1;
    int least = -1;
};
PressExtremes FindPressExtremes(const int* countsByKey);

}  // namespace conversion
