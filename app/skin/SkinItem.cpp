/*
 * Builds a window's item from its layout table row: the UTF-8 captions, tips and legend become
 * QStrings, and the flag bits are unpacked into booleans.
 */
#include "app/skin/SkinItem.h"

namespace qv::skin {

namespace {
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

SkinItem SkinItem::FromSpec(const layout::ItemSpec& spec) {
    SkinItem item;
    item.id = spec.id;
    item.captions = {Utf8(spec.zh), Utf8(spec.en)};
    item.tips = {Utf8(spec.tipZh), Utf8(spec.tipEn)};
    // Both rectangles start in design coordinates; SkinWindow::SetItems later scales rect for
    // every item that is not a label.
    item.design = spec.rect;
    item.rect = spec.rect;
    item.textColour = spec.textColour;
    item.checkedTextColour = spec.checkedTextColour;
    item.keyIndex = spec.keyIndex;
    item.actionCode = spec.actionCode;
    item.checked = (spec.flags & layout::kCheckedAtStart) != 0;
    item.textOnly = (spec.flags & layout::kTextOnly) != 0;
    item.scaledText = (spec.flags & layout::kScaledText) != 0;
    // The hidden bit is inverted, so a row without it is visible.
    item.visible = (spec.flags & layout::kHidden) == 0;
    item.textFormat = spec.textFormat;
    item.fontIndex = spec.fontIndex;
    item.kind = spec.kind;
    item.page = spec.page;
    item.legend = Utf8(spec.legend);
    return item;
}

}  // namespace qv::skin
