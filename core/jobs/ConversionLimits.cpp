/*
 * Checks a key configuration array against the bounds of the wire format and turns a refusal into
 * a message for the user. CheckKeyConfig dispatches on the kind in element 0: combos and
 * emulations check their count and codes, and macros go through CheckMacro. Every check reports
 * through Beyond, which fills in the limit, the value and its range but leaves key and layer at 0.
 * DescribeRefusal names the key by the code of the model's default key map and builds the whole
 * sentence in both languages.
 */
#include "core/jobs/ConversionLimits.h"

#include "core/model/ConfigDocument.h"
#include "core/model/DefaultKeymap.h"
#include "core/model/FnLockout.h"

namespace conversion {
namespace {

constexpr auto kMacroHeader = static_cast<std::size_t>(kMacroHeaderInts);

// Example: Beyond(Delay, 70000, 0, 65535) gives a refusal holding 70000, 0 and 65535; any value
// inside the range gives nullopt.
std::optional<KeyRefusal> Beyond(KeyLimit limit, long long value, int minimum, int maximum) {
    if (value >= minimum && value <= maximum) return std::nullopt;
    return KeyRefusal{0, 0, limit, value, minimum, maximum};
}

// Codes sit at first, first + stride and so on, and checking stops at the end of the array. A
// macro with paired steps uses stride 2, so its codes are at 6, 8, 10 and so on.
std::optional<KeyRefusal> CheckCodes(const std::vector<int>& values, std::size_t first, std::size_t count,
                                     std::size_t stride) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = first + i * stride;
        if (at >= values.size()) break;
        if (auto refusal = Beyond(KeyLimit::KeyCode, values[at], 0, kMaxWireCode)) return refusal;
    }
    return std::nullopt;
}

std::optional<KeyRefusal> CheckMacro(const std::vector<int>& v) {
    // An array shorter than the six-int header is refused as Refused, with a range of 0 to 0.
    if (v.size() < kMacroHeader) return KeyRefusal{};
    const bool paired = v[3] != 0;
    const int steps = v[5];
    if (auto r = Beyond(KeyLimit::MacroCycles, v[2], 0, kMaxMacroCycles)) return r;
    if (auto r = Beyond(KeyLimit::Delay, v[4], 0, kMaxWireDelay)) return r;
    // A paired step takes 4 bytes, so at most 0xFFFF / 4 = 16383 steps fit; unpaired steps take
    // one byte each, so up to 65535 fit.
    const int maxSteps = paired ? kMaxMacroBodyBytes / kMacroPairedStepBytes : kMaxMacroBodyBytes;
    if (auto r = Beyond(KeyLimit::MacroSteps, steps, 0, maxSteps)) return r;
    // The step count was just checked to be non-negative, so this cast cannot wrap.
    const auto n = static_cast<std::size_t>(steps);
    if (!paired) return CheckCodes(v, kMacroHeader, n, 1);
    if (auto r = CheckCodes(v, kMacroHeader, n, 2)) return r;
    // The delays of paired steps sit at the odd offsets 7, 9 and so on, each just after its code.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kMacroHeader + 2 * i + 1;
        if (at >= v.size()) break;
        if (auto r = Beyond(KeyLimit::Delay, v[at], 0, kMaxWireDelay)) return r;
    }
    return std::nullopt;
}

// The unit defaults to empty, which suits every limit except delays.
struct LimitText {
    qv::Bilingual<const wchar_t*> what;
    qv::Bilingual<const wchar_t*> unit = {L"", L""};
};

// Indexed by KeyLimit.
constexpr LimitText kLimitTexts[] = {
    {{L"组合键的按键数", L"the number of keys in the combo"}},
    {{L"模拟击键的按键数", L"the number of keys in the emulation"}},
    {{L"宏的重复次数", L"the macro's repeat count"}},
    {{L"宏的步数", L"the number of macro steps"}},
    {{L"延时", L"a delay"}, {L" 毫秒", L" ms"}},
    {{L"键码", L"a key code"}},
    {{L"", L""}},
};

std::wstring Number(long long value) { return std::to_wstring(value); }

}  // namespace

std::optional<KeyRefusal> CheckKeyConfig(const std::vector<int>& values) {
    // An empty array is a slot left unset, and it passes the check.
    if (values.empty()) return std::nullopt;
    switch (values[0]) {
    case kKindNormal: {
        if (values.size() < 2) return KeyRefusal{};
        if (auto r = Beyond(KeyLimit::ComboKeys, values[1], 0, kMaxComboCodes)) return r;
        // The count was checked to be non-negative before it is cast to a size.
        return CheckCodes(values, 2, static_cast<std::size_t>(values[1]), 1);
    }
    case kKindContinuous: {
        if (values.size() < 3) return KeyRefusal{};
        if (auto r = Beyond(KeyLimit::Delay, values[1], 0, kMaxWireDelay)) return r;
        if (auto r = Beyond(KeyLimit::EmulationKeys, values[2], 0, kMaxEmulationCodes)) return r;
        return CheckCodes(values, 3, static_cast<std::size_t>(values[2]), 1);
    }
    case kKindMacro: return CheckMacro(values);
    // Any kind other than the three known ones is refused with no range.
    default: return KeyRefusal{};
    }
}

std::wstring DescribeRefusal(const ConfigDocument& doc, const KeyRefusal& refusal, qv::Language language) {
    // The key is named by what it types on a keyboard as it leaves the factory.
    std::wstring keyName;
    if (IsValidKeyIndex(refusal.key))
        keyName = KeyNameOfHw(doc, DefaultKeymap(doc.DeviceModel)[static_cast<std::size_t>(refusal.key)][0]);
    // A layer out of range is worded as layer 0.
    const std::wstring layer = LayerText(IsValidLayer(refusal.layer) ? refusal.layer : 0, language);
    // The table is indexed in the order of the enum. The last entry (Refused) has no text, because
    // Refused takes the other branch of the sentence.
    const LimitText& limit = kLimitTexts[static_cast<std::size_t>(refusal.limit)];
    const std::wstring what = limit.what.in(language);
    const std::wstring unit = limit.unit.in(language);
    // Example in English for a delay of 70000: "a delay is 70000 ms, outside what the keyboard can
    // carry (0 to 65535 ms)."
    const std::wstring value = Number(refusal.value), low = Number(refusal.minimum), high = Number(refusal.maximum);
    // The two languages order the sentence differently: each is written whole.
    const qv::Bilingual<std::wstring> text{
        L"按键 " + Number(refusal.key) + L"（" + keyName + L"），" + layer + L"：" +
            (refusal.limit == KeyLimit::Refused
                 ? std::wstring(L"键盘无法接受这个定义。")
                 : what + L"为 " + value + unit + L"，超出键盘可承载的范围（" + low + L" 到 " + high + unit + L"）。") +
            L"未向键盘写入任何内容。",
        L"Key " + Number(refusal.key) + L" (" + keyName + L"), layer " + layer + L": " +
            (refusal.limit == KeyLimit::Refused
                 ? std::wstring(L"the keyboard cannot take this definition.")
                 : what + L" is " + value + unit + L", outside what the keyboard can carry (" + low + L" to " + high +
                       unit + L").") +
            L" Nothing was written to the keyboard."};
    // Both sentences are built, and only the one for the language is returned.
    return text.in(language);
}

}  // namespace conversion
