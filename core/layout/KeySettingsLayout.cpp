// Items of the key settings window: those of every page and those of page 1 (single key
// and combination).
#include <vector>

#include "core/layout/ItemIds.h"
#include "core/layout/KeySettingsPages.h"
#include "core/layout/WindowTables.h"

namespace qv::layout {

namespace {
// Colour of the Single and Combo captions in their checked state, and of the two Stop Rec
// captions.
constexpr Rgb kGreen = 0x00FF00;
using K = ItemKind;
using namespace ks_ids;

// Builds a text-only label row from an id, a rectangle and both captions; every other field keeps
// the ItemSpec default (caption colour, centred text, font 13, page 0).
ItemSpec Label(int id, Rect r, std::string_view zh, std::string_view en) {
    return {.id = id, .kind = K::Label, .rect = r, .zh = zh, .en = en, .flags = kTextOnly};
}
}  // namespace

// BuildItems adds these rows to the window without touching their page, so they stay on page 0 and
// show on every page whatever their ids are.
std::vector<ItemSpec> KeySettingsCommonItems() {
    std::vector<ItemSpec> items = {
        {.id = kDefault, .kind = K::Button, .rect = {33, 320, 117, 353}},
        {.id = kClear, .kind = K::Button, .rect = {130, 320, 212, 353}},
        {.id = kOk, .kind = K::Button, .rect = {365, 320, 449, 353}},
        {.id = kCancel, .kind = K::Button, .rect = {462, 320, 544, 353}},
    };
    // The seven tabs are 78 design pixels apart: tab t spans 18 + 78t to 95 + 78t, so t = 2 gives
    // 174..251, the same columns as the Emulate label below. Their ids run consecutively from
    // kFirstTab.
    for (int t = 0; t < 7; ++t) items.push_back({.id = kFirstTab + t, .kind = K::Tab, .rect = {18 + 78 * t, 48, 95 + 78 * t, 80}});
    items.push_back({.id = kClose, .kind = K::IconButton, .rect = {545, 10, 565, 30}, .legend = "close"});
    // The button captions sit 8 pixels below their buttons' tops (328 against 320), and the tab
    // captions sit 8 below the tabs (56 against 48). The captions keep the buttons' and tabs' left
    // and right edges.
    const ItemSpec labels[] = {
        Label(40, {1, 12, 573, 33}, "按键设置面板", "Key Settings"),
        Label(37, {37, 328, 117, 353}, "恢复默认", "Default"),
        Label(41, {130, 328, 212, 353}, "清空配置", "Clear"),
        Label(38, {365, 328, 449, 353}, "确定", "OK"),
        Label(39, {462, 328, 544, 353}, "取消", "Cancel"),
        Label(30, {18, 56, 95, 80}, "单/组合键", "Single/Com"),
        Label(31, {96, 56, 173, 80}, "宏定义", "Macro"),
        Label(32, {174, 56, 251, 80}, "模拟击键", "Emulate"),
        Label(33, {252, 56, 329, 80}, "多媒体", "Multimedia"),
        Label(34, {330, 56, 407, 80}, "鼠标", "Mouse"),
        Label(35, {408, 56, 485, 80}, "操控键", "Function"),
        Label(36, {486, 56, 563, 80}, "电源键", "Power"),
    };
    // Labels go after the buttons and tabs, so in array order the interactive rows come first.
    items.insert(items.end(), std::begin(labels), std::end(labels));
    return items;
}

// Page 1 rows. BuildItems gives a row page id / 100, so the literal ids used here (103, 153, 156,
// 157, 161 to 164) land on page 1.
std::vector<ItemSpec> KeySettingsSingleComboPage() {
    std::vector<ItemSpec> items = {
        {.id = kSingleRadio, .kind = K::Radio, .rect = {50, 100, 110, 125}},
        {.id = kComboRadio, .kind = K::Radio, .rect = {210, 100, 275, 125}},
        {.id = 103, .kind = K::Panel, .rect = {45, 135, 160, 155}},
        {.id = kCaptureKey, .kind = K::Button, .rect = {43, 204, 165, 238}},
        {.id = kNewCombo, .kind = K::Button, .rect = {220, 242, 280, 278}},
        {.id = kDeleteCombo, .kind = K::Button, .rect = {290, 242, 350, 278}},
        {.id = kRecordCombo, .kind = K::Button, .rect = {375, 204, 525, 238}},
        {.id = kVirtualSingle, .kind = K::Button, .rect = {43, 242, 165, 278}},
        {.id = kVirtualCombo, .kind = K::Button, .rect = {375, 242, 525, 278}},
    };
    // Six combo list rows with a 16-pixel pitch, each 15 high: row k spans 136 + 16k to 151 + 16k,
    // so k = 5 gives 216..231. They are left-aligned in font 11, and their captions are drawn as
    // text (kScaledText).
    for (int k = 0; k < 6; ++k)
        items.push_back({.id = kFirstComboRow + k, .kind = K::Choice, .rect = {214, 136 + 16 * k, 355, 151 + 16 * k},
                         .flags = kScaledText, .textFormat = kTextLeft, .fontIndex = 11});
    // Three record rows in the right-hand column have the same pitch and font, but no textFormat
    // is set, so their text keeps the centred default.
    for (int k = 0; k < 3; ++k)
        items.push_back({.id = kFirstComboItemRow + k, .kind = K::Choice, .rect = {378, 136 + 16 * k, 522, 151 + 16 * k},
                         .flags = kScaledText, .fontIndex = 11});
    ItemSpec single = Label(kSingleLabel, {70, 104, 130, 125}, "单键", "Single");
    single.checkedTextColour = kGreen;
    ItemSpec combo = Label(kComboLabel, {230, 104, 275, 125}, "组合键", "Combo");
    combo.checkedTextColour = kGreen;
    // Each Stop Rec caption has the same rectangle as the Record caption it pairs with and starts
    // hidden, so the two overlap exactly.
    ItemSpec stop1 = Label(kCaptureStopCaption, {43, 212, 165, 238}, "停止录制", "Stop Rec");
    stop1.textColour = kGreen;
    stop1.flags |= kHidden;
    ItemSpec stop2 = Label(kRecordComboStopCaption, {375, 212, 525, 238}, "停止录制", "Stop Rec");
    stop2.textColour = kGreen;
    stop2.flags |= kHidden;
    // The two list headers span the same columns as the rows below them (214..355 and 378..522)
    // and sit just above the first row, ending at 134 where the rows start at 136.
    ItemSpec comboList = Label(161, {214, 118, 355, 134}, "组合键列表", "Combo List");
    comboList.textFormat = kTextLeft;
    ItemSpec recordList = Label(162, {378, 118, 522, 134}, "录制框", "Record List");
    recordList.textFormat = kTextLeft;
    const ItemSpec labels[] = {
        single, combo,
        Label(153, {45, 135, 160, 155}, "请输入一个单键：", "Press a key:"),
        Label(kCaptureCaption, {43, 212, 165, 238}, "开始录制", "Record"), stop1,
        Label(156, {220, 250, 280, 278}, "新建", "New"),
        Label(157, {290, 250, 350, 278}, "删除", "Delete"),
        // Filled with the chosen key's name while painting.
        {.id = kSingleKeyName, .kind = K::Label, .rect = {48, 166, 160, 188}, .flags = kTextOnly},
        Label(kRecordComboCaption, {375, 212, 525, 238}, "开始录制", "Record"), stop2, comboList, recordList,
        Label(163, {43, 250, 165, 278}, "虚拟键盘输入", "Virtual Key Input"),
        Label(164, {375, 250, 525, 278}, "虚拟键盘输入", "Virtual Key Input"),
    };
    // The page 1 labels follow the page 1 interactive rows, in the same order as in the common
    // group.
    items.insert(items.end(), std::begin(labels), std::end(labels));
    return items;
}

namespace {
// The common rows are copied as they are. Every row of a page group gets page = id / 100 when its
// id is at least 100: id 153 gives page 1 and id 2xx gives page 2. A page row with an id below 100
// would get 0 and show on every page.
std::vector<ItemSpec> BuildItems() {
    std::vector<ItemSpec> items = KeySettingsCommonItems();
    // The page groups are called in order, page 1 first and then the later pages, which keeps
    // their rows in page order after the common rows.
    for (auto* group : {&KeySettingsSingleComboPage, &KeySettingsLaterPages})
        for (ItemSpec item : group()) {
            item.page = item.id >= 100 ? item.id / 100 : 0;
            items.push_back(item);
        }
    return items;
}
}  // namespace

// The items and controls are function-local statics built on the first call. The layout's spans
// point into these vectors, which live as long as the layout does. The values 214, 590 by 370 and
// 0xFF0000 are the item array size, the design size and the key colour.
const WindowLayout& KeySettingsLayout() {
    static const std::vector<ItemSpec> items = BuildItems();
    static const std::vector<ControlSpec> controls = KeySettingsControls();
    static const WindowLayout layout{WindowId::KeySettings, "key_settings", 214, 590, 370, 0xFF0000, items, controls};
    return layout;
}

}  // namespace qv::layout
