// Items of the progress window shown while a device job runs.
#include <array>

#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

using K = ItemKind;
constexpr std::array<ItemSpec, 5> kItems{{
    {.id = progress_ids::kClose, .kind = K::IconButton, .rect = {332, 9, 355, 45}, .legend = "close"},
    {.id = progress_ids::kCancel, .kind = K::Button, .rect = {237, 201, 327, 235}},
    {.id = 187, .kind = K::Label, .rect = {42, 116, 333, 135}, .zh = "正在读写键盘，请勿插拔！",
     .en = "Keep the keyboard connected!", .flags = kTextOnly},
    {.id = 188, .kind = K::Label, .rect = {100, 13, 266, 45}, .zh = "读写进度", .en = "Progress",
     .flags = kTextOnly},
    {.id = 193, .kind = K::Label, .rect = {237, 209, 327, 235}, .zh = "取消", .en = "Cancel",
     .flags = kTextOnly},
}};
// The bar at 100 percent; the window copies a growing part of it from the checked image.
constexpr std::array<ControlSpec, 1> kControls{{
    {.id = progress_ids::kBar, .kind = ControlKind::Bar, .rect = {40, 150, 270, 172}},
}};

}  // namespace

const WindowLayout& ProgressLayout() {
    static const WindowLayout layout{WindowId::Progress, "progress", 107, 370, 250, 0xFF0000, kItems, kControls};
    return layout;
}

}  // namespace qv::layout
