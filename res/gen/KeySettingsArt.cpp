// Page furniture of the key settings window: the tab strip, separators and panels each page
// shows under its items (the frames of lists and fields come from the control rows).
#include "ActionGlyphs.h"
#include "WindowArt.h"

namespace qv::art {

namespace {
void Separator(QPainter& p, double y, double left, double right) {
    p.save();
    p.setPen(QPen(colour::kEdge, 1.0));
    p.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
    p.restore();
}
// The mouse and power choices carry the window's own caption across the tile, so their
// glyphs sit outside it: left of each mouse row, above each power tile.
void GlyphsBesideChoices(QPainter& p, const layout::WindowLayout& l, int page) {
    for (const layout::ItemSpec& item : l.items) {
        if (item.page != page || item.kind != layout::ItemKind::Choice) continue;
        const ActionGlyph* glyph = GlyphForAction(item.actionCode);
        if (!glyph) continue;
        const layout::Rect& r = item.rect;
        if (page == 5) {
            const double side = r.height();
            PaintActionGlyph(p, *glyph, QRectF(r.left - side - 4, r.top, side, side), colour::kLegend, 1.75);
        } else {
            const double side = 26;
            const double cx = (r.left + r.right) / 2.0;
            PaintActionGlyph(p, *glyph, QRectF(cx - side / 2, r.top - side - 10, side, side), colour::kLegend);
        }
    }
}

}  // namespace

void DecorateKeySettings(QPainter& p, const layout::WindowLayout& l, int page) {
    Separator(p, 40, 16, l.designWidth - 16);
    Separator(p, 81, 16, l.designWidth - 16);
    Separator(p, 310, 16, l.designWidth - 16);
    switch (page) {
    case 1: DrawFieldFrame(p, QRectF(44, 162, 120, 30)); break;  // the chosen single key
    case 4: DrawInsetPanel(p, QRectF(36, 120, 510, 162), colour::kWindow, 10); break;
    case 5:
        DrawInsetPanel(p, QRectF(10, 108, 256, 182), colour::kWindow, 10);
        GlyphsBesideChoices(p, l, page);
        break;
    case 6: DrawInsetPanel(p, QRectF(24, 106, 528, 200), colour::kWindow, 10); break;
    case 7: GlyphsBesideChoices(p, l, page); break;
    default: break;
    }
}

}  // namespace qv::art
