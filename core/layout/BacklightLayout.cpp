// Items of the backlight settings window: buttons with their labels, and the 66 keys.
#include <vector>

#include "core/layout/BacklightKeys.h"
#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

// One row of keys sharing a top and bottom edge; each key gives only its own left and right, and
// the table below turns them into a Rect in the order left, top, right, bottom.
struct KeyRow {
    int top, bottom;
    struct Key {
        int number;
        std::string_view name;
        int left, right;
        // Left default-constructed, so its data() is null. That is how "no legend given" is told
        // apart from a legend written as "", which the Space key uses.
        std::string_view legend = {};
    };
    std::vector<Key> keys;
};

// Builds the settings window's items in a fixed order: every button, then one text-only label per
// button with the same id, then the 66 keys.
std::vector<ItemSpec> BuildItems() {
    using K = ItemKind;
    // A button's artwork rect and the rect of its caption. buttonEn, when set, replaces the
    // English text on the button item only; its label keeps en.
    struct Button {
        int id;
        Rect button, label;
        std::string_view zh, en, buttonEn;
    };
    const Button buttons[] = {
        {backlight_ids::kClose, {818, 12, 838, 32}, {350, 13, 502, 45}, "背光设置面板", "BackLight Settings", {}},
        {backlight_ids::kRead, {388, 420, 473, 454}, {393, 428, 475, 454}, "读取背光", "Read", {}},
        {backlight_ids::kDefault, {73, 420, 158, 454}, {78, 428, 160, 454}, "恢复默认", "Default", {}},
        {backlight_ids::kWrite, {493, 420, 578, 454}, {498, 428, 580, 454}, "写入背光", "Write", {}},
        {backlight_ids::kCancel, {703, 420, 788, 454}, {708, 428, 790, 454}, "取消", "Cancel", {}},
        {backlight_ids::kOk, {598, 420, 683, 454}, {603, 428, 685, 454}, "确定", "OK", {}},
        {backlight_ids::kSetAll, {178, 420, 263, 454}, {183, 428, 265, 454}, "全域设置", "Set All", {}},
        {backlight_ids::kMultiKey, {283, 420, 368, 454}, {288, 428, 370, 454}, "多键设置", "Multi Key", "MultiKey"},
    };
    std::vector<ItemSpec> items;
    for (const Button& b : buttons) {
        // The close entry is the only icon button. Its legend names its icon, and the other
        // entries are plain buttons.
        ItemSpec button{.id = b.id, .kind = b.id == backlight_ids::kClose ? K::IconButton : K::Button, .rect = b.button, .zh = b.zh,
                        .en = b.buttonEn.empty() ? b.en : b.buttonEn};
        if (b.id == backlight_ids::kClose) button.legend = "close";
        items.push_back(button);
    }
    // Caption rects sit about 5 px right of and 8 px below their buttons' tops, for example Read:
    // button {388, 420, ...}, label {393, 428, ...}.
    for (const Button& b : buttons)
        items.push_back({.id = b.id, .kind = K::Label, .rect = b.label, .zh = b.zh, .en = b.en, .flags = kTextOnly});
    for (const ItemSpec& key : BacklightKeyItems()) items.push_back(key);
    return items;
}

}  // namespace

// Shared with the multi-key window. Numbers 1..66 run row by row, left to right, and become both
// the key index and the item id.
std::vector<ItemSpec> BacklightKeyItems() {
    const std::vector<KeyRow> rows = {
        {120, 169, {{1, "ESC", 49, 96, "Esc"}, {2, "1", 100, 147}, {3, "2", 151, 198}, {4, "3", 202, 249},
                    {5, "4", 253, 300}, {6, "5", 304, 351}, {7, "6", 355, 402}, {8, "7", 406, 454},
                    {9, "8", 458, 506}, {10, "9", 510, 558}, {11, "0", 562, 609}, {12, "-", 613, 660},
                    {13, "+", 664, 711, "="}, {14, "~", 715, 762, "`"}, {15, "BackSpace", 766, 813, "Bksp"}}},
        {173, 222, {{16, "Tab", 49, 122}, {17, "Q", 126, 173}, {18, "W", 177, 224}, {19, "E", 228, 275},
                    {20, "R", 279, 327}, {21, "T", 331, 379}, {22, "Y", 383, 431}, {23, "U", 435, 482},
                    {24, "I", 486, 533}, {25, "O", 537, 584}, {26, "P", 588, 635}, {27, "[", 639, 686},
                    {28, "]", 690, 737}, {29, "\\", 741, 813}}},
        {226, 274, {{30, "Caps Lock", 49, 141, "Caps"}, {31, "A", 145, 192}, {32, "S", 196, 243}, {33, "D", 247, 294},
                    {34, "F", 298, 345}, {35, "G", 349, 397}, {36, "H", 401, 449}, {37, "J", 453, 501},
                    {38, "K", 505, 552}, {39, "L", 556, 603}, {40, ";", 607, 654}, {41, "'", 658, 705},
                    {42, "Enter", 709, 813}}},
        {278, 326, {{43, "Shift", 49, 166}, {44, "Z", 170, 218}, {45, "X", 222, 270}, {46, "C", 274, 321},
                    {47, "V", 325, 372}, {48, "B", 376, 423}, {49, "N", 427, 474}, {50, "M", 478, 525},
                    {51, "<", 529, 576, ","}, {52, ">", 580, 627, "."}, {53, "?", 631, 678, "/"},
                    {54, "Shift", 682, 761}, {55, "Del", 765, 813}}},
        {330, 380, {{56, "Ctrl", 49, 116}, {57, "Win", 120, 168}, {58, "Alt", 172, 219}, {59, "LFn", 223, 270, "Fn"},
                    {60, "Space", 274, 505, ""}, {61, "RFn", 509, 557, "Fn"}, {62, "Alt", 561, 609},
                    {63, "Ctrl", 613, 660}, {64, "Left", 664, 711, "\u2190"}, {65, "Down", 715, 762, "\u2193"},
                    {66, "Right", 766, 813, "\u2192"}}},
    };
    std::vector<ItemSpec> keys;
    for (const auto& row : rows)
        for (const auto& k : row.keys) {
            // Id is kFirstKey - 1 + number: ESC (1) gets 100, Right (66) gets 165, so every key
            // falls inside kFirstKey..kLastKey.
            ItemSpec key{.id = backlight_ids::kFirstKey - 1 + k.number, .kind = ItemKind::Key, .rect = {k.left, row.top, k.right, row.bottom},
                         .zh = k.name, .en = k.name, .keyIndex = k.number, .tipZh = k.name, .tipEn = k.name};
            // A null legend falls back to the key's name. Space's "" has non-null data, so its
            // keycap stays blank, and ESC shows "Esc" while its tip still reads "ESC".
            key.legend = k.legend.data() ? k.legend : k.name;
            keys.push_back(key);
        }
    return keys;
}

const WindowLayout& BacklightLayout() {
    // Built once, on the first call, and kept for the program's life together with the layout that
    // is made from it.
    static const std::vector<ItemSpec> items = BuildItems();
    static const WindowLayout layout{WindowId::Backlight, "backlight", 82, 870, 480, 0x0103FF, items};
    return layout;
}

}  // namespace qv::layout
