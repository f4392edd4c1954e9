// Items of the backlight multi-key selection window: close, Set Color, the title and the
// keys of the backlight settings window.
#include <vector>

#include "core/layout/BacklightKeys.h"
#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

std::vector<ItemSpec> BuildItems() {
    using K = ItemKind;
    std::vector<ItemSpec> items = {
        {.id = multikey_ids::kClose, .kind = K::IconButton, .rect = {815, 9, 848, 45}, .legend = "close"},
        {.id = multikey_ids::kSetColour, .kind = K::Button, .rect = {350, 46, 502, 80}, .zh = "设置", .en = "Set Color"},
        {.id = multikey_ids::kClose, .kind = K::Label, .rect = {350, 13, 502, 45}, .zh = "多键设置面板", .en = "Set Multi Key",
         .flags = kTextOnly},
        {.id = multikey_ids::kSetColour, .kind = K::Label, .rect = {355, 55, 502, 80}, .zh = "设置", .en = "Set Color", .flags = kTextOnly},
    };
    for (const ItemSpec& key : BacklightKeyItems()) items.push_back(key);
    return items;
}

}  // namespace

const WindowLayout& MultiKeyLayout() {
    static const std::vector<ItemSpec> items = BuildItems();
    static const WindowLayout layout{WindowId::MultiKey, "multi_key", 70, 870, 410, 0x0103FF, items};
    return layout;
}

}  // namespace qv::layout
