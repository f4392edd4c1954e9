/*
 * Reads the leading decimal number of an edit's text, saturating at the int limits, and clamps it
 * to a range, asking for a rewrite only when it was clamped.
 */
#include "core/keyedit/EditValues.h"

#include <climits>
#include <cwctype>

namespace qv::keys {

int DecimalValueOf(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // The check after each digit keeps value at most INT_MAX*10+9, far inside long long;
        // "-99999999999" gives INT_MIN.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

EditValue ReadEdit(std::wstring_view text, EditRange range) {
    const int value = DecimalValueOf(text);
    if (value > range.max) return {range.max, std::to_wstring(range.max)};
    if (value < range.min) return {range.min, std::to_wstring(range.min)};
    // In range, the typed text stays as it is, so " 12abc" reads as 12 and is not rewritten.
    return {value, std::nullopt};
}

}  // namespace qv::keys
