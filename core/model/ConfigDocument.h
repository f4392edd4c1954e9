#pragma once
// Everything the program knows about the keyboard being configured and everything its
// windows hand to each other. One instance lives for the whole program (TheDocument());
// the class stays constructible so tests and tools can make their own.
//
// Assignments are stored per slot: slot = KeyIndex * 3 + layer, KeyIndex 0..66 (0 exists
// but belongs to no key and is never shown, saved or sent), layer NoneFN/RightFN/LeftFN.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/ActionList.h"
#include "core/model/KeyCodes.h"
#include "hwi/CMoraHWI.h"
#include "hwi/WindowMessages.h"

inline constexpr int NoneFN = 0;   // no Fn key held
inline constexpr int RightFN = 1;  // right Fn held
inline constexpr int LeftFN = 2;   // left Fn held

inline constexpr int kKeyIndexCount = 67;  // KeyIndex 0..66
inline constexpr int kFirstKeyIndex = 1;
inline constexpr int kLastKeyIndex = 66;
inline constexpr int kLayerCount = 3;
inline constexpr int kDocumentSlotCount = kKeyIndexCount * kLayerCount;  // 201
inline constexpr int kPickedKeysCapacity = 6;

constexpr int SlotOf(int keyIndex, int layer) { return keyIndex * kLayerCount + layer; }
constexpr bool IsValidKeyIndex(int keyIndex) { return keyIndex >= 0 && keyIndex < kKeyIndexCount; }
constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
constexpr bool IsValidCategory(int category) { return category >= 0 && category < kCategoryCount; }

// The press counters' "not read" value: every byte 200, so every entry is negative.
inline constexpr int kUnreadPressCount = static_cast<int>(0xC8C8C8C8u);

using RgbColour = std::array<int, 3>;  // red, green, blue, each 0..255

class ConfigDocument {
public:
    ConfigDocument();
    ~ConfigDocument() = default;
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // Empties the libraries and key contents, blackens the light and puts every slot back
    // to the DeviceModel's default key map. Leaves Language, DeviceModel, Modified,
    // LoadGuard, CurrentKey, CurrentLayer, the counters and the exchange fields alone.
    void ResetToDefaults();
    // Counters back to "not read": PressCounts all kUnreadPressCount, Most/Least -1.
    void ResetPressCounts();

    // Fields in construction order.
    qv::Language Language = qv::kDefaultLanguage;
    int DeviceModel = 0;      // 1, 2, 3; 0 when no keyboard was found (treated as 1)
    int Modified = 0;         // keys changed since the last successful write
    int LoadGuard = 0;        // a profile was loaded less than 500 ms ago
    float UiScale = 0.0f;     // screen height / 1080, never below 1 once computed

    KeyNameMap KeyNames;             // KeyCode -> name
    KeyCodeTable CodeToHw{};         // KeyCode -> HWCode
    KeyCodeTable HwToCode{};         // HWCode -> KeyCode
    CategoryNameTable CategoryNames; // per language, [ActionCategory]

    int CurrentKey = 0;    // KeyIndex of the key settings window opened last
    int CurrentLayer = 0;  // layer shown and edited

    ActionList MacroLibrary;      // SizeOfView 9
    ActionList ComboLibrary;      // SizeOfView 6
    ActionList EmulationLibrary;  // SizeOfView 9

    std::array<RgbColour, kKeyIndexCount> LightColours{};
    std::array<int, kDocumentSlotCount> Categories{};  // ActionCategory per slot
    std::array<int, kDocumentSlotCount> AssignedHw{};  // HWCode per slot
    std::array<ActionList, kDocumentSlotCount> KeyActions;  // content list per slot

    std::array<int, kKeyIndexCount> PressCounts{};  // negative: not read
    int MostPressedKey = -1;   // KeyIndex with the highest counter, or -1
    int LeastPressedKey = -1;  // KeyIndex with the lowest positive counter, or -1

    // Exchange fields between windows.
    std::array<std::uint8_t, kKeyIndexCount> LightSelection{};  // non-zero = selected
    std::array<RgbColour, kKeyIndexCount> LightPreview{};
    RgbColour PickedColour{};
    int PickedKey = 0;                                      // HWCode, single-key mode
    std::array<int, kPickedKeysCapacity> PickedKeys{};      // HWCodes, combo mode
    int PickedCount = 0;                                    // valid entries of PickedKeys

    CMoraHWI Device;

    hwi::WindowHandle ProgressWindow = 0;  // receives job progress and completion
    std::wstring FirmwarePath;
    std::array<std::int16_t, 2> ShiftStates{};  // left, right Shift as last seen
};

// The program-wide document, constructed on first use and destroyed at exit.
ConfigDocument& TheDocument();

// A document of its own for a model (tools, tests), as start-up leaves the program's: key
// tables built and the model's defaults in place.
std::unique_ptr<ConfigDocument> NewDefaultDocument(int model);
