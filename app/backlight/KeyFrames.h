#pragma once
// What the two backlight windows share: each key framed in its colour, keys that never show
// the hover look, and the conversions between the document's colour triples and Qt colours.
#include <array>

#include <QColor>

#include "core/model/ConfigDocument.h"
#include "app/skin/SkinWindow.h"

namespace qv::backlight {

using KeyColours = std::array<RgbColour, kKeyIndexCount>;

// Items 100..188 are keys in these windows; the key index they carry, 0 for any other item.
int KeyIndexOfItem(const skin::SkinItem& item);

// Paints the 2-pixel frame just outside a key (canvas in design coordinates) in the key's colour; a black key shows a black frame. A key the
// mouse is over but that is not checked is first put back to its normal look: keys have no
// hover effect here.
void PaintKey(QPainter& canvas, const skin::SkinWindow& window, const skin::SkinItem& item,
              const KeyColours& colours);

QColor ToQColor(const RgbColour& colour);
RgbColour FromQColor(const QColor& colour);

}  // namespace qv::backlight
