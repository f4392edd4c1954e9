#pragma once
// The mark that tells a key's kind without its colour (black-and-white printers): a small
// shape of its own per kind, drawn on the kind's colour bar and in the legend.
class QPainter;
class QRectF;

namespace qv::keymap {

// Draws the kind's mark centred in `box` (a square works best); nothing for kinds without one.
void DrawKindMark(QPainter& painter, int kind, const QRectF& box);

}  // namespace qv::keymap
