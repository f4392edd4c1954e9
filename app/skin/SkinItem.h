#pragma once
// One owner-drawn element of a skinned window: a button, key or label whose look comes from
// the window's three whole-window images and whose rectangle is hit-tested by the window.
#include <QString>

#include "core/language/Language.h"
#include "core/layout/LayoutTypes.h"

namespace qv::skin {

struct SkinItem {
    int id = -1;                               // 0 or less: unused record, skipped everywhere
    Bilingual<QString> captions;
    Bilingual<QString> tips;                   // tooltip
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
    QString legend;           // what the artwork paints on it, when not its caption (icons)

    bool used() const { return id > 0; }
    bool interactive() const { return id > 0 && !textOnly; }
    // Missing language: empty text, never the other language.
    const QString& caption(Language language) const { return captions.in(language); }
    const QString& tip(Language language) const { return tips.in(language); }

    static SkinItem FromSpec(const layout::ItemSpec& spec);
};

}  // namespace qv::skin
