#pragma once
// What the keyboard's definition reports can carry, checked on the arrays the conversion
// builds before a key table write: a key the keyboard cannot take refuses the whole write,
// with a message naming the key, its layer and the limit, instead of going out empty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/Language.h"

class ConfigDocument;

namespace conversion {

// The layout of a key configuration array: element 0 is its kind; a macro's array starts
// with six ints (kind, play mode, cycles, step format, interval, step count).
inline constexpr int kKindNormal = 0;
inline constexpr int kKindContinuous = 1;
inline constexpr int kKindMacro = 2;
inline constexpr int kMacroHeaderInts = 6;

// The bounds of the wire format (one report per combo or emulation, one byte per count and
// code, two bytes per delay, a macro body of at most 65535 bytes).
inline constexpr int kMaxComboCodes = 58;
inline constexpr int kMaxEmulationCodes = 56;
inline constexpr int kMaxMacroCycles = 255;
inline constexpr int kMaxMacroBodyBytes = 0xFFFF;
inline constexpr int kMacroPairedStepBytes = 4;
inline constexpr int kMaxWireCode = 255;
inline constexpr int kMaxWireDelay = 0xFFFF;

enum class KeyLimit {
    ComboKeys,      // keys in a combo
    EmulationKeys,  // keys in an emulation
    MacroCycles,    // repeat count of a macro
    MacroSteps,     // steps of a macro
    Delay,          // an interval or a step's delay, in ms
    KeyCode,        // a hardware code
    Refused,        // the device library refused the definition for another reason
};

struct KeyRefusal {
    int key = 0;    // KeyIndex 1..66
    int layer = 0;  // 0 NoneFN, 1 RightFN, 2 LeftFN
    KeyLimit limit = KeyLimit::Refused;
    long long value = 0;  // what the key asks for
    int minimum = 0;      // what the keyboard can carry
    int maximum = 0;
};

// The first limit a key configuration array (as BuildKeyConfig makes it) goes beyond.
std::optional<KeyRefusal> CheckKeyConfig(const std::vector<int>& values);

// The message for the user in the language.
std::wstring DescribeRefusal(const ConfigDocument& doc, const KeyRefusal& refusal, qv::Language language);

}  // namespace conversion
