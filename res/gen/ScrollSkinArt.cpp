// Bitmap 138: nine square cells wide, three high. Columns: up, down, vertical thumb,
// vertical track, left, right, horizontal thumb, horizontal track, unused. Rows: normal,
// hover, pressed.
#include "WindowArt.h"

namespace qv::art {

namespace {

// Fills one arrow cell with a background chosen by row: row 0 keeps the panel colour, row 1 lifts
// it, and row 2 mixes it with the accent at 0.25. It then centres the named glyph in the cell.
// Save and restore keep these pen, brush and hint changes out of the next cell.
void ArrowCell(QPainter& p, const QRectF& cell, const char* glyph, int row) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QColor back = colour::kPanel;
    if (row == 1) back = Lift(back);
    if (row == 2) back = Mix(back, colour::kAccent, 0.25);
    p.setBrush(back);
    p.drawRect(cell);
    // The glyph colour also follows the row: accent on row 2, the legend colour on row 1, the dim
    // legend on row 0.
    const QColor c = row == 2 ? colour::kAccent : (row == 1 ? colour::kLegend : colour::kDimLegend);
    // The glyph square is 42% of the cell width and centred: a 20-pixel cell gets an 8.4-pixel
    // glyph starting 5.8 pixels in from each side.
    const double s = cell.width() * 0.42;
    DrawGlyph(p, QRectF(cell.center().x() - s / 2, cell.center().y() - s / 2, s, s), QString::fromLatin1(glyph), c, 1.6);
    p.restore();
}

// Track cells take no row, so all three rows of a track column are painted alike.
void TrackCell(QPainter& p, const QRectF& cell, bool vertical) {
    p.save();
    p.fillRect(cell, colour::kPanel);
    // A slim groove along the axis.
    const QRectF groove = vertical ? QRectF(cell.center().x() - 2, cell.top(), 4, cell.height())
                                   : QRectF(cell.left(), cell.center().y() - 2, cell.width(), 4);
    // The groove is 4 pixels across, centred on the cell, and runs the cell's full length from
    // edge to edge.
    p.fillRect(groove, colour::kField);
    p.restore();
}

// Thumb colour by row: the key-top colour on row 0, lifted on row 1, plain accent on row 2. The
// panel fill first covers whatever the image held beneath.
void ThumbCell(QPainter& p, const QRectF& cell, bool vertical, int row) {
    p.save();
    p.fillRect(cell, colour::kPanel);
    QColor c = colour::kKeyTop;
    if (row == 1) c = Lift(c);
    if (row == 2) c = colour::kAccent;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Rounded ends within the three edge rows (columns) the bar keeps unstretched.
    const QRectF body = vertical ? cell.adjusted(3, 0.5, -3, -0.5) : cell.adjusted(0.5, 3, -0.5, -3);
    // The body is inset 3 pixels across the axis and half a pixel along it, so the 3-pixel rounded
    // corners stay inside the cell.
    p.drawRoundedRect(body, 3, 3);
    p.restore();
}

}  // namespace

QImage PaintScrollSkin(int cell) {
    // Nine columns by three rows of square cells: for cell = 16 the image is 144 by 48.
    QImage image(cell * 9, cell * 3, QImage::Format_RGB32);
    // Column 8 is never drawn in the loop below, so it keeps this panel fill.
    image.fill(colour::kPanel);
    QPainter p(&image);
    for (int row = 0; row < 3; ++row) {
        // Gives the cell rectangle for a column in the current row; the lambda captures row by
        // reference, so it follows the loop.
        auto at = [&](int column) { return QRectF(column * cell, row * cell, cell, cell); };
        ArrowCell(p, at(0), "up", row);
        ArrowCell(p, at(1), "down", row);
        ThumbCell(p, at(2), true, row);
        TrackCell(p, at(3), true);
        ArrowCell(p, at(4), "left", row);
        ArrowCell(p, at(5), "right", row);
        ThumbCell(p, at(6), false, row);
        TrackCell(p, at(7), false);
    }
    p.end();
    return image;
}

// The icon is laid out on a 64-unit grid scaled by u, so every size draws the same picture.
QImage PaintIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double u = size / 64.0;
    p.setPen(QPen(colour::kEdge, 1.5 * u));
    p.setBrush(colour::kPanel);
    p.drawRoundedRect(QRectF(2 * u, 2 * u, 60 * u, 60 * u), 14 * u, 14 * u);
    // Three rows of keycaps, one of them lit.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Keys start at 10, 25 and 40 units, each 13 wide with 2-unit gaps. At size 256 (u =
            // 4) the last key ends at 212 pixels, inside the frame's edge at 248.
            const QRectF key((10 + col * 15) * u, (10 + row * 15) * u, 13 * u, 13 * u);
            // Only the centre key of the 3 by 3 grid is lit.
            const bool lit = row == 1 && col == 1;
            p.setPen(lit ? QPen(colour::kAccent, 1.6 * u) : Qt::NoPen);
            p.setBrush(lit ? Mix(colour::kKeySide, colour::kAccent, 0.3) : colour::kKeySide);
            p.drawRoundedRect(key, 3 * u, 3 * u);
            p.setPen(Qt::NoPen);
            p.setBrush(lit ? Mix(colour::kKeyTop, colour::kAccent, 0.35) : colour::kKeyTop);
            // The top face is inset 2 units at the sides, 1.5 above and 3 below, leaving a deeper
            // strip of the side colour under it.
            p.drawRoundedRect(key.adjusted(2 * u, 1.5 * u, -2 * u, -3 * u), 2 * u, 2 * u);
        }
    p.end();
    return image;
}

}  // namespace qv::art
