#pragma once
// The keyboard family as data: every model difference the device library and the
// tools need is a row here, so no code branches on a model number.
#include <array>
#include <cstdint>
#include <string_view>

namespace hwi {

inline constexpr std::uint16_t kVendorId = 0x0483;
inline constexpr std::string_view kVendorIdText = "0483";
inline constexpr std::string_view kInterfaceText = "mi_01";
inline constexpr int kInterfaceNumber = 1;

struct ModelInfo {
    int value;                       // what DetectDeviceType returns
    std::uint16_t productId;
    std::string_view productIdText;  // lower-case hex, as matched in device paths
    std::string_view name;           // shown to the user
    std::string_view firmwarePrefix; // a firmware file name must begin with this
    std::string_view firmwareName;   // model name in firmware messages
};

inline constexpr std::array<ModelInfo, 3> kModels{{
    {1, 0x502a, "502a", "39QV(XRGB)Ble", "39QV(XRGB)BLe_", "39QV(XRGB)BLe"},
    {2, 0x512a, "512a", "39QV(S)Ble", "39QV(S)BLe_", "39QV(S)BLe"},
    {3, 0x522a, "522a", "39QV(S)", "39QV(S)_", "39QV(S)"},
}};

// Model 0 (nothing found) and unknown values are treated as model 1.
constexpr const ModelInfo& ModelByValue(int value) {
    for (const auto& m : kModels)
        if (m.value == value) return m;
    return kModels[0];
}

constexpr const ModelInfo* ModelByProductText(std::string_view pid) {
    for (const auto& m : kModels)
        if (m.productIdText == pid) return &m;
    return nullptr;
}

inline constexpr int kKeyCount = 66;
inline constexpr int kLayerCount = 3;
inline constexpr int kSlotCount = kKeyCount * kLayerCount;  // 198
inline constexpr int kReportSize = 65;                       // report id + 64-byte payload
inline constexpr int kPayloadSize = 64;
inline constexpr int kLightAreaSize = 198;
inline constexpr int kCounterBlockSize = 264;

}  // namespace hwi
