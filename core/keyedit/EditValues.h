#pragma once
// The numbers typed into the key settings window's edits: read as the decimal value of
// the text and held to the edit's range; an edit showing a value outside it is rewritten.
#include <optional>
#include <string>
#include <string_view>

namespace qv::keys {

struct EditRange {
    int min;
    int max;
};
inline constexpr EditRange kCyclesRange{1, 255};         // macro repeat count
inline constexpr EditRange kMacroIntervalRange{0, 60000};  // fixed interval of a macro, ms
inline constexpr EditRange kEmulationIntervalRange{0, 6000};
inline constexpr EditRange kDelayItemRange{0, 65535};    // one delay item, ms

// Leading blanks, an optional sign and the digits that follow; 0 when there are none.
// Values beyond the int range saturate rather than wrap.
int DecimalValueOf(std::wstring_view text);

struct EditValue {
    int value = 0;
    std::optional<std::wstring> rewrite;  // the text the edit must show instead, if any
};
EditValue ReadEdit(std::wstring_view text, EditRange range);

}  // namespace qv::keys
