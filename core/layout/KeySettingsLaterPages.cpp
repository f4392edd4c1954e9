// Items of the key settings pages 2 (macro), 3 (emulation) and 4 to 7 (action choices).
#include <vector>

#include "core/layout/KeySettingsPages.h"

namespace qv::layout {

namespace {

// Text colour of the "Stop Rec" captions that StopLabel makes.
constexpr Rgb kGreen = 0x00FF00;
using K = ItemKind;

// A text-only caption, centred unless a format is given; both language texts must be passed.
ItemSpec Label(int id, Rect r, std::string_view zh, std::string_view en, unsigned format = kTextCenter) {
    return {.id = id, .kind = K::Label, .rect = r, .zh = zh, .en = en, .flags = kTextOnly, .textFormat = format};
}
// Placed exactly over a page's "Record" caption, with the same rect (268 over 267, 353 over 352),
// green and flagged hidden from the start.
ItemSpec StopLabel(int id, Rect r) {
    ItemSpec l = Label(id, r, "停止录制", "Stop Rec");
    l.textColour = kGreen;
    l.flags |= kHidden;
    return l;
}
// Nine list rows, ids firstId..firstId+8 to match kListRows. Row k spans 114+14k..127+14k, so the
// last row (k = 8) ends at 239, just above the list bars' bottom at 241.
void Rows(std::vector<ItemSpec>& items, int firstId, int left, int right) {
    for (int k = 0; k < 9; ++k)
        items.push_back({.id = firstId + k, .kind = K::Choice, .rect = {left, 114 + 14 * k, right, 127 + 14 * k},
                         .flags = kScaledText, .textFormat = kTextLeft, .fontIndex = 11});
}

// Page 2. The five radios stack 20 px apart at x 390..405 (115, 135, 155, 175, 195), and each
// caption beside them starts at x 407.
void MacroPage(std::vector<ItemSpec>& items) {
    const ItemSpec controls[] = {
        {.id = 201, .kind = K::Radio, .rect = {390, 115, 405, 130}},
        {.id = 203, .kind = K::Radio, .rect = {390, 175, 405, 190}},
        {.id = 205, .kind = K::Button, .rect = {45, 258, 105, 288}},
        {.id = 206, .kind = K::Button, .rect = {114, 258, 174, 288}},
        {.id = 207, .kind = K::Button, .rect = {385, 215, 539, 248}},
        {.id = 208, .kind = K::Radio, .rect = {390, 135, 405, 150}},
        {.id = 209, .kind = K::Radio, .rect = {390, 155, 405, 170}},
        {.id = 210, .kind = K::Radio, .rect = {390, 195, 405, 210}},
    };
    items.insert(items.end(), std::begin(controls), std::end(controls));
    // The macro list's rows, 221..229, on the left.
    Rows(items, 221, 37, 178);
    // The record list's rows, 241..249, on the right, under the row editor of the same width.
    Rows(items, 241, 213, 355);
    // Vertically centred only, so the lines split at each \n are centred within 254..308.
    ItemSpec hint = Label(269, {230, 254, 539, 308},
                          "温馨提示：录制框中单击鼠标右键可插入鼠标功能\n录制框中选中延时参数并双击鼠标左键可对其编辑",
                          "Tip:Right of mouse click to insert mouse actions in\nrecord list. Select delay parameter and "
                          "double click\nleft of mouse to edit in record list.",
                          kTextVCenter);
    const ItemSpec labels[] = {
        Label(261, {407, 111, 475, 129}, "次数播放", "Times Play", kTextLeft),
        Label(262, {407, 174, 475, 192}, "自动延时", "Auto delay", kTextLeft),
        Label(265, {45, 264, 105, 288}, "新建", "New"),
        Label(266, {114, 264, 174, 288}, "删除", "Remove"),
        Label(267, {385, 224, 539, 248}, "开始录制", "Record"),
        StopLabel(268, {385, 224, 539, 248}),
        hint,
        Label(270, {37, 95, 178, 111}, "宏列表", "Macro List", kTextLeft),
        Label(271, {213, 95, 355, 111}, "录制框", "Record List", kTextLeft),
        Label(272, {407, 132, 570, 150}, "按下播放，释放停止", "Press play, release stop", kTextLeft),
        Label(273, {407, 153, 520, 171}, "按键开/关播放", "Press to play/stop", kTextLeft),
        Label(274, {407, 195, 510, 213}, "记录延时", "Record delay", kTextLeft),
        Label(275, {522, 111, 580, 129}, "次", "times", kTextLeft),
        // The unit of the interval reuses id 262; nothing looks it up by id.
        Label(262, {522, 174, 580, 192}, "毫秒", "ms", kTextLeft),
    };
    items.insert(items.end(), std::begin(labels), std::end(labels));
}

// Page 3, laid out like the macro page. Its lists use the same columns, and its New and Remove
// buttons use the same rects.
void EmulationPage(std::vector<ItemSpec>& items) {
    const ItemSpec controls[] = {
        {.id = 301, .kind = K::Panel, .rect = {383, 110, 467, 140}},
        {.id = 302, .kind = K::Button, .rect = {383, 150, 538, 176}},
        {.id = 305, .kind = K::Button, .rect = {45, 258, 105, 288}},
        {.id = 306, .kind = K::Button, .rect = {114, 258, 174, 288}},
    };
    items.insert(items.end(), std::begin(controls), std::end(controls));
    Rows(items, 321, 37, 178);
    Rows(items, 341, 213, 355);
    const ItemSpec labels[] = {
        Label(351, {387, 112, 447, 130}, "延时", "Delay"),
        Label(352, {383, 154, 538, 176}, "开始录制", "Record"),
        StopLabel(353, {383, 154, 538, 176}),
        Label(351, {510, 112, 550, 130}, "毫秒", "ms"),
        Label(355, {45, 264, 105, 288}, "新建", "New"),
        Label(356, {114, 264, 174, 288}, "删除", "Remove"),
        Label(357, {37, 95, 178, 111}, "模拟击键列表", "Emu List", kTextLeft),
        Label(358, {213, 95, 355, 111}, "录制框", "Record List", kTextLeft),
    };
    items.insert(items.end(), std::begin(labels), std::end(labels));
}

// One choice of pages 4 to 7. hw becomes the item's actionCode, and models stays kEveryModel
// unless an entry names a filter.
struct Choice {
    int id;
    Rect rect;
    int hw;
    std::string_view tipZh, tipEn, legend;
    ModelFilter models = kEveryModel;
};

void Choices(std::vector<ItemSpec>& items, const std::vector<Choice>& choices) {
    for (const Choice& c : choices)
        items.push_back({.id = c.id, .kind = K::Choice, .rect = c.rect, .models = c.models, .actionCode = c.hw,
                         .tipZh = c.tipZh, .tipEn = c.tipEn, .legend = c.legend});
}

// Page 4. Choices are 35 x 36 and step 50 px right; the top row holds eight at y 152..188, and the
// lower row holds ten at y 235..272, low(9) ending at x 531.
void MultimediaPage(std::vector<ItemSpec>& items) {
    auto top = [](int i) { return Rect{46 + 50 * i, 152, 81 + 50 * i, 188}; };
    auto low = [](int i) { return Rect{46 + 50 * i, 235, 81 + 50 * i, 272}; };
    Choices(items, {
        {401, top(0), 115, "播放器", "Media Select", "media"}, {402, top(1), 111, "播放/暂停", "Play/Pause", "play"},
        {403, top(2), 110, "停止", "Stop", "stop"}, {404, top(3), 108, "下一首", "Next Track", "next"},
        {405, top(4), 109, "上一首", "Previous Track", "prev"}, {406, top(5), 114, "音量减小", "Volume Down", "voldown"},
        {407, top(6), 113, "音量加大", "Volume Up", "volup"}, {408, top(7), 112, "静音", "Mute", "mute"},
        {409, low(0), 121, "后退", "WWW Back", "back"}, {410, low(1), 122, "前进", "WWW Forward", "forward"},
        {411, low(2), 123, "停止", "WWW Stop", "stop"}, {412, low(3), 124, "刷新", "WWW Refresh", "refresh"},
        {413, low(4), 125, "收藏夹", "WWW Favorites", "star"}, {414, low(5), 119, "搜索", "WWW Search", "search"},
        {415, low(6), 116, "邮件", "E-mail", "mail"}, {416, low(7), 120, "主页", "WWW Home", "home"},
        {417, low(8), 118, "资源管理器", "My Computer", "computer"}, {418, low(9), 117, "计算器", "Calculator", "calc"},
    });
    items.push_back(Label(451, {46, 127, 167, 150}, "多媒体功能", "Media Function", kTextLeft));
    items.push_back(Label(452, {46, 207, 167, 230}, "浏览器功能", "Browser Function", kTextLeft));
}

// Page 5. Choices carry no text; each gets a centred label of id + 50 (552..564) over the same
// rect.
void MousePage(std::vector<ItemSpec>& items) {
    struct M {
        int id, hw;
        std::string_view zh, en;
    };
    const M rows[] = {
        {502, 126, "左移", "Move Left"}, {503, 127, "右移", "Move Right"}, {504, 128, "上移", "Move Up"},
        {505, 129, "下移", "Move Down"}, {506, 130, "左键", "Left Click"}, {507, 131, "右键", "Right Click"},
        {508, 132, "中键", "Middle Click"}, {509, 133, "滚轮前翻", "Wheel Up"}, {510, 134, "滚轮后翻", "Wheel Down"},
        {511, 199, "左键双击", "Left Double Click"}, {512, 158, "单元时间", "Uint Time"},
        {513, 157, "单元像素", "Uint Pixel"}, {514, 173, "首延迟", "First Delay"},
    };
    // Index i = id - 502. The first ten ids fill the left column 17 px apart; from i = 10 on, a
    // second column restarts at the top, for example 512 (i = 10) at {154, 114, 258, 130} and 514
    // (i = 12) at y 148..164.
    auto rectOf = [](int id) {
        const int i = id - 502;
        return i < 10 ? Rect{37, 114 + 17 * i, 140, 130 + 17 * i} : Rect{154, 114 + 17 * (i - 10), 258, 130 + 17 * (i - 10)};
    };
    for (const M& m : rows)
        items.push_back({.id = m.id, .kind = K::Choice, .rect = rectOf(m.id), .actionCode = m.hw});
    for (const M& m : rows) items.push_back(Label(m.id + 50, rectOf(m.id), m.zh, m.en));
}

// Page 6. Four rows of 36 x 36 choices at fixed heights; a and b are key functions, and c and d
// are light functions.
void FunctionPage(std::vector<ItemSpec>& items) {
    // The wireless functions on models with Bluetooth, the light functions on those with a backlight.
    constexpr ModelFilter M12 = kWithWireless;
    constexpr ModelFilter M1 = kWithBacklight;
    auto a = [](int left) { return Rect{left, 112, left + 36, 148}; };
    auto b = [](int left) { return Rect{left, 155, left + 36, 191}; };
    auto c = [](int left) { return Rect{left, 220, left + 36, 256}; };
    auto d = [](int left) { return Rect{left, 265, left + 36, 301}; };
    // Lefts mostly step 48 px (c and d step 64). The last two of rows a and b sit at 462 and 508,
    // and id 600 is placed between 609 and 610.
    Choices(items, {
        {601, a(31), 170, "蓝牙设备3", "Bluetooth device3", "BT3", M12},
        {602, a(79), 169, "蓝牙设备2", "Bluetooth device2", "BT2", M12},
        {603, a(127), 168, "蓝牙设备1", "Bluetooth device1", "BT1", M12},
        {604, a(175), 167, "有线/无线切换", "Wire/Wireless Exchange", "USB/BT", M12},
        {605, a(223), 149, "按键触发行程切换", "Adjust Trigger Point", "Trig"},
        {606, a(271), 177, "按键扫描时间", "Key Scan Peroid", "Scan"},
        {607, a(319), 171, "游戏模式", "Game mode", "Game", M12},
        {608, a(367), 172, "节能模式", "ECO mode", "ECO", M12},
        {609, a(415), 155, "Win/Mac系统切换", "Win/Mac System Exchange", "Win/Mac"},
        {600, a(462), 180, "蓝牙设备4", "Bluetooth device4", "BT4", M12},
        {610, a(508), 181, "蓝牙设备5", "Bluetooth device5", "BT5", M12},
        {611, b(31), 153, "锁Win", "Win Lock", "Win Lock"},
        {612, b(79), 150, "锁键盘", "Keyboard Lock", "Lock"},
        {613, b(127), 151, "Up与右Shift共用", "Up share with RightShift", "Up/Sft"},
        {614, b(175), 174, "按键击打速率", "Key Repeat Rate", "Rate"},
        {615, b(223), 175, "按键响应延迟", "Key Response Delay", "Delay"},
        {616, b(271), 166, "左FN键,按键的3个层须同时设置", "Left FN key,Key's 3 level must be set to LFN", "LFn"},
        {617, b(319), 156, "右FN键,按键的3个层须同时设置", "Right FN key,Key's 3 level must be set to RFN", "RFn"},
        {618, b(367), 159, "可编程键盘", "Programmable Keyboard", "Prog"},
        {619, b(415), 152, "Caps/Ctrl切换", "Caps/Ctrl Exchange", "Caps/Ctrl"},
        {620, b(462), 176, "USB回报率", "USB Report Rate", "Hz"},
        {621, c(31), 137, "演示", "Demonstrate", "Demo", M1},
        {622, c(95), 138, "流星雨", "Star shower", "Star", M1},
        {623, c(159), 139, "涟漪", "Riffle", "Ripple", M1},
        {624, c(223), 144, "背光亮度-", "Backlight Lighteness-", "Lum-", M1},
        {625, c(287), 145, "背光亮度+", "Backlight Lighteness+", "Lum+", M1},
        {632, c(351), 140, "演示暂停", "Demo Stop", "Pause", M1},
        {626, d(31), 135, "背光开关", "Backlight switch", "Light", M1},
        {627, d(95), 141, "背光呼吸", "Backlight Breathe", "Breath", M1},
        {628, d(159), 136, "背光自定义", "Backlight Macro", "Custom", M1},
        {629, d(223), 143, "呼吸频率+", "Breathe Frequence+", "Freq+", M1},
        {630, d(287), 142, "呼吸频率-", "Breathe Frequence-", "Freq-", M1},
        {631, d(351), 148, "背景颜色切换", "Back Color Exchange", "Color", M1},
    });
    items.push_back(Label(651, {36, 92, 167, 150}, "按键功能", "Key Function", kTextLeft));
    items.push_back(Label(652, {36, 200, 167, 230}, "背光功能", "Backlight Function", kTextLeft));
}

// Page 7. These three choices carry no legend; each caption sits 6 px below its choice's top.
void PowerPage(std::vector<ItemSpec>& items) {
    Choices(items, {
        {701, {162, 160, 242, 190}, 75, "唤醒", "WakeUp", {}},
        {702, {251, 160, 331, 190}, 76, "睡眠", "Sleep", {}},
        {703, {340, 160, 420, 190}, 77, "电源", "Power", {}},
    });
    items.push_back(Label(751, {162, 166, 242, 190}, "唤醒", "Wake"));
    items.push_back(Label(752, {251, 166, 331, 190}, "睡眠", "Sleep"));
    items.push_back(Label(753, {340, 166, 420, 190}, "电源", "Power"));
}

}  // namespace

// Appends pages 2 to 7 in order. Which page an item shows on is read from its id's hundreds digit,
// not from where it sits in the vector.
std::vector<ItemSpec> KeySettingsLaterPages() {
    std::vector<ItemSpec> items;
    MacroPage(items);
    EmulationPage(items);
    MultimediaPage(items);
    MousePage(items);
    FunctionPage(items);
    PowerPage(items);
    return items;
}

}  // namespace qv::layout
