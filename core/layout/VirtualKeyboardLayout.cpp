// Items of the virtual key input window: close, OK, Cancel, the title and 104 keys of a
// full keyboard, identified by the keyboard's own key numbers.
#include <array>
#include <algorithm>
#include <vector>

#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

// hw becomes the item's keyIndex. A top or bottom of 0 takes the row's value, and a non-zero one
// lets a key leave its row: KP+ spans 141..211 and KPEnter 215..285, each two rows tall, while
// Caps Lock starts at 179 instead of 178.
struct VKey {
    int hw;
    std::string_view caption;
    int left, right;
    int top = 0, bottom = 0;  // 0: the row's
    std::string_view legend = {};
};
// A row's top and bottom apply to every key in it that gives no top or bottom of its own.
struct VRow {
    int top, bottom;
    std::vector<VKey> keys;
};

// Lays out the command rows first, then the keys. The keys get their ids only after they are
// sorted by hardware number.
std::vector<ItemSpec> BuildItems() {
    using K = ItemKind;
    std::vector<ItemSpec> items = {
        {.id = vk_ids::kClose, .kind = K::IconButton, .rect = {893, 12, 916, 35}, .legend = "close"},
        {.id = vk_ids::kOk, .kind = K::Button, .rect = {570, 304, 652, 338}},
        {.id = vk_ids::kCancel, .kind = K::Button, .rect = {667, 304, 752, 338}},
        {.id = 88, .kind = K::Label, .rect = {400, 17, 540, 37}, .zh = "虚拟键盘", .en = "Virtual Keyboard",
         .flags = kTextOnly, .fontIndex = 17},
        {.id = 89, .kind = K::Label, .rect = {570, 312, 652, 338}, .zh = "确定", .en = "OK", .flags = kTextOnly},
        {.id = 90, .kind = K::Label, .rect = {667, 312, 752, 338}, .zh = "取消", .en = "Cancel",
         .flags = kTextOnly},
    };
    // Rows are listed top to bottom, and their keys left to right. The hardware numbers do not
    // follow this order: PrtScreen is 78 and NumLock is 91. Numbers 75 to 77 are not used, which
    // leaves 104 keys.
    const std::vector<VRow> rows = {
        {65, 98, {{1, "Esc", 30, 63}, {2, "F1", 106, 139}, {3, "F2", 144, 177}, {4, "F3", 182, 215},
                  {5, "F4", 220, 253}, {6, "F5", 279, 312}, {7, "F6", 317, 350}, {8, "F7", 355, 388},
                  {9, "F8", 393, 426}, {10, "F9", 451, 484}, {11, "F10", 489, 522}, {12, "F11", 527, 560},
                  {13, "F12", 565, 598}, {78, "PrtScreen", 622, 656, 0, 0, "Prt Sc"},
                  {79, "ScrollLock", 660, 694, 0, 0, "Scr Lk"}, {80, "Pause", 698, 732}}},
        {103, 136, {{14, "~", 30, 63, 0, 0, "`"}, {15, "1", 68, 101}, {16, "2", 106, 139}, {17, "3", 144, 177},
                    {18, "4", 183, 216}, {19, "5", 221, 254}, {20, "6", 259, 292}, {21, "7", 297, 330},
                    {22, "8", 335, 368}, {23, "9", 373, 406}, {24, "0", 412, 445}, {25, "-", 450, 483},
                    {26, "+", 488, 521, 0, 0, "="}, {27, "BackSpace", 525, 598, 0, 0, "Bksp"},
                    {81, "Insert", 622, 656, 0, 0, "Ins"}, {82, "Home", 660, 694}, {83, "PgUp", 698, 732, 0, 0, "Pg Up"},
                    {91, "NumLock", 756, 790, 0, 0, "Num Lk"}, {92, "KP/", 794, 828, 0, 0, "/"},
                    {93, "KP*", 832, 866, 0, 0, "*"}, {105, "KP-", 870, 904, 0, 0, "-"}}},
        {141, 174, {{28, "Tab", 30, 84}, {29, "Q", 89, 122}, {30, "W", 127, 160}, {31, "E", 165, 198},
                    {32, "R", 203, 236}, {33, "T", 242, 275}, {34, "Y", 280, 313}, {35, "U", 318, 351},
                    {36, "I", 356, 389}, {37, "O", 394, 427}, {38, "P", 432, 465}, {39, "[", 470, 503},
                    {40, "]", 508, 541}, {41, "\\", 546, 598}, {84, "Delete", 622, 656, 0, 0, "Del"},
                    {85, "End", 660, 694}, {86, "PgDown", 698, 732, 0, 0, "Pg Dn"}, {94, "KP7", 756, 790, 0, 0, "7"},
                    {95, "KP8", 794, 828, 0, 0, "8"}, {96, "KP9", 832, 866, 0, 0, "9"},
                    {106, "KP+", 870, 904, 141, 211, "+"}}},
        {178, 211, {{42, "Caps Lock", 30, 93, 179, 211, "Caps"}, {43, "A", 97, 130}, {44, "S", 135, 168},
                    {45, "D", 173, 207}, {46, "F", 212, 245}, {47, "G", 250, 283}, {48, "H", 288, 321},
                    {49, "J", 326, 359}, {50, "K", 364, 397}, {51, "L", 402, 435}, {52, ";", 440, 474},
                    {53, "'", 478, 512}, {54, "Enter", 516, 598}, {97, "KP4", 756, 790, 0, 0, "4"},
                    {98, "KP5", 794, 828, 0, 0, "5"}, {99, "KP6", 832, 866, 0, 0, "6"}}},
        {215, 248, {{55, "Shift", 30, 115}, {56, "Z", 120, 153}, {57, "X", 158, 191}, {58, "C", 196, 230},
                    {59, "V", 234, 268}, {60, "B", 272, 306}, {61, "N", 310, 344}, {62, "M", 348, 382},
                    {63, "<", 386, 420, 0, 0, ","}, {64, ">", 425, 459, 0, 0, "."}, {65, "?", 463, 497, 0, 0, "/"},
                    {66, "Shift", 502, 598}, {87, "Up", 660, 694, 0, 0, "\u2191"}, {100, "KP1", 756, 790, 0, 0, "1"},
                    {101, "KP2", 794, 828, 0, 0, "2"}, {102, "KP3", 832, 866, 0, 0, "3"},
                    {107, "KPEnter", 870, 904, 215, 285, "Ent"}}},
        {252, 285, {{67, "Ctrl", 30, 75}, {68, "Win", 80, 125}, {69, "Alt", 130, 175},
                    {70, "Space", 180, 398, 0, 0, ""}, {71, "Alt", 403, 448}, {72, "Win", 453, 498},
                    {73, "Menu", 503, 548}, {74, "Ctrl", 553, 598}, {88, "Left", 622, 656, 0, 0, "\u2190"},
                    {89, "Down", 660, 694, 0, 0, "\u2193"}, {90, "Right", 698, 732, 0, 0, "\u2192"},
                    {103, "KP0", 756, 828, 0, 0, "0"}, {104, "KP.", 832, 866, 0, 0, "."}}},
    };
    // The keys are collected apart from the other rows so they can be sorted before they are
    // numbered.
    std::vector<ItemSpec> keys;
    for (const auto& row : rows)
        for (const auto& k : row.keys) {
            // The id is a placeholder until the sort below. The keycaps use font 15 instead of the
            // default 13.
            ItemSpec key{.id = 0, .kind = K::Key,
                         .rect = {k.left, k.top ? k.top : row.top, k.right, k.bottom ? k.bottom : row.bottom},
                         .zh = k.caption, .en = k.caption, .keyIndex = k.hw, .fontIndex = 15};
            // Same legend rule as the main window: an empty {} legend means the caption, and ""
            // (Space) means no text.
            key.legend = k.legend.data() ? k.legend : k.caption;
            keys.push_back(key);
        }
    // The hardware numbers are unique, so an unstable sort still gives a fixed order.
    std::sort(keys.begin(), keys.end(), [](const ItemSpec& a, const ItemSpec& b) { return a.keyIndex < b.keyIndex; });
    // Ids follow hardware-number order. Esc (1) gets kFirstKey, and because 75 to 77 are skipped,
    // PrtScreen (78) is the 75th key and gets kFirstKey + 74.
    int id = vk_ids::kFirstKey;
    for (auto& k : keys) {
        k.id = id++;
        items.push_back(k);
    }
    return items;
}

}  // namespace

// The items and the result box are function-local statics, which outlive the layout's spans. The
// box sits inside its frame with a 4-pixel margin on each side: 20..520 inside 16..524.
const WindowLayout& VirtualKeyboardLayout() {
    static const std::vector<ItemSpec> items = BuildItems();
    // The result box under the keys.
    static const std::array<ControlSpec, 1> controls{{
        {.id = vk_ids::kResultBox, .kind = ControlKind::TextBox, .rect = {20, 305, 520, 337}, .fontHeight = 15,
         .frame = {16, 301, 524, 341}},
    }};
    // The values 110, 940 by 360 and 0x0000FF are the item array size, the design size and the key
    // colour.
    static const WindowLayout layout{WindowId::VirtualKeyboard, "virtual_keyboard", 110, 940, 360, 0x0000FF, items,
                                     controls};
    return layout;
}

}  // namespace qv::layout
