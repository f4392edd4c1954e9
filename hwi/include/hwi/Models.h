#pragma once
// The keyboard family as data: every difference between the models is a column of their row
// here, so no code branches on a model number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hwi {

inline constexpr std::uint16_t kVendorId = 0x0483;
inline constexpr std::string_view kVendorIdText = "0483";
inline constexpr std::string_view kInterfaceText = "mi_01";
inline constexpr int kInterfaceNumber = 1;

// What a model has besides its 66 keys. The windows' layout rows and the Function page's
// choices name the features they need, so a model's window follows from its row here.
enum ModelFeature : unsigned {
    kModelBacklight = 1u << 0,  // per-key colour light: the backlight window, light functions
    kModelWireless = 1u << 1,   // Bluetooth: the wireless functions
};

// A window's three whole-window images (artwork ids): normal, hover, checked.
struct ModelArt {
    int normal = 0;
    int hover = 0;
    int checked = 0;
};

struct ModelInfo {
    int value;                       // what DetectDeviceType returns
    std::uint16_t productId;
    std::string_view productIdText;  // lower-case hex, as matched in device paths
    std::string_view name;           // shown to the user: window titles, info text, profiles
    std::string_view firmwarePrefix; // a firmware file name must begin with this
    std::string_view firmwareName;   // model name in firmware messages
    unsigned features;               // ModelFeature bits
    bool messageIcons;               // the main window's messages carry an icon
    std::string_view virtualFirmware;  // the version a virtual keyboard of the model answers
    ModelArt mainArt;                // the main window's images, painted from its layout rows
    int functionPageArt;             // the key settings Function page's normal image
};

// Adding a model: a row here, its default key map (app/model/DefaultKeymap.cpp), layout rows
// only where it needs an arrangement no feature gives, and new artwork ids in its row (the
// artwork generator paints them). docs/HACKING.md has the whole recipe.
inline constexpr std::array<ModelInfo, 3> kModels{{
    {.value = 1, .productId = 0x502a, .productIdText = "502a", .name = "39QV(XRGB)Ble",
     .firmwarePrefix = "39QV(XRGB)BLe_", .firmwareName = "39QV(XRGB)BLe", .features = kModelBacklight | kModelWireless,
     .messageIcons = false, .virtualFirmware = "V1.07", .mainArt = {101, 102, 103}, .functionPageArt = 122},
    {.value = 2, .productId = 0x512a, .productIdText = "512a", .name = "39QV(S)Ble",
     .firmwarePrefix = "39QV(S)BLe_", .firmwareName = "39QV(S)BLe", .features = kModelWireless,
     .messageIcons = true, .virtualFirmware = "V1.05", .mainArt = {146, 147, 145}, .functionPageArt = 151},
    {.value = 3, .productId = 0x522a, .productIdText = "522a", .name = "39QV(S)",
     .firmwarePrefix = "39QV(S)_", .firmwareName = "39QV(S)", .features = 0,
     .messageIcons = true, .virtualFirmware = "V1.03", .mainArt = {149, 150, 148}, .functionPageArt = 152},
}};

// What DetectDeviceType returns when no keyboard of the family is attached.
inline constexpr int kNoModel = 0;

// The row of a model value; nothing for a value no model has.
constexpr const ModelInfo* FindModel(int value) {
    for (const auto& m : kModels)
        if (m.value == value) return &m;
    return nullptr;
}

// Every model value in table order, for what iterates the models (tests, tools).
constexpr std::array<int, kModels.size()> ModelValues() {
    std::array<int, kModels.size()> values{};
    for (std::size_t i = 0; i < kModels.size(); ++i) values[i] = kModels[i].value;
    return values;
}

// Model 0 (nothing found) and unknown values are treated as the first model.
constexpr const ModelInfo& ModelByValue(int value) {
    const ModelInfo* m = FindModel(value);
    return m ? *m : kModels[0];
}

constexpr const ModelInfo* ModelByProductText(std::string_view pid) {
    for (const auto& m : kModels)
        if (m.productIdText == pid) return &m;
    return nullptr;
}

// Every model in a help or error text: text(model) for each, ", " between and `last` before
// the last one.
template <class Text>
std::string ModelListText(Text text, std::string_view last = " or ") {
    std::string out;
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        if (i > 0) out += i + 1 == kModels.size() ? std::string(last) : std::string(", ");
        out += text(kModels[i]);
    }
    return out;
}

// The model values: "1, 2 or 3".
inline std::string ModelValuesText(std::string_view last = " or ") {
    return ModelListText([](const ModelInfo& m) { return std::to_string(m.value); }, last);
}

// The model names: "39QV(XRGB)Ble, 39QV(S)Ble or 39QV(S)".
inline std::string ModelNamesText(std::string_view last = " or ") {
    return ModelListText([](const ModelInfo& m) { return std::string(m.name); }, last);
}

inline constexpr int kKeyCount = 66;
inline constexpr int kLayerCount = 3;
inline constexpr int kSlotCount = kKeyCount * kLayerCount;  // 198
inline constexpr int kReportSize = 65;                       // report id + 64-byte payload
inline constexpr int kPayloadSize = 64;
inline constexpr int kLightAreaSize = 198;
inline constexpr int kCounterBlockSize = 264;

}  // namespace hwi
