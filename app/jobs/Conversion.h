#pragma once
// Conversion between the configuration document (categories, hardware codes, action lists,
// colours, counters) and the device object (key configuration arrays, light area, counter
// block). Each operation returns whether its transfer succeeded; a failed read leaves the
// document as it was, so a broken transfer never mixes stale data into it.
#include <optional>
#include <vector>

#include "app/jobs/ConversionLimits.h"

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

// Refuses (false, nothing sent, the first refused key in *refused) a table holding a key the
// keyboard cannot carry.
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
