// Items of the firmware update window.
#include <array>

#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

using K = ItemKind;
// Each caption label repeats its button's rect shifted down by 6 to 8 px, for example Update's
// button at 201..235 and its label at 209..235. Labels 187, 188, 192 and 193 have no name in
// firmware_ids, so they are numbered here.
constexpr std::array<ItemSpec, 11> kItems{{
    {.id = firmware_ids::kClose, .kind = K::IconButton, .rect = {332, 9, 355, 45}, .legend = "close"},
    {.id = firmware_ids::kGetVersion, .kind = K::Button, .rect = {220, 70, 333, 100}, .zh = "获取固件版本", .en = "Default"},
    {.id = firmware_ids::kOpen, .kind = K::Button, .rect = {270, 108, 333, 140}, .zh = "打开", .en = "Open"},
    {.id = firmware_ids::kUpdate, .kind = K::Button, .rect = {47, 201, 129, 235}, .zh = "更新", .en = "Update"},
    {.id = firmware_ids::kCancel, .kind = K::Button, .rect = {237, 201, 327, 235}, .zh = "取消", .en = "Cancel"},
    // Left-aligned so the caption ends before the file box's frame.
    {.id = 187, .kind = K::Label, .rect = {42, 116, 119, 135}, .zh = "载入文件：", .en = "File", .flags = kTextOnly,
     .textFormat = kTextLeft | kTextVCenter | kTextSingleLine},
    {.id = 188, .kind = K::Label, .rect = {100, 13, 266, 45}, .zh = "键盘固件升级", .en = "Firmware Update",
     .flags = kTextOnly},
    {.id = firmware_ids::kGetVersionLabel, .kind = K::Label, .rect = {220, 76, 333, 100}, .zh = "获取固件版本", .en = "Get Version",
     .flags = kTextOnly},
    {.id = firmware_ids::kOpenLabel, .kind = K::Label, .rect = {270, 116, 333, 138}, .zh = "打开", .en = "Open", .flags = kTextOnly},
    {.id = 192, .kind = K::Label, .rect = {47, 209, 129, 235}, .zh = "更新", .en = "Update", .flags = kTextOnly},
    {.id = 193, .kind = K::Label, .rect = {237, 209, 327, 235}, .zh = "取消", .en = "Cancel", .flags = kTextOnly},
}};
// Both boxes are display only; the bar at 100 percent is copied from the checked image.
constexpr std::array<ControlSpec, 3> kControls{{
    {.id = firmware_ids::kVersionBox, .kind = ControlKind::TextEdit, .rect = {44, 78, 206, 96},
     .frame = {40, 74, 210, 100}},
    {.id = firmware_ids::kFileBox, .kind = ControlKind::TextEdit, .rect = {112, 116, 255, 135},
     .frame = {108, 112, 259, 139}},
    {.id = firmware_ids::kBar, .kind = ControlKind::Bar, .rect = {40, 150, 330, 172}},
}};

}  // namespace

// Items and controls are constexpr tables, so only the WindowLayout itself is a function-local
// static, made on the first call.
const WindowLayout& FirmwareLayout() {
    // Each text box's rect lies 4 px inside its frame on every side, for example the version box
    // {44, 78, 206, 96} within {40, 74, 210, 100}; the bar has no frame.
    static const WindowLayout layout{WindowId::Firmware, "firmware", 107, 370, 250, 0xFF0000, kItems, kControls};
    return layout;
}

}  // namespace qv::layout
