// Building the key tables and the lookups on them.
#include "core/model/KeyCodes.h"

#include <climits>

#include "core/model/ActionList.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyTableData.h"

namespace {

// Indexes valid in CodeToHw and HwToCode run from 0 to 1023. Reads of HwToCode and the inversion
// in BuildKeyTables go through this check.
bool InTable(int index) { return index >= 0 && index < kKeyCodeTableSize; }

// Space and the five ASCII controls from tab through carriage return.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Leading optional white space, optional sign, decimal digits; 0 when there are none.
// Saturates instead of overflowing.
int LeadingDecimal(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Accumulation stops once the value passes INT_MAX + 1, so a long digit run cannot
        // overflow the long long. Exactly INT_MAX + 1 is let through so that "-2147483648" negates
        // to INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    // A value cut short by the break still lies outside the int range, so it clamps: "99999999999"
    // gives INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool MatchesName(std::wstring_view text, std::wstring_view name) {
    // The name must open the text and be followed by nothing, " UP" or " Down". With a name "A",
    // "A UP" matches and "AB" does not.
    if (!text.starts_with(name)) return false;
    const std::wstring_view rest = text.substr(name.size());
    return rest.empty() || rest == kReleaseSuffix || rest == kPressSuffix;
}

}  // namespace

bool BuildKeyTables(ConfigDocument& doc) {
    // HwToCode is derived from CodeToHw below, so CodeToHw has to be filled first. Each table is
    // reset before filling, so a rebuild leaves no stale entries.
    doc.KeyNames.clear();
    for (const auto& entry : KeyNameData()) doc.KeyNames[entry.code] = std::wstring(entry.name);

    doc.CodeToHw.fill(0);
    for (const auto& entry : CodeHwData()) doc.CodeToHw[static_cast<std::size_t>(entry.code)] = entry.hw;

    // Ascending order, later codes win: entry 0 ends as 1023, the highest code without a key.
    doc.HwToCode.fill(0);
    for (int code = 0; code < kKeyCodeTableSize; ++code) {
        const int hw = doc.CodeToHw[static_cast<std::size_t>(code)];
        if (InTable(hw)) doc.HwToCode[static_cast<std::size_t>(hw)] = code;
    }

    const auto& captions = CategoryNameData();
    for (qv::Language language : qv::kLanguages)
        for (std::size_t cat = 0; cat < captions.in(language).size(); ++cat)
            doc.CategoryNames.in(language)[cat] = std::wstring(captions.in(language)[cat]);

    doc.Language = qv::kDefaultLanguage;
    return true;
}

std::wstring KeyNameOf(const ConfigDocument& doc, int code, bool withDirection) {
    // The mask drops the release flag, so a code and the same code plus 512 find the same name. A
    // code of 512 or more gets " UP".
    const auto found = doc.KeyNames.find(code & kKeyCodeMask);
    if (found == doc.KeyNames.end()) return std::wstring(kNoKeyName);
    if (!withDirection) return found->second;
    return found->second + std::wstring((code >> 9) != 0 ? kReleaseSuffix : kPressSuffix);
}

std::wstring KeyNameOfHw(const ConfigDocument& doc, int hw) {
    if (hw >= kKeyCodeTableSize) return std::wstring(kNoKeyName);
    // A negative HWCode is looked up as code 511 instead of indexing the table.
    const int code = hw < 0 ? kKeyCodeMask : (doc.HwToCode[static_cast<std::size_t>(hw)] & kKeyCodeMask);
    const auto found = doc.KeyNames.find(code);
    return found == doc.KeyNames.end() ? std::wstring(kNoKeyName) : found->second;
}

int HwFromStepText(const ConfigDocument& doc, std::wstring_view text) {
    // "<250 ms>": the digits between the "<" and the " ms>".
    if (IsDelayItem(text)) return LeadingDecimal(text.substr(1, text.size() - 5));
    // KeyNames is an ordered map, so the first match is the lowest code carrying that name.
    for (const auto& [code, name] : doc.KeyNames)
        if (MatchesName(text, name)) return HwOfCode(doc, code);
    return 0;
}

ActionCategory CategoryOfHw(int hw) {
    // The order of tests matters: 157, 158 and 173 lie in the Function range, and 75..77 lie in
    // the Single range, so they are picked out first. For example, hw 76 gives Power, not Single.
    if (hw == 157 || hw == 158 || hw == 173) return ActionCategory::Mouse;  // unit pixel/time, first delay
    if (hw == 0) return ActionCategory::NotSet;
    if (hw >= 75 && hw <= 77) return ActionCategory::Power;
    if (hw < 108) return ActionCategory::Single;
    if (hw <= 125) return ActionCategory::Multimedia;
    if (hw <= 134) return ActionCategory::Mouse;
    if (hw <= 198) return ActionCategory::Function;
    return ActionCategory::Single;
}

int HwOfCode(const ConfigDocument& doc, int code) {
    // The mask keeps the index within 0..511, inside the 1024-entry table.
    return doc.CodeToHw[static_cast<std::size_t>(code & kKeyCodeMask)];
}

int CodeOfHw(const ConfigDocument& doc, int hw) {
    return InTable(hw) ? doc.HwToCode[static_cast<std::size_t>(hw)] : 0;
}

std::wstring CategoryName(const ConfigDocument& doc, qv::Language language, int category) {
    if (category < 0 || category >= kCategoryCount) return {};
    return doc.CategoryNames.in(language)[static_cast<std::size_t>(category)];
}
