#pragma once
// What differs between two configurations as the keyboard holds them: every key and layer
// whose definition would go out differently, and every key colour. Used to compare a
// profile with what was read from the keyboard, and to verify a write by reading it back.
#include <string>
#include <vector>

#include "core/language/Language.h"
#include "core/model/DocumentState.h"

namespace conversion {

struct ConfigDifference {
    enum class What { Key, Colour };
    What what = What::Key;
    int key = 0;     // KeyIndex 1..66
    int layer = 0;   // Key only: 0 NoneFN, 1 RightFN, 2 LeftFN
    std::wstring profile;   // the assignment or colour on each side, as text
    std::wstring keyboard;
};

// Keys layer by layer in write order, then colours. Two slots are equal when the keyboard
// would give back the same definition for both: each side is built, decoded as a read
// decodes it and built again, so the names a read gives back ("F1" for "F1 Down") and what
// the keyboard does not keep (a recorded macro's closing delay) do not count as differences.
// doc supplies the key tables; language, that of the assignments' text.
std::vector<ConfigDifference> CompareConfigurations(const ConfigDocument& doc, const DocumentState& profile,
                                                    const DocumentState& keyboard,
                                                    qv::Language language = qv::Language::English);

// How a difference is told: qvctl compares a profile with the keyboard in English; the main
// window compares the configuration it shows, in the language it shows.
struct DifferenceWording {
    qv::Language language = qv::Language::English;
    std::wstring mine = L"profile";
    std::wstring keyboard = L"keyboard";
};

// "key 31 (E) NoneFN: profile Combo LCTRL C, keyboard Single E"
// "key 5 (4) colour: profile #FF0000, keyboard #000000"
std::wstring DescribeDifference(const ConfigDocument& doc, const ConfigDifference& difference,
                                const DifferenceWording& wording = {});

// The layer's name as the window's buttons say it in English: NoneFN, RightFN, LeftFN.
std::wstring LayerName(int layer);

}  // namespace conversion
