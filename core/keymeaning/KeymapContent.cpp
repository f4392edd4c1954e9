/*
 * Builds the printable keymap description from a ConfigDocument. It fills in captions in the
 * requested language, a legend row for each kind that has a colour, and the bounding box of the
 * model's main-window key items. It then adds one sheet per requested layer, giving each key its
 * legend, meaning and category, and, when asked for and the model has backlight, a colour sheet.
 * Keys come from the main-window layout for the document's model, limited to the valid key index
 * range, and every sheet walks the same list, so their cells line up.
 */
#include "core/keymeaning/KeymapContent.h"

#include <algorithm>

#include "core/keymeaning/KeyMeaning.h"
#include "core/layout/ItemIds.h"
#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "core/model/Utf8Text.h"
#include "hwi/Models.h"

namespace qv::keymap {
namespace {

// Ties a layer's request bit to its layer number, its main-window label and the word ParseLayers
// accepts.
struct LayerRow {
    unsigned bit;
    int layer;
    int labelId;  // the main window's label naming the layer
    std::string_view word;
};
constexpr LayerRow kLayerRows[] = {
    {kNoneFnBit, NoneFN, layout::main_ids::kNoFnLabel, "NoneFN"},
    {kLeftFnBit, LeftFN, layout::main_ids::kLeftFnLabel, "LeftFN"},
    {kRightFnBit, RightFN, layout::main_ids::kRightFnLabel, "RightFN"},
};

using Caption = Bilingual<const char*>;
constexpr Caption kProfileCaption{"配置文件：", "Profile: "};
constexpr Caption kKeyboardSource{"读自键盘", "Read from the keyboard"};
constexpr Caption kDateCaption{"日期：", "Date: "};
constexpr Caption kKindsCaption{"键类型", "Kinds"};
constexpr Caption kNotesCaption{"注释", "Notes"};
constexpr Caption kContinued{"（续）", " (continued)"};
constexpr Caption kColoursCaption{"背光颜色", "Backlight colours"};

// The space bar's keycap is blank; the sheet names it.
std::string LegendOf(const layout::ItemSpec& key, Language language) {
    return std::string(key.legend.empty() ? Bilingual{key.zh, key.en}.in(language) : key.legend);
}

}  // namespace

bool HasColourPage(int deviceModel) { return (hwi::ModelByValue(deviceModel).features & hwi::kModelBacklight) != 0; }

std::optional<unsigned> ParseLayers(std::string_view word) {
    // "all" selects every layer; otherwise the word must match one row's word exactly, and any
    // other word gives nullopt.
    if (word == "all") return kAllLayers;
    for (const LayerRow& row : kLayerRows)
        if (word == row.word) return row.bit;
    return std::nullopt;
}

KeymapContent BuildKeymapContent(const ConfigDocument& doc, const KeymapRequest& request) {
    const Language language = request.language;
    // The stored model goes through ModelByValue, and its value is used for the layout lookup and
    // the backlight check.
    const int model = hwi::ModelByValue(doc.DeviceModel).value;
    KeymapContent content;
    content.title = std::string(hwi::ModelByValue(model).name);
    // An empty source means the keymap was read from the keyboard; otherwise the profile caption
    // is put before it.
    content.sourceLine = request.source.empty() ? std::string(kKeyboardSource.in(language)) : std::string(kProfileCaption.in(language)) + request.source;
    content.dateLine = std::string(kDateCaption.in(language)) + request.date;
    content.kindsCaption = std::string(kKindsCaption.in(language));
    content.notesCaption = std::string(kNotesCaption.in(language));
    content.continued = std::string(kContinued.in(language));

    // Only kinds with a non-zero colour get a legend row.
    for (int kind = 0; kind < kCategoryCount; ++kind)
        if (const layout::Rgb colour = layout::KindColour(kind); colour != 0)
            content.kinds.push_back({kind, ToUtf8(CategoryName(doc, language, kind)), colour});

    const std::vector<layout::ItemSpec> items = layout::ItemsFor(layout::WindowId::Main, model);
    std::vector<const layout::ItemSpec*> keys;
    for (const layout::ItemSpec& item : items)
        if (item.kind == layout::ItemKind::Key && item.keyIndex >= kFirstKeyIndex && item.keyIndex <= kLastKeyIndex)
            keys.push_back(&item);
    // The box starts from the first key's rect and grows to cover every key; with no keys it keeps
    // its default.
    if (!keys.empty()) {
        content.keyboard = keys.front()->rect;
        for (const layout::ItemSpec* key : keys) {
            content.keyboard.left = std::min(content.keyboard.left, key->rect.left);
            content.keyboard.top = std::min(content.keyboard.top, key->rect.top);
            content.keyboard.right = std::max(content.keyboard.right, key->rect.right);
            content.keyboard.bottom = std::max(content.keyboard.bottom, key->rect.bottom);
        }
    }

    for (const LayerRow& row : kLayerRows) {
        // Sheets come out in table order (NoneFN, LeftFN, RightFN), one for each bit set in
        // request.layers.
        if ((request.layers & row.bit) == 0) continue;
        LayerSheet sheet{row.layer, std::string(row.word), {}};
        for (const layout::ItemSpec& item : items)
            if (item.id == row.labelId) sheet.name = std::string(Bilingual{item.zh, item.en}.in(language));
        for (const layout::ItemSpec* key : keys) {
            // SlotOf combines key and layer into the index used for Categories.
            const int slot = SlotOf(key->keyIndex, row.layer);
            sheet.keys.push_back({key->keyIndex, key->rect, LegendOf(*key, language),
                                  ToUtf8(meaning::KeyMeaning(doc, key->keyIndex, row.layer, language)),
                                  doc.Categories[static_cast<std::size_t>(slot)]});
        }
        content.layers.push_back(std::move(sheet));
    }
    if (request.colours && HasColourPage(model)) {
        ColourSheet colours{std::string(kColoursCaption.in(language)), {}};
        for (const layout::ItemSpec* key : keys) {
            // Colours belong to the key, not the layer, so one sheet covers all layers; each
            // channel is clamped to 0..255 and packed with the first channel in bits 16–23.
            const RgbColour& rgb = doc.LightColours[static_cast<std::size_t>(key->keyIndex)];
            const auto channel = [](int value) { return static_cast<layout::Rgb>(std::clamp(value, 0, 255)); };
            colours.keys.push_back({key->keyIndex, key->rect, LegendOf(*key, language),
                                    channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2])});
        }
        content.colours = std::move(colours);
    }
    return content;
}

}  // namespace qv::keymap
