/*
 * Turns a key slot's stored assignment into text. AssignmentSummary chooses by the slot's category
 * between the name of the assigned hardware code, the joined step names, and a shortened macro
 * summary. KeyMeaning words combos and macros its own way for printed cells and defers to
 * AssignmentSummary otherwise. Both return an empty string for a key index or layer outside the
 * valid range.
 */
#include "core/keymeaning/KeyMeaning.h"

#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace qv::meaning {
namespace {

constexpr std::size_t kSummaryLimit = 120;

// Only the first occurrence of suffix counts, so a text where the suffix also appears earlier does
// not match.
bool EndsWithFirst(std::wstring_view text, std::wstring_view suffix) {
    const auto at = text.find(suffix);
    return at != std::wstring_view::npos && at + suffix.size() == text.size();
}

std::wstring JoinSteps(const std::vector<std::wstring>& steps, std::wstring_view separator) {
    std::wstring joined;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) joined += separator;
        joined += steps[i];
    }
    return joined;
}

// The loop stops after the first step that takes the length past kSummaryLimit, so a summary can
// run over 120 characters by up to one step plus the marker.
std::wstring SummaryOfMacro(const std::vector<std::wstring>& steps) {
    std::wstring summary;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) summary += L",";
        summary += ShortenMacroStep(steps[i]);
        if (summary.size() > kSummaryLimit) {
            summary += L" ... ...";
            break;
        }
    }
    return summary;
}

bool IsSlot(int keyIndex, int layer) {
    return keyIndex >= kFirstKeyIndex && keyIndex <= kLastKeyIndex && IsValidLayer(layer);
}

// A macro is best known by the name the user gave it in the library; a macro recorded
// straight onto the key has none, so its length stands in.
std::wstring MacroName(const ConfigDocument& doc, const ActionList& content, Language language) {
    const ActionList& library = doc.MacroLibrary;
    // The first library entry with a non-empty name and the same content wins; unnamed entries are
    // skipped.
    for (int i = 0; i < library.ItemCount(); ++i)
        if (!library.NameAt(i).empty() && ActionList::SameContent(library.ChildAt(i), content))
            return library.NameAt(i);
    int steps = 0;
    // Delay items are not steps, so [A Down, <5 ms>, A UP] counts as 2 steps.
    for (const std::wstring& step : content.Names()) steps += IsDelayItem(step) ? 0 : 1;
    const std::wstring count = std::to_wstring(steps);
    return Bilingual<std::wstring>{L"宏（" + count + L" 步）", L"Macro (" + count + (steps == 1 ? L" step)" : L" steps)")}
        .in(language);
}

}  // namespace

std::wstring ShortenMacroStep(std::wstring_view text) {
    // A delay item "<50 ms>" gives substr(1, 2) = "50".
    if (IsDelayItem(text))
        return std::wstring(text.substr(1, text.size() - 5));
    if (text.size() > 5 && EndsWithFirst(text, kPressSuffix))
        return std::wstring(text.substr(0, text.size() - kPressSuffix.size()));
    if (text.size() > 3 && EndsWithFirst(text, kReleaseSuffix))
        return std::wstring(text.substr(0, text.size() - kReleaseSuffix.size()));
    return std::wstring(text);
}

std::wstring AssignmentSummary(const ConfigDocument& doc, int keyIndex, int layer) {
    if (!IsSlot(keyIndex, layer)) return {};
    const auto slot = static_cast<std::size_t>(SlotOf(keyIndex, layer));
    const auto& steps = doc.KeyActions[slot].Names();
    switch (static_cast<ActionCategory>(doc.Categories[slot])) {
    case ActionCategory::Single:
    case ActionCategory::Multimedia:
    case ActionCategory::Mouse:
    case ActionCategory::Function:
    case ActionCategory::Power:
        // The single-code kinds keep one hardware code per slot, named through the document.
        return KeyNameOfHw(doc, doc.AssignedHw[slot]);
    case ActionCategory::Combo:
    case ActionCategory::Emulation:
        return JoinSteps(steps, L" | ");
    case ActionCategory::Macro:
        return SummaryOfMacro(steps);
    case ActionCategory::NotSet:
        break;
    }
    return {};
}

std::wstring KeyMeaning(const ConfigDocument& doc, int keyIndex, int layer, Language language) {
    if (!IsSlot(keyIndex, layer)) return {};
    const auto slot = static_cast<std::size_t>(SlotOf(keyIndex, layer));
    switch (static_cast<ActionCategory>(doc.Categories[slot])) {
    case ActionCategory::Combo: return JoinSteps(doc.KeyActions[slot].Names(), L" + ");
    case ActionCategory::Macro: return MacroName(doc, doc.KeyActions[slot], language);
    // Emulations, the single-code kinds and unset keys use the info-text wording.
    default: return AssignmentSummary(doc, keyIndex, layer);
    }
}

}  // namespace qv::meaning
