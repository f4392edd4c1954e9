#include "core/jobs/Conversion.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "core/jobs/ConversionLimits.h"
#include "core/model/ConfigDocument.h"
#include "hwi/Models.h"

namespace conversion {

namespace {

// Left double click has no code of its own on the keyboard: it is the left button twice.
constexpr int kLeftDoubleClickHw = 199;
constexpr int kLeftButtonWire = 0x82;

constexpr int kComboViewRows = 6;
constexpr int kSequenceViewRows = 9;

// Item texts repeat across a table ("A Down", "<30 ms>"), and each lookup walks the name
// table: one answer per distinct text for a whole transfer.
class StepCodes {
public:
    explicit StepCodes(const ConfigDocument& doc) : doc_(doc) {}
    int operator()(const std::wstring& text) {
        const auto it = known_.find(text);
        if (it != known_.end()) return it->second;
        const int code = HwFromStepText(doc_, text);
        known_.emplace(text, code);
        return code;
    }

private:
    const ConfigDocument& doc_;
    std::unordered_map<std::wstring, int> known_;
};

// The same for the names of codes read back.
class CodeNames {
public:
    explicit CodeNames(const ConfigDocument& doc) : doc_(doc) {}
    const std::wstring& operator()(int code) {
        auto it = known_.find(code);
        if (it == known_.end()) it = known_.emplace(code, KeyNameOfHw(doc_, code)).first;
        return it->second;
    }

private:
    const ConfigDocument& doc_;
    std::unordered_map<int, std::wstring> known_;
};

// The codes of the key items, after the count at out[countAt]. Delay items are skipped: their
// number must never reach the keyboard as a key code.
void AppendKeyCodes(StepCodes& codes, const ActionList& actions, std::vector<int>& out, std::size_t countAt) {
    for (const std::wstring& text : actions.Names())
        if (!IsDelayItem(text)) out.push_back(codes(text));
    out[countAt] = static_cast<int>(out.size() - countAt - 1);
}

// A macro's steps: each key item with, for recorded delays, the delay items that follow it
// (they add up; none gives 0). A delay before the first key has no step and is dropped. No
// key item at all leaves out empty: the slot is sent empty.
void BuildMacro(StepCodes& codes, const ActionList& actions, std::vector<int>& out) {
    // Play modes beyond the three the keyboard knows would name no definition type.
    const int playMode = (actions.PlayMode >= 0 && actions.PlayMode <= 2) ? actions.PlayMode : 0;
    const bool autoInterval = actions.IsAutoInterval;
    out.insert(out.end(), {kKindMacro, playMode, playMode == 0 ? actions.Cycles : 0, autoInterval ? 0 : 1,
                           autoInterval ? actions.Delay : 0, 0});
    int steps = 0;
    for (const std::wstring& text : actions.Names()) {
        if (!IsDelayItem(text)) {
            out.push_back(codes(text));
            if (!autoInterval) out.push_back(0);
            ++steps;
        } else if (!autoInterval && steps > 0) {
            const long long delay = static_cast<long long>(out.back()) + codes(text);
            out.back() = static_cast<int>(std::min<long long>(delay, std::numeric_limits<int>::max()));
        }
    }
    if (steps == 0) {
        out.clear();
        return;
    }
    out[kMacroHeaderInts - 1] = steps;
}

// Names of count codes; the list is built by appending as the editors do, so its view ends
// on the last item.
void AppendNames(CodeNames& names, const int* codes, int count, ActionList& list) {
    for (int i = 0; i < count; ++i) list.SetNameOrAppend(kAppendRow, names(codes[i]));
}

ActionList NewList(int rows) {
    ActionList list;
    list.SizeOfView = rows;
    return list;
}

// The part of a count read from the keyboard that the array really holds.
int Bounded(int n, int room) { return std::clamp(n, 0, std::max(room, 0)); }

void Build(StepCodes& codes, int category, int assignedHw, const ActionList& actions, std::vector<int>& out) {
    out.clear();
    switch (category) {
    case static_cast<int>(ActionCategory::Combo):
        out.insert(out.end(), {kKindNormal, 0});
        AppendKeyCodes(codes, actions, out, 1);
        return;
    case static_cast<int>(ActionCategory::Macro):
        // A macro without steps sends no report at all, which would leave the keyboard's
        // old definition in force: it stays an empty slot instead.
        BuildMacro(codes, actions, out);
        return;
    case static_cast<int>(ActionCategory::Emulation):
        out.insert(out.end(), {kKindContinuous, actions.Delay, 0});
        AppendKeyCodes(codes, actions, out, 2);
        return;
    default:
        break;
    }
    if (category <= static_cast<int>(ActionCategory::NotSet)) return;  // the slot stays empty
    out.push_back(kKindNormal);
    if (assignedHw == kLeftDoubleClickHw) {
        out.insert(out.end(), {2, kLeftButtonWire, kLeftButtonWire});
    } else {
        out.insert(out.end(), {1, assignedHw});
    }
}

SlotAssignment Decode(CodeNames& names, const int* values, int count, ActionList& actions) {
    SlotAssignment result;
    if (values == nullptr || count < 1) return result;
    auto at = [&](int index) { return index < count ? values[index] : 0; };
    auto list = [&](int rows) {
        actions = NewList(rows);
        result.setsActions = true;
        return &actions;
    };

    switch (values[0]) {
    case kKindNormal: {
        const int n = Bounded(at(1), count - 2);
        if (n == 0) return result;
        if (n == 1) {
            const int hw = values[2];
            result.setsHw = true;
            result.assignedHw = hw;
            result.category = hw == 0 ? static_cast<int>(ActionCategory::Single) : static_cast<int>(CategoryOfHw(hw));
            return result;
        }
        if (n == 2 && values[2] == kLeftButtonWire && values[3] == kLeftButtonWire) {
            result.setsHw = true;
            result.assignedHw = kLeftDoubleClickHw;
            result.category = static_cast<int>(ActionCategory::Mouse);
            return result;
        }
        result.category = static_cast<int>(ActionCategory::Combo);
        AppendNames(names, values + 2, n, *list(kComboViewRows));
        return result;
    }
    case kKindContinuous: {
        const int n = Bounded(at(2), count - 3);
        if (n == 0) return result;
        result.category = static_cast<int>(ActionCategory::Emulation);
        ActionList& emulation = *list(kSequenceViewRows);
        emulation.Delay = values[1];
        AppendNames(names, values + 3, n, emulation);
        return result;
    }
    case kKindMacro: {
        const int stepFormat = at(3);
        const int room = count - kMacroHeaderInts;
        const int n = Bounded(at(5), stepFormat == 0 ? room : room / 2);
        if (n == 0) return result;
        result.category = static_cast<int>(ActionCategory::Macro);
        ActionList& macro = *list(kSequenceViewRows);
        macro.Cycles = values[2];
        macro.IsAutoInterval = stepFormat == 0;
        macro.Delay = values[4];
        macro.PlayMode = values[1];
        const int* steps = values + kMacroHeaderInts;
        if (stepFormat == 0) {
            AppendNames(names, steps, n, macro);
            return result;
        }
        // Code of step 0, then for every later step the delay before it and its code;
        // the delay after the last step has no item.
        macro.SetNameOrAppend(kAppendRow, names(steps[0]));
        for (int j = 1; j < n; ++j) {
            macro.SetNameOrAppend(kAppendRow, MakeDelayItem(steps[2 * (j - 1) + 1]));
            macro.SetNameOrAppend(kAppendRow, names(steps[2 * j]));
        }
        return result;
    }
    default:
        return result;
    }
}

}  // namespace

void BuildKeyConfig(const ConfigDocument& doc, int category, int assignedHw, const ActionList& actions,
                    std::vector<int>& out) {
    StepCodes codes(doc);
    Build(codes, category, assignedHw, actions, out);
}

SlotAssignment DecodeKeyConfig(const ConfigDocument& doc, const int* values, int count, ActionList& actions) {
    CodeNames names(doc);
    return Decode(names, values, count, actions);
}

BuiltKeyTable BuildKeyTable(const ConfigDocument& doc) {
    BuiltKeyTable table;
    std::vector<int> scratch;
    StepCodes codes(doc);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            const int slot = SlotOf(key, layer);
            Build(codes, doc.Categories[slot], doc.AssignedHw[slot], doc.KeyActions[slot], scratch);
            if (scratch.empty()) continue;
            if (auto refusal = CheckKeyConfig(scratch)) {
                refusal->key = key;
                refusal->layer = layer;
                table.refusal = refusal;
                return table;
            }
            table.assigned.push_back({layer, key, table.values.size(), static_cast<int>(scratch.size())});
            table.values.insert(table.values.end(), scratch.begin(), scratch.end());
        }
    }
    return table;
}

