#pragma once
// Key codes and their names. Two numbering schemes meet here: the desktop's KeyCode
// (virtual-key codes 1..254, our own codes 256..511, +512 for a release in recorded
// events) and the keyboard's own key number, the HWCode (1..204, 0 = no key).
//
// The tables themselves are fields of ConfigDocument (KeyNames, CodeToHw, HwToCode,
// CategoryNames), filled once by BuildKeyTables. Every lookup here is bounded: a
// missing name gives kNoKeyName, unknown text gives 0, an index outside a table is
// treated as "no key".
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/language/Language.h"

class ConfigDocument;

// How a slot (key x layer) is used; the value is what Categories and profiles store.
enum class ActionCategory : int {
    NotSet = 0,
    Single = 1,
    Combo = 2,
    Macro = 3,
    Emulation = 4,
    Multimedia = 5,
    Mouse = 6,
    Function = 7,
    Power = 8,
};
inline constexpr int kCategoryCount = 9;

inline constexpr int kKeyCodeTableSize = 1024;  // size of CodeToHw and HwToCode
inline constexpr int kKeyCodeMask = 511;        // every lookup masks a KeyCode with this
inline constexpr int kReleaseFlag = 512;        // added to a recorded release
inline constexpr int kKeypadEnterCode = 269;    // Enter with the extended-key flag

inline constexpr std::wstring_view kNoKeyName = L"-- --";
inline constexpr std::wstring_view kPressSuffix = L" Down";
inline constexpr std::wstring_view kReleaseSuffix = L" UP";

using KeyNameMap = std::map<int, std::wstring>;
using KeyCodeTable = std::array<int, kKeyCodeTableSize>;
using CategoryNameTable = qv::Bilingual<std::array<std::wstring, kCategoryCount>>;

// Fills KeyNames, CodeToHw, HwToCode and CategoryNames of the document and sets its
// Language to the default (Chinese). Always true.
bool BuildKeyTables(ConfigDocument& doc);

// Name of a KeyCode (masked with 511); with direction " UP" is appended for a code with
// the release flag, " Down" otherwise. A code without a name gives "-- --", no suffix.
std::wstring KeyNameOf(const ConfigDocument& doc, int code, bool withDirection);

// Name of the key a HWCode stands for; "-- --" for 0, negatives, codes without a key and
// anything outside the tables.
std::wstring KeyNameOfHw(const ConfigDocument& doc, int hw);

// HWCode named by an action item text: the millisecond value of a delay item ("<30 ms>"),
// else the HWCode of the lowest code whose name equals the text bare or with " UP" or
// " Down" appended; 0 when nothing matches.
int HwFromStepText(const ConfigDocument& doc, std::wstring_view text);

// Category a single HWCode gets when it is assigned on its own.
ActionCategory CategoryOfHw(int hw);

// Bounded table reads: CodeToHw of code & 511, HwToCode of hw (0 outside 0..1023).
int HwOfCode(const ConfigDocument& doc, int code);
int CodeOfHw(const ConfigDocument& doc, int hw);

// Caption of a category in a language; empty for an unknown category.
std::wstring CategoryName(const ConfigDocument& doc, qv::Language language, int category);

// The same lookups on the program-wide document (TheDocument()).
std::wstring KeyNameOf(int code, bool withDirection);
std::wstring KeyNameOfHw(int hw);
int HwFromStepText(std::wstring_view text);
