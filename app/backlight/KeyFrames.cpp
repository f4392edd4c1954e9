/*
 * Paints the coloured frames around keys that both backlight windows draw, and converts between
 * the document's RGB triples and QColor. An item counts as a key only when it is not text, its id
 * lies in the key range and its key index is in range. Every other item gets 0 and no frame.
 */
#include "app/backlight/KeyFrames.h"

#include <QPainter>

#include "core/layout/ItemIds.h"

namespace qv::backlight {
namespace {
constexpr int kFrame = 2;  // design pixels
}  // namespace

int KeyIndexOfItem(const skin::SkinItem& item) {
    if (item.textOnly || item.id < layout::backlight_ids::kFirstKey || item.id > layout::backlight_ids::kLastKey)
        return 0;
    return item.keyIndex >= kFirstKeyIndex && item.keyIndex <= kLastKeyIndex ? item.keyIndex : 0;
}

void PaintKey(QPainter& canvas, const skin::SkinWindow& window, const skin::SkinItem& item, const KeyColours& colours) {
    const int key = KeyIndexOfItem(item);
    if (key == 0) return;
    const layout::Rect& r = item.design;
    const QPoint mouse = window.LastMousePoint();
    // An unchecked key under the mouse would show its hover image. Copying the same rectangle of
    // the normal image with Source composition replaces those pixels outright, alpha included.
    if (!item.checked && item.rect.contains(mouse.x(), mouse.y())) {
        const QRect region(r.left, r.top, r.width(), r.height());
        canvas.save();
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.drawImage(region.topLeft(), window.Images().normal, region);
        canvas.restore();
    }
    const QColor colour = ToQColor(colours[static_cast<std::size_t>(key)]);
    const int w = r.width(), h = r.height();
    // The four strips lie outside the key. The left and right columns are h plus 4 tall so they
    // cover the corners, and the top and bottom rows span only w. Example: left 10, top 20, h 15
    // gives a left strip at x 8 to 9, y 18 to 36.
    canvas.fillRect(QRect(r.left - kFrame, r.top - kFrame, kFrame, h + 2 * kFrame), colour);
    canvas.fillRect(QRect(r.right, r.top - kFrame, kFrame, h + 2 * kFrame), colour);
    canvas.fillRect(QRect(r.left, r.top - kFrame, w, kFrame), colour);
    canvas.fillRect(QRect(r.left, r.bottom, w, kFrame), colour);
}

QColor ToQColor(const RgbColour& colour) {
    // Out-of-range channels are clamped: 300 becomes 255 and -5 becomes 0.
    auto channel = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return QColor(channel(colour[0]), channel(colour[1]), channel(colour[2]));
}

RgbColour FromQColor(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

}  // namespace qv::backlight