bool WriteKeyTable(ConfigDocument& doc, const BuiltKeyTable& table, hwi::WindowHandle notify,
                   std::optional<KeyRefusal>* refused) {
    CMoraHWI& device = doc.Device;
    if (!device.prepare()) return false;
    // Every slot is handed to the image before the first report goes out: a key the keyboard
    // cannot carry refuses the whole write rather than being sent empty.
    for (const BuiltKeyTable::Slot& slot : table.assigned) {
        if (!device.setKeyConfiguration(slot.layer, slot.key, table.ValuesOf(slot), slot.count)) {
            if (refused) *refused = KeyRefusal{slot.key, slot.layer};
            return false;
        }
    }
    if (table.refusal) {
        if (refused) *refused = table.refusal;
        return false;
    }
    return device.writeKeyConfigurationToDev(notify);
}

bool WriteKeyTable(ConfigDocument& doc, hwi::WindowHandle notify, std::optional<KeyRefusal>* refused) {
    return WriteKeyTable(doc, BuildKeyTable(doc), notify, refused);
}

bool ReadKeyTable(ConfigDocument& doc, hwi::WindowHandle notify) {
    CMoraHWI& device = doc.Device;
    if (!device.readKeyDefinationFromDev(notify)) return false;

    // Everything is decoded first and only then stored, so a failure changes nothing.
    struct Decoded {
        SlotAssignment assignment;
        ActionList actions;
    };
    std::vector<Decoded> decoded(hwi::kSlotCount);
    std::vector<int> values(kKeyConfigCapacity);
    CodeNames names(doc);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            std::fill(values.begin(), values.begin() + kMacroHeaderInts, 0);
            if (!device.getKeyConfiguration(layer, key, values.data(), kKeyConfigCapacity)) return false;
            Decoded& slot = decoded[static_cast<std::size_t>(layer * hwi::kKeyCount + key - 1)];
            slot.assignment = Decode(names, values.data(), kKeyConfigCapacity, slot.actions);
        }
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            Decoded& slot = decoded[static_cast<std::size_t>(layer * hwi::kKeyCount + key - 1)];
            const int docSlot = SlotOf(key, layer);
            doc.Categories[docSlot] = slot.assignment.category;
            if (slot.assignment.setsHw) doc.AssignedHw[docSlot] = slot.assignment.assignedHw;
            if (slot.assignment.setsActions) doc.KeyActions[docSlot] = std::move(slot.actions);
        }
    }
    return true;
}

