#pragma once
// One owner-drawn element of a skinned window: a button, key or label whose look comes from
// the window's three whole-window images and whose rectangle is hit-tested by the window.
#include <QString>
#include <map>
#include <string>

#include "core/layout/LayoutTypes.h"

namespace qv::skin {

inline constexpr const char* kLangZh = "zh-CN";
inline constexpr const char* kLangEn = "en-US";

struct SkinItem {
    int id = -1;                               // 0 or less: unused record, skipped everywhere
    std::map<std::string, QString> captions;   // language key -> caption
    std::map<std::string, QString> tips;       // language key -> tooltip
    layout::Rect design;                       // design coordinates, as in the table
    layout::Rect rect;                         // window coordinates (labels: design coordinates)
    layout::Rgb textColour = layout::kCaptionColour;
    layout::Rgb checkedTextColour = layout::kCaptionColour;
    int keyIndex = -1;
    int actionCode = -1;
    bool checked = false;
    bool textOnly = false;    // label: design coordinates, drawn as text, never hovered or hit
    bool scaledText = false;  // interactive item whose caption is drawn as text too (list row)
    bool visible = true;      // whether the caption is drawn; images and clicks ignore it
    bool hovered = false;
    unsigned textFormat = layout::kTextCenter;
    int fontIndex = 13;       // character height in design pixels
    layout::ItemKind kind = layout::ItemKind::Button;
    int page = 0;             // 0: every page; else the page the item belongs to

    bool used() const { return id > 0; }
    bool interactive() const { return id > 0 && !textOnly; }
    // Missing language: empty text, never the other language.
    QString caption(const std::string& language) const;
    QString tip(const std::string& language) const;

    static SkinItem FromSpec(const layout::ItemSpec& spec);
};

}  // namespace qv::skin
