/*
 * Compares two document states the way the keyboard would hold them and words each difference.
 * CompareConfigurations walks every layer and key, puts both sides of a slot through HeldKeyConfig
 * (build, decode, build again) and compares the resulting arrays, so only what a read would give
 * back counts. Only on a mismatch does SlotText render each side from its raw state. Colours are
 * then compared key by key and rendered as hex by ColourText. DescribeDifference turns one
 * recorded difference into a sentence using the caller's wording.
 */
#include "core/jobs/ConversionDiff.h"

#include <cstdio>

#include "core/jobs/Conversion.h"
#include "core/model/FnLockout.h"

namespace conversion {
namespace {

// Combo, macro and emulation slots carry an action list; every other kind is shown by its single
// hardware code.
bool ListKind(int category) {
    return category == static_cast<int>(ActionCategory::Combo) || category == static_cast<int>(ActionCategory::Macro) ||
           category == static_cast<int>(ActionCategory::Emulation);
}

std::wstring SlotText(const ConfigDocument& doc, const DocumentState& state, std::size_t slot, qv::Language language) {
    const int category = state.Categories[slot];
    // An unset slot returns here, so any code or list the state still holds for it is not shown.
    if (category == static_cast<int>(ActionCategory::NotSet)) return qv::Bilingual{L"未设置", L"not set"}.in(language);
    std::wstring text = CategoryName(doc, language, category);
    if (!ListKind(category)) return text + L" " + KeyNameOfHw(doc, state.AssignedHw[slot]);
    const ActionList& list = state.KeyActions[slot];
    for (const std::wstring& name : list.Names()) text += L" " + name;
    // Only what the keyboard keeps for the kind: the interval where it waits between steps.
    const bool interval = category == static_cast<int>(ActionCategory::Emulation) || list.IsAutoInterval;
    const std::wstring every = interval ? qv::Bilingual{L"每 ", L"every "}.in(language) + std::to_wstring(list.Delay) +
                                              qv::Bilingual{L" 毫秒", L" ms"}.in(language)
                                        : std::wstring();
    // Example in English: a macro with auto interval, Delay 20, PlayMode 1 and Cycles 3 ends in "
    // (every 20 ms, mode 1, 3x)", or " (mode 1, 3x)" without the interval; an emulation with Delay
    // 30 ends in " (every 30 ms)".
    if (category == static_cast<int>(ActionCategory::Macro)) {
        const std::wstring mode = qv::Bilingual{L"模式 ", L"mode "}.in(language) + std::to_wstring(list.PlayMode);
        const std::wstring cycles = std::to_wstring(list.Cycles) + qv::Bilingual{L" 次", L"x"}.in(language);
        const std::wstring comma = qv::Bilingual{L"，", L", "}.in(language);
        text += L" (" + (interval ? every + comma : std::wstring()) + mode + comma + cycles + L")";
    } else if (interval) {
        text += L" (" + every + L")";
    }
    return text;
}

// A slot's definition as a read gives it back from a keyboard that kept it: built, decoded as
// the read decodes it, built again. What the keyboard cannot show (the delay after a macro's
// last step, the cycles of a macro played while held, an empty combo or emulation, which it
// holds as no key) drops out, so only what it really holds is compared.
void HeldKeyConfig(const ConfigDocument& doc, const DocumentState& state, std::size_t slot, std::vector<int>& out) {
    // BuildKeyConfig clears out first, so the caller can reuse one vector for every slot.
    BuildKeyConfig(doc, state.Categories[slot], state.AssignedHw[slot], state.KeyActions[slot], out);
    // An unset slot builds an empty array, and DecodeKeyConfig needs at least one value, so the
    // empty array stands as it is.
    if (out.empty()) return;
    ActionList decoded;
    const SlotAssignment held = DecodeKeyConfig(doc, out.data(), static_cast<int>(out.size()), decoded);
    // Passing 0 when the decode recovered no single code makes the rebuilt array depend only on
    // what the decode gave back, not on the code stored in the slot.
    BuildKeyConfig(doc, held.category, held.setsHw ? held.assignedHw : 0, decoded, out);
}

// Each channel is masked to its low byte so it prints as exactly two hex digits, and "#RRGGBB"
// with its terminator fits in 16 characters; {255, 0, 128} gives "#FF0080".
std::wstring ColourText(const RgbColour& colour) {
    wchar_t text[16];
    std::swprintf(text, 16, L"#%02X%02X%02X", static_cast<unsigned>(colour[0] & 0xFF),
                  static_cast<unsigned>(colour[1] & 0xFF), static_cast<unsigned>(colour[2] & 0xFF));
    return text;
}

}  // namespace

// Always English, whatever language the rest of the text uses.
std::wstring LayerName(int layer) { return LayerText(layer, qv::Language::English); }

std::vector<ConfigDifference> CompareConfigurations(const ConfigDocument& doc, const DocumentState& profile,
                                                    const DocumentState& keyboard, qv::Language language) {
    std::vector<ConfigDifference> differences;
    // When either state's action lists cover fewer than the document's slots, the result is an
    // empty list rather than a read past their end.
    if (profile.KeyActions.size() < kDocumentSlotCount || keyboard.KeyActions.size() < kDocumentSlotCount)
        return differences;
    // Both arrays are reused across all slots, so their storage is kept from one slot to the next.
    std::vector<int> wanted, held;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            HeldKeyConfig(doc, profile, slot, wanted);
            HeldKeyConfig(doc, keyboard, slot, held);
            if (wanted == held) continue;
            differences.push_back({ConfigDifference::What::Key, key, layer, SlotText(doc, profile, slot, language),
                                   SlotText(doc, keyboard, slot, language)});
        }
    }
    // Colours belong to the key, not to a layer, so they are compared once per key and recorded
    // with layer 0.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const auto k = static_cast<std::size_t>(key);
        if (profile.LightColours[k] == keyboard.LightColours[k]) continue;
        differences.push_back({ConfigDifference::What::Colour, key, 0, ColourText(profile.LightColours[k]),
                               ColourText(keyboard.LightColours[k])});
    }
    return differences;
}

std::wstring DescribeDifference(const ConfigDocument& doc, const ConfigDifference& difference,
                                const DifferenceWording& wording) {
    const qv::Language language = wording.language;
    const bool key = difference.what == ConfigDifference::What::Key;
    // For a colour difference the layer is ignored and the word for colour takes its place.
    const std::wstring where =
        key ? LayerText(difference.layer, language) : std::wstring(qv::Bilingual{L"颜色", L"colour"}.in(language));
    return KeyLabel(doc, difference.key, language) + L" " + where + qv::Bilingual{L"：", L": "}.in(language) +
           wording.mine + L" " + difference.profile + qv::Bilingual{L"，", L", "}.in(language) + wording.keyboard +
           L" " + difference.keyboard;
}

}  // namespace conversion
