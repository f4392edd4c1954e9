// Items of the main window: command buttons, Fn layer buttons, the 66 keys and the labels.
#include <array>
#include <vector>

#include "core/layout/ItemIds.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {
namespace {

// Models with a backlight have its button; the others' buttons close up to the left.
constexpr ModelFilter M1 = kWithBacklight;
// Every M1/M23 pair of rows below shares an id but has its own rectangle, so a model sees exactly
// one of the two.
constexpr ModelFilter M23 = kWithoutBacklight;
// Colour of the checked state of the three Fn layer labels.
constexpr Rgb kGreen = 0x00FF00;

// One keyboard row: all its keys share the top and bottom, and each key gives only its left and
// right edges.
struct KeyRow {
    int top, bottom;
    struct Key {
        int number;
        std::string_view caption;
        int left, right;
        std::string_view legend;  // keycap text when it differs from the caption
    };
    std::vector<Key> keys;
};

// Collects the command and layer buttons, then the 66 keys in row order, then the text labels. The
// array order follows that sequence.
std::vector<ItemSpec> BuildMainItems() {
    using K = ItemKind;
    std::vector<ItemSpec> items = {
        // Buttons; their captions are painted into the artwork by the labels below.
        {.id = main_ids::kLanguage, .kind = K::Button, .rect = {880, 92, 1007, 128}, .models = M1},
        {.id = main_ids::kLanguage, .kind = K::Button, .rect = {773, 92, 864, 128}, .models = M23},
        {.id = main_ids::kReadCounters, .kind = K::Button, .rect = {668, 92, 758, 128}, .models = M1},
        {.id = main_ids::kReadCounters, .kind = K::Button, .rect = {564, 92, 654, 128}, .models = M23},
        {.id = main_ids::kHelp, .kind = K::IconButton, .rect = {940, 20, 965, 50}, .legend = "help"},
        {.id = main_ids::kHide, .kind = K::IconButton, .rect = {913, 20, 938, 50}, .legend = "hide"},
        {.id = main_ids::kExit, .kind = K::IconButton, .rect = {967, 20, 992, 50}, .legend = "close"},
        {.id = main_ids::kSaveProfile, .kind = K::Button, .rect = {40, 92, 130, 128}},
        {.id = main_ids::kOpenProfile, .kind = K::Button, .rect = {147, 92, 237, 128}},
        {.id = main_ids::kDefaults, .kind = K::Button, .rect = {251, 92, 341, 128}},
        {.id = main_ids::kWriteKeys, .kind = K::Button, .rect = {355, 92, 445, 128}},
        {.id = main_ids::kBacklight, .kind = K::Button, .rect = {460, 92, 550, 128}, .models = M1},
        {.id = main_ids::kReadAll, .kind = K::Button, .rect = {564, 92, 654, 128}, .models = M1},
        {.id = main_ids::kReadAll, .kind = K::Button, .rect = {460, 92, 550, 128}, .models = M23},
        {.id = main_ids::kFirmware, .kind = K::Button, .rect = {773, 92, 864, 128}, .models = M1},
        {.id = main_ids::kFirmware, .kind = K::Button, .rect = {668, 92, 758, 128}, .models = M23},
        {.id = main_ids::kLeftFnLayer, .kind = K::LayerButton, .rect = {60, 258, 105, 310}, .legend = "L"},
        {.id = main_ids::kRightFnLayer, .kind = K::LayerButton, .rect = {60, 330, 105, 382}, .legend = "R"},
        {.id = main_ids::kNoFnLayer, .kind = K::LayerButton, .rect = {60, 185, 105, 237}, .flags = kCheckedAtStart,
         .legend = "-"},
    };

    // Keys are numbered 1..66 in reading order. Within a row each key's right edge is the next
    // key's left edge, so the row has no gaps: Esc ends at 248 where 1 begins.
    const std::vector<KeyRow> rows = {
        {182, 235, {{1, "ESC", 197, 248, "Esc"}, {2, "1", 248, 299, {}}, {3, "2", 299, 350, {}},
                    {4, "3", 350, 401, {}}, {5, "4", 401, 452, {}}, {6, "5", 452, 503, {}},
                    {7, "6", 503, 554, {}}, {8, "7", 554, 606, {}}, {9, "8", 606, 658, {}},
                    {10, "9", 658, 710, {}}, {11, "0", 710, 761, {}}, {12, "-", 761, 812, {}},
                    {13, "+", 812, 863, "="}, {14, "~", 863, 914, "`"},
                    {15, "BackSpace", 914, 965, "Bksp"}}},
        {235, 288, {{16, "Tab", 197, 274, {}}, {17, "Q", 274, 325, {}}, {18, "W", 325, 376, {}},
                    {19, "E", 376, 427, {}}, {20, "R", 427, 479, {}}, {21, "T", 479, 531, {}},
                    {22, "Y", 531, 583, {}}, {23, "U", 583, 634, {}}, {24, "I", 634, 685, {}},
                    {25, "O", 685, 736, {}}, {26, "P", 736, 787, {}}, {27, "[", 787, 838, {}},
                    {28, "]", 838, 889, {}}, {29, "\\", 889, 965, {}}}},
        {288, 341, {{30, "Caps Lock", 197, 293, "Caps"}, {31, "A", 293, 344, {}},
                    {32, "S", 344, 395, {}}, {33, "D", 395, 446, {}}, {34, "F", 446, 497, {}},
                    {35, "G", 497, 549, {}}, {36, "H", 549, 601, {}}, {37, "J", 601, 653, {}},
                    {38, "K", 653, 704, {}}, {39, "L", 704, 755, {}}, {40, ";", 755, 806, {}},
                    {41, "'", 806, 857, {}}, {42, "Enter", 857, 965, {}}}},
        {341, 394, {{43, "Shift", 197, 318, {}}, {44, "Z", 318, 370, {}}, {45, "X", 370, 422, {}},
                    {46, "C", 422, 473, {}}, {47, "V", 473, 524, {}}, {48, "B", 524, 575, {}},
                    {49, "N", 575, 626, {}}, {50, "M", 626, 677, {}}, {51, "<", 677, 728, ","},
                    {52, ">", 728, 779, "."}, {53, "?", 779, 830, "/"}, {54, "Shift", 830, 913, {}},
                    {55, "Del", 913, 964, {}}}},
        {394, 447, {{56, "Ctrl", 197, 268, {}}, {57, "Win", 268, 320, {}}, {58, "Alt", 320, 371, {}},
                    {59, "LFn", 371, 422, "Fn"}, {60, "Space", 422, 657, ""}, {61, "RFn", 657, 709, "Fn"},
                    {62, "Alt", 709, 761, {}}, {63, "Ctrl", 761, 812, {}}, {64, "Left", 812, 863, "\u2190"},
                    {65, "Down", 863, 914, "\u2193"}, {66, "Right", 914, 965, "\u2192"}}},
    };
    for (const auto& row : rows)
        for (const auto& k : row.keys) {
            // The id offset gives key 1 the id kFirstKey and key 66 the id kFirstKey + 65. Both
            // captions are the same text, and keyIndex keeps the key number.
            ItemSpec key{.id = main_ids::kFirstKey - 1 + k.number, .kind = K::Key, .rect = {k.left, row.top, k.right, row.bottom},
                         .zh = k.caption, .en = k.caption, .keyIndex = k.number};
            // A default-constructed string_view has null data, so {} means "use the caption".
            // Space's "" has non-null data, so its legend stays empty and its keycap gets no text.
            key.legend = k.legend.data() ? k.legend : k.caption;
            items.push_back(key);
        }

    // Same shape as a text-only label, plus an optional model filter for the rows whose position
    // depends on having a backlight.
    auto label = [](int id, std::string_view zh, std::string_view en, Rect r, ModelFilter models = kEveryModel) {
        return ItemSpec{.id = id, .kind = K::Label, .rect = r, .zh = zh, .en = en, .flags = kTextOnly,
                        .models = models};
    };
    // The language label's Chinese-mode caption is English and its English-mode caption is
    // Chinese, so it always names the other language.
    const std::vector<ItemSpec> labels = {
        label(main_ids::kLanguageLabel, "English", "简体中文", {880, 101, 1005, 130}, M1),
        label(main_ids::kLanguageLabel, "English", "简体中文", {772, 101, 864, 130}, M23),
        label(67, "读取计数", "ReadCounter", {668, 101, 758, 130}, M1),
        label(67, "读取计数", "ReadCounter", {564, 101, 654, 130}, M23),
        label(70, "保存配置", "Save", {40, 101, 130, 130}),
        label(71, "打开配置", "Open", {147, 101, 237, 130}),
        label(72, "恢复默认", "Default", {251, 101, 341, 130}),
        label(73, "写入按键", "WriteKeys", {355, 101, 445, 130}),
        label(74, "设置背光", "LightSet", {460, 101, 550, 130}, M1),
        label(75, "读取配置", "ReadAll", {564, 101, 654, 130}, M1),
        label(75, "读取配置", "ReadAll", {460, 101, 550, 130}, M23),
        label(76, "固件升级", "Update", {772, 101, 864, 130}, M1),
        label(76, "固件升级", "Update", {667, 101, 758, 130}, M23),
        label(main_ids::kNoFnLabel, "无FN层", "NoneFN", {59, 170, 110, 190}),
        label(main_ids::kLeftFnLabel, "左FN层", "LeftFN", {59, 241, 110, 261}),
        label(main_ids::kRightFnLabel, "右FN层", "RightFN", {59, 315, 110, 335}),
        label(55, "组合键", "Combo", {286, 483, 356, 503}),
        label(56, "宏定义键", "Macro", {381, 483, 451, 503}),
        label(57, "模拟击键", "Emulation", {476, 483, 546, 503}),
        label(58, "多媒体键", "Multimedia", {574, 483, 644, 503}),
        label(59, "鼠标键", "Mouse", {666, 483, 736, 503}),
        label(60, "操控键", "Function", {763, 483, 833, 503}),
        label(61, "电源键", "Power", {864, 483, 934, 503}),
    };
    // Each label is copied so it can be changed before it is pushed. The three Fn labels get green
    // for their checked state. The no-Fn label starts checked, like the kNoFnLayer button. Labels
    // 55..61 are left-aligned.
    for (ItemSpec l : labels) {
        if (l.id >= main_ids::kNoFnLabel && l.id <= main_ids::kRightFnLabel) l.checkedTextColour = kGreen;
        if (l.id == main_ids::kNoFnLabel) l.flags |= kCheckedAtStart;
        if (l.id >= 55 && l.id <= 61) l.textFormat = kTextLeft;
        items.push_back(l);
    }
    return items;
}

}  // namespace

// The items and the single info-box control are function-local statics, which outlive the spans
// the layout holds. The values 102, 1040 by 680 and 0x0000FF are the item array size, the design
// size and the key colour.
const WindowLayout& MainWindowLayout() {
    static const std::vector<ItemSpec> items = BuildMainItems();
    // The info text box.
    static const std::array<ControlSpec, 1> controls{{
        {.id = main_ids::kInfoBox, .kind = ControlKind::TextBox, .rect = {47, 506, 960, 650}, .fontHeight = 13,
         .frame = {40, 504, 967, 656}},
    }};
    static const WindowLayout layout{WindowId::Main, "main", 102, 1040, 680, 0x0000FF, items, controls};
    return layout;
}

}  // namespace qv::layout
