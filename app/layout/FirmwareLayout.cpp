// Items of the firmware update window.
#include <array>

#include "app/layout/WindowTables.h"

namespace qv::layout {
namespace {

using K = ItemKind;
// Each text-only label covers the same horizontal span as the button carrying its words, starting
// a few units lower. The close button has no text, only a legend. The array size has to match the
// count of entries.
constexpr std::array<ItemSpec, 11> kItems{{
    {.id = 89, .kind = K::IconButton, .rect = {332, 9, 355, 45}, .legend = "close"},
    {.id = 90, .kind = K::Button, .rect = {220, 70, 333, 100}, .zh = "获取固件版本", .en = "Default"},
    {.id = 91, .kind = K::Button, .rect = {270, 108, 333, 140}, .zh = "打开", .en = "Open"},
    {.id = 92, .kind = K::Button, .rect = {47, 201, 129, 235}, .zh = "更新", .en = "Update"},
    {.id = 93, .kind = K::Button, .rect = {237, 201, 327, 235}, .zh = "取消", .en = "Cancel"},
    {.id = 187, .kind = K::Label, .rect = {42, 116, 119, 135}, .zh = "载入文件：", .en = "File", .flags = kTextOnly},
    {.id = 188, .kind = K::Label, .rect = {100, 13, 266, 45}, .zh = "键盘固件升级", .en = "Firmware Update",
     .flags = kTextOnly},
    {.id = 190, .kind = K::Label, .rect = {220, 76, 333, 100}, .zh = "获取固件版本", .en = "Get Version",
     .flags = kTextOnly},
    {.id = 191, .kind = K::Label, .rect = {270, 116, 333, 138}, .zh = "打开", .en = "Open", .flags = kTextOnly},
    {.id = 192, .kind = K::Label, .rect = {47, 209, 129, 235}, .zh = "更新", .en = "Update", .flags = kTextOnly},
    {.id = 193, .kind = K::Label, .rect = {237, 209, 327, 235}, .zh = "取消", .en = "Cancel", .flags = kTextOnly},
}};

}  // namespace

// The layout is built on the first call and kept in a function-local static. The returned
// reference therefore stays valid for the rest of the program, and every caller shares the same
// items.
const WindowLayout& FirmwareLayout() {
    static const WindowLayout layout{WindowId::Firmware, "firmware", 107, 370, 250, 0xFF0000, kItems};
    return layout;
}

}  // namespace qv::layout
