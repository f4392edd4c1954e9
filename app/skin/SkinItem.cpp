#include "app/skin/SkinItem.h"

namespace qv::skin {

namespace {
QString Lookup(const std::map<std::string, QString>& texts, const std::string& language) {
    const auto it = texts.find(language);
    return it == texts.end() ? QString() : it->second;
}
void PutIfAny(std::map<std::string, QString>& texts, const char* language, std::string_view text) {
    if (!text.empty()) texts[language] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QString SkinItem::caption(const std::string& language) const { return Lookup(captions, language); }
QString SkinItem::tip(const std::string& language) const { return Lookup(tips, language); }

SkinItem SkinItem::FromSpec(const layout::ItemSpec& spec) {
    SkinItem item;
    item.id = spec.id;
    PutIfAny(item.captions, kLangZh, spec.zh);
    PutIfAny(item.captions, kLangEn, spec.en);
    PutIfAny(item.tips, kLangZh, spec.tipZh);
    PutIfAny(item.tips, kLangEn, spec.tipEn);
    item.design = spec.rect;
    item.rect = spec.rect;
    item.textColour = spec.textColour;
    item.checkedTextColour = spec.checkedTextColour;
    item.keyIndex = spec.keyIndex;
    item.actionCode = spec.actionCode;
    item.checked = (spec.flags & layout::kCheckedAtStart) != 0;
    item.textOnly = (spec.flags & layout::kTextOnly) != 0;
    item.scaledText = (spec.flags & layout::kScaledText) != 0;
    item.visible = (spec.flags & layout::kHidden) == 0;
    item.textFormat = spec.textFormat;
    item.fontIndex = spec.fontIndex;
    item.kind = spec.kind;
    item.page = spec.page;
    return item;
}

}  // namespace qv::skin