bool WriteLightColours(ConfigDocument& doc) {
    std::array<int, hwi::kLightAreaSize> area{};
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        for (int c = 0; c < 3; ++c) area[static_cast<std::size_t>(3 * (key - 1) + c)] = doc.LightColours[key][c];
    return doc.Device.setKeyboardLightArea(area.data());
}

bool ReadLightColours(ConfigDocument& doc) {
    // A failed read would hand back the image's old bytes as if the keyboard had sent them.
    if (!doc.Device.readKeyLightFromDev()) return false;
    std::array<int, hwi::kLightAreaSize> area{};
    if (!doc.Device.getKeyboardLightArea(area.data())) return false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        for (int c = 0; c < 3; ++c) doc.LightColours[key][c] = area[static_cast<std::size_t>(3 * (key - 1) + c)];
    return true;
}

PressExtremes FindPressExtremes(const int* countsByKey) {
    int most = kFirstKeyIndex;
    int least = kFirstKeyIndex;
    for (int key = kFirstKeyIndex + 1; key <= kLastKeyIndex; ++key) {
        const int count = countsByKey[key];
        if (count > countsByKey[most]) most = key;
        if (count > 0 && (count < countsByKey[least] || countsByKey[least] <= 0)) least = key;
    }
    PressExtremes result;
    result.most = countsByKey[most] > 0 ? most : -1;
    result.least = countsByKey[least] > 0 ? least : -1;
    return result;
}

bool ReadPressCounts(ConfigDocument& doc) {
    std::array<int, hwi::kKeyCount> counters{};
    if (!doc.Device.getPressCounterFromDev(counters.data())) return false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        doc.PressCounts[key] = counters[static_cast<std::size_t>(key - 1)];
    const PressExtremes extremes = FindPressExtremes(doc.PressCounts.data());
    doc.MostPressedKey = extremes.most;
    doc.LeastPressedKey = extremes.least;
    return true;
}

}  // namespace conversion
