/*
 * Compares two document states slot by slot and light colour by light colour, and turns each
 * mismatch into a ConfigDifference with English text for both sides. Key slots are compared
 * through the arrays BuildKeyConfig produces, so two slots count as equal exactly when the
 * keyboard would receive the same array for them. Only for a mismatch are the readable texts
 * built, by SlotText. Colours are compared directly, one per key, and reported on layer 0.
 * DescribeDifference and LayerName turn a difference into one line for display.
 */
#include "app/jobs/ConversionDiff.h"

#include <cstdio>

#include "app/jobs/Conversion.h"
#include "app/model/FnLockout.h"

namespace conversion {
namespace {

// Categories whose slot holds an action list rather than a single hardware code; SlotText lists
// their item names instead of a key name.
bool ListKind(int category) {
    return category == static_cast<int>(ActionCategory::Combo) || category == static_cast<int>(ActionCategory::Macro) ||
           category == static_cast<int>(ActionCategory::Emulation);
}

// Text for one slot, always in English: "not set", or the category name followed by either the key
// name of AssignedHw or the list's item names and timing. Example: a macro with auto interval,
// delay 20, mode 1 and 3 cycles ends in " (every 20 ms, mode 1, 3x)".
std::wstring SlotText(const ConfigDocument& doc, const DocumentState& state, std::size_t slot) {
    const int category = state.Categories[slot];
    if (category == static_cast<int>(ActionCategory::NotSet)) return L"not set";
    std::wstring text = CategoryName(doc, kLanguageEnglish, category);
    if (!ListKind(category)) return text + L" " + KeyNameOfHw(doc, state.AssignedHw[slot]);
    const ActionList& list = state.KeyActions[slot];
    for (const std::wstring& name : list.Names()) text += L" " + name;
    // Only what the keyboard keeps for the kind: the interval where it waits between steps.
    const bool interval = category == static_cast<int>(ActionCategory::Emulation) || list.IsAutoInterval;
    // Emulation always shows its interval and a combo only when IsAutoInterval is set; only a
    // macro adds mode and cycles.
    if (category == static_cast<int>(ActionCategory::Macro))
        text += L" (" + (interval ? L"every " + std::to_wstring(list.Delay) + L" ms, " : std::wstring()) + L"mode " +
                std::to_wstring(list.PlayMode) + L", " + std::to_wstring(list.Cycles) + L"x)";
    else if (interval)
        text += L" (every " + std::to_wstring(list.Delay) + L" ms)";
    return text;
}

// Masks each channel to its low eight bits so each gives exactly two hex digits; {255, 128, 0}
// gives "#FF8000", seven characters in the 16-wide buffer.
std::wstring ColourText(const RgbColour& colour) {
    wchar_t text[16];
    std::swprintf(text, 16, L"#%02X%02X%02X", static_cast<unsigned>(colour[0] & 0xFF),
                  static_cast<unsigned>(colour[1] & 0xFF), static_cast<unsigned>(colour[2] & 0xFF));
    return text;
}

}  // namespace

// The table is read only for a layer IsValidLayer accepts; any other value gives "?".
std::wstring LayerName(int layer) {
    static const wchar_t* const kNames[] = {L"NoneFN", L"RightFN", L"LeftFN"};
    return IsValidLayer(layer) ? kNames[layer] : L"?";
}

std::vector<ConfigDifference> CompareConfigurations(const ConfigDocument& doc, const DocumentState& profile,
                                                    const DocumentState& keyboard) {
    std::vector<ConfigDifference> differences;
    // A state without a full set of slot lists yields no differences at all, rather than being
    // indexed past its end.
    if (profile.KeyActions.size() < kDocumentSlotCount || keyboard.KeyActions.size() < kDocumentSlotCount)
        return differences;
    // Reused for every slot: BuildKeyConfig clears its output first, so nothing from the previous
    // slot survives.
    std::vector<int> wanted, held;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            BuildKeyConfig(doc, profile.Categories[slot], profile.AssignedHw[slot], profile.KeyActions[slot], wanted);
            BuildKeyConfig(doc, keyboard.Categories[slot], keyboard.AssignedHw[slot], keyboard.KeyActions[slot], held);
            // Equal arrays mean the keyboard would hold the same assignment, so settings that do
            // not reach the array never count as differences.
            if (wanted == held) continue;
            differences.push_back({ConfigDifference::What::Key, key, layer, SlotText(doc, profile, slot),
                                   SlotText(doc, keyboard, slot)});
        }
    }
    // Colours belong to keys, not layers, so each mismatch is reported once with layer 0.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const auto k = static_cast<std::size_t>(key);
        if (profile.LightColours[k] == keyboard.LightColours[k]) continue;
        differences.push_back({ConfigDifference::What::Colour, key, 0, ColourText(profile.LightColours[k]),
                               ColourText(keyboard.LightColours[k])});
    }
    return differences;
}

std::wstring DescribeDifference(const ConfigDocument& doc, const ConfigDifference& difference) {
    // Key differences name their layer and colour differences the word "colour", giving e.g.
    // "<label> RightFN: profile ..., keyboard ...".
    const std::wstring where = difference.what == ConfigDifference::What::Key ? LayerName(difference.layer) : L"colour";
    return KeyLabel(doc, difference.key) + L" " + where + L": profile " + difference.profile + L", keyboard " +
           difference.keyboard;
}

}  // namespace conversion
