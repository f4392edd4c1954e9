#pragma once
// Line glyphs of the action choices (media, browser, mouse, keyboard functions, power), keyed
// by the action code each choice carries. Drawn on a 24 x 24 grid and scaled to the box, with
// a stroke of fixed pixel width so they stay crisp when a window is stretched.
#include <QPainterPath>
#include <QRectF>

#include "ArtStyle.h"

namespace qv::art {

// A glyph is outlines to stroke and small shapes to fill, on the 24 x 24 grid.
struct GlyphPaths {
    QPainterPath stroke;
    QPainterPath fill;
};

struct ActionGlyph {
    int actionCode;
    void (*build)(GlyphPaths&);
    const char* caption;  // short caption under the glyph where the tile has room; may be empty
};

// The glyph of an action code, or nullptr when the action has none (it keeps a text legend).
const ActionGlyph* GlyphForAction(int actionCode);

// Draws a glyph into a square box with round caps and joins.
void PaintActionGlyph(QPainter& p, const ActionGlyph& glyph, const QRectF& box, const QColor& colour,
                      double stroke = 2.0);

// A choice tile's content: the glyph, with its caption under it when the tile is tall enough
// for both at the smallest text size; the text legend when the action has no glyph.
void DrawChoiceContent(QPainter& p, const QRectF& tile, int actionCode, const QString& legend, const QColor& colour);

}  // namespace qv::art
