/*
 * Draws the pictures for key action codes as vector paths on a 24-by-24 design grid. Each builder
 * appends outlines to a GlyphPaths' stroke path and solid shapes to its fill path. kGlyphs maps a
 * keyboard action code to one builder and a short caption. GlyphForAction finds the row,
 * PaintActionGlyph scales the grid into a square box and draws stroke then fill in one colour, and
 * DrawChoiceContent lays glyph and caption out in a tile, falling back to a text legend for codes
 * with no picture.
 */
#include "ActionGlyphs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace qv::art {

namespace {

// ---- Shared parts -------------------------------------------------------------------------

void Line(QPainterPath& path, double x1, double y1, double x2, double y2) {
    // Starts a new subpath, so consecutive lines stay separate strokes instead of joining into one
    // polyline.
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
}

void Dot(QPainterPath& path, double x, double y, double r) { path.addEllipse(QPointF(x, y), r, r); }

// The list must not be empty; the shape is closed back to the first point so its last edge is
// drawn with a proper join.
void Polygon(QPainterPath& path, std::initializer_list<QPointF> points) {
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
}

// A loudspeaker on the left half, for the volume glyphs.
void Speaker(GlyphPaths& g) {
    // Square back from x 3 to 6.5 and a cone flaring to x 11, leaving the right half free for the
    // plus, minus or cross beside it.
    Polygon(g.stroke, {{3, 9.5}, {6.5, 9.5}, {11, 5.5}, {11, 18.5}, {6.5, 14.5}, {3, 14.5}});
}

// Straight arrow from the centre outwards; dx, dy is the direction it points.
void Arrow(QPainterPath& path, double dx, double dy, double cx = 12, double cy = 12, double len = 8) {
    // The shaft runs len on both sides of the centre, so the default spans 4 to 20. Example: dx 1,
    // dy 0 puts the tip at (20,12) and the head strokes at (14.5,17.5) and (14.5,6.5). The
    // 45-degree head needs dx, dy of unit length.
    const QPointF tip(cx + dx * len, cy + dy * len);
    Line(path, cx - dx * len, cy - dy * len, tip.x(), tip.y());
    // Head: two strokes back from the tip at 45 degrees.
    const double h = 5.5;
    path.moveTo(tip.x() - dx * h - dy * h, tip.y() - dy * h + dx * h);
    path.lineTo(tip);
    path.lineTo(tip.x() - dx * h + dy * h, tip.y() - dy * h - dx * h);
}

// Eight rays, one every 45 degrees, each from rayIn to rayOut; rayIn beyond core leaves a gap
// around the disc.
void Sun(QPainterPath& path, double cx, double cy, double core, double rayIn, double rayOut) {
    path.addEllipse(QPointF(cx, cy), core, core);
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        Line(path, cx + rayIn * std::cos(a), cy + rayIn * std::sin(a), cx + rayOut * std::cos(a),
             cy + rayOut * std::sin(a));
    }
}

// h is half an arm, so the mark is 2h wide and tall.
void Plus(QPainterPath& path, double cx, double cy, double h) {
    Line(path, cx - h, cy, cx + h, cy);
    Line(path, cx, cy - h, cx, cy + h);
}

void Minus(QPainterPath& path, double cx, double cy, double h) { Line(path, cx - h, cy, cx + h, cy); }

// One full period in two cubic halves, the first above cy and the second below. With both control
// points at amp, each half peaks at three quarters of amp. Breathe's amp 11 thus reaches about y
// 3.75 and 20.25, inside the grid.
void Wave(QPainterPath& path, double left, double right, double cy, double amp) {
    const double q = (right - left) / 4;
    path.moveTo(left, cy);
    path.cubicTo(left + q * 0.6, cy - amp, left + q * 1.4, cy - amp, left + 2 * q, cy);
    path.cubicTo(left + q * 2.6, cy + amp, left + q * 3.4, cy + amp, right, cy);
}

// A mouse seen from above; which: 0 none, 1 left button lit, 2 right, 3 wheel.
void Mouse(GlyphPaths& g, double left, double width, int which) {
    // Corner radius half the width rounds both ends fully; the buttons are the part above y 10. A
    // lit button is the rounded body intersected with a rectangle over one half, so the fill
    // follows the curved top. Any other value of which lights nothing.
    const QRectF body(left, 2.5, width, 19);
    const double mid = left + width / 2;
    g.stroke.addRoundedRect(body, width / 2, width / 2);
    Line(g.stroke, mid, 2.5, mid, 10);
    Line(g.stroke, left, 10, left + width, 10);
    QPainterPath shape;
    shape.addRoundedRect(body, width / 2, width / 2);
    QPainterPath half;
    if (which == 1) half.addRect(QRectF(left, 2.5, width / 2, 7.5));
    if (which == 2) half.addRect(QRectF(mid, 2.5, width / 2, 7.5));
    if (which == 1 || which == 2) g.fill.addPath(shape.intersected(half));
    if (which == 3) g.fill.addRoundedRect(QRectF(mid - 1.5, 4, 3, 5), 1.5, 1.5);
}

// The body runs from top down to y 21. The shackle rises at x 8 to y 7, then a clockwise half
// circle from 180 to 0 degrees over the 8-by-8 box tops out at y 3 and ends at x 16, which drops
// back to top.
void Padlock(GlyphPaths& g, double top) {
    g.stroke.addRoundedRect(QRectF(4.5, top, 15, 21 - top), 2, 2);
    g.stroke.moveTo(8, top);
    g.stroke.lineTo(8, 7);
    g.stroke.arcTo(QRectF(8, 3, 8, 8), 180, -180);
    g.stroke.lineTo(16, top);
}

// Two sides mirrored about x 12 that pinch to the centre point (12,12) between the two caps.
void Hourglass(GlyphPaths& g) {
    Line(g.stroke, 6, 3, 18, 3);
    Line(g.stroke, 6, 21, 18, 21);
    g.stroke.moveTo(7.5, 3);
    g.stroke.cubicTo(7.5, 9, 12, 10, 12, 12);
    g.stroke.cubicTo(12, 14, 7.5, 15, 7.5, 21);
    g.stroke.moveTo(16.5, 3);
    g.stroke.cubicTo(16.5, 9, 12, 10, 12, 12);
    g.stroke.cubicTo(12, 14, 16.5, 15, 16.5, 21);
}

// ---- Media and browser ----------------------------------------------------------------------

void MediaSelect(GlyphPaths& g) {
    g.stroke.addEllipse(QPointF(9.5, 17.5), 3.5, 3);
    Line(g.stroke, 13, 17.5, 13, 3.5);
    g.stroke.moveTo(13, 3.5);
    g.stroke.cubicTo(16, 4.5, 19, 6, 19, 10);
}
void PlayPause(GlyphPaths& g) {
    // Triangle on the left half and two bars on the right.
    Polygon(g.stroke, {{3, 5.5}, {3, 18.5}, {12, 12}});
    Line(g.stroke, 16, 6, 16, 18);
    Line(g.stroke, 20.5, 6, 20.5, 18);
}
void Stop(GlyphPaths& g) { g.stroke.addRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5); }
void NextTrack(GlyphPaths& g) {
    Polygon(g.stroke, {{5, 5.5}, {5, 18.5}, {15, 12}});
    Line(g.stroke, 19, 6, 19, 18);
}
void PreviousTrack(GlyphPaths& g) {
    Polygon(g.stroke, {{19, 5.5}, {19, 18.5}, {9, 12}});
    Line(g.stroke, 5, 6, 5, 18);
}
// The three volume glyphs share the speaker and differ only in the mark at x 15 to 21.
void VolumeDown(GlyphPaths& g) {
    Speaker(g);
    Minus(g.stroke, 17.5, 12, 3.5);
}
void VolumeUp(GlyphPaths& g) {
    Speaker(g);
    Plus(g.stroke, 17.5, 12, 3.5);
}
void Mute(GlyphPaths& g) {
    Speaker(g);
    Line(g.stroke, 15, 9, 21, 15);
    Line(g.stroke, 21, 9, 15, 15);
}
// Back and MoveLeft draw the same picture; only the table's caption tells them apart.
void Back(GlyphPaths& g) { Arrow(g.stroke, -1, 0); }
void Forward(GlyphPaths& g) { Arrow(g.stroke, 1, 0); }
void BrowserStop(GlyphPaths& g) {
    g.stroke.addEllipse(QPointF(12, 12), 9, 9);
    Line(g.stroke, 8.5, 8.5, 15.5, 15.5);
    Line(g.stroke, 15.5, 8.5, 8.5, 15.5);
}
// The arc starts at 60 degrees and sweeps 285 counter-clockwise to 345, leaving a 75-degree gap.
// The head is placed from currentPosition, so it follows the arc's end if the sweep changes.
void Refresh(GlyphPaths& g) {
    // Most of a circle, open at the upper right, with the head at its end.
    const QRectF ring(4.5, 4.5, 15, 15);
    g.stroke.arcMoveTo(ring, 60);
    g.stroke.arcTo(ring, 60, 285);
    const QPointF tip = g.stroke.currentPosition();
    g.stroke.moveTo(tip.x() - 5, tip.y() - 0.5);
    g.stroke.lineTo(tip);
    g.stroke.lineTo(tip.x() + 0.5, tip.y() - 5);
}
// Ten points alternate between radius 9.5 and 4.2, starting straight up and stepping 36 degrees.
// The centre sits at y 12.8, slightly below the grid's middle.
void Favourites(GlyphPaths& g) {
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? 4.2 : 9.5;
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        star << QPointF(12 + r * std::cos(a), 12.8 + r * std::sin(a));
    }
    g.stroke.addPolygon(star);
    g.stroke.closeSubpath();
}
void Search(GlyphPaths& g) {
    g.stroke.addEllipse(QPointF(10, 10), 6.5, 6.5);
    Line(g.stroke, 14.8, 14.8, 20.5, 20.5);
}
void Mail(GlyphPaths& g) {
    g.stroke.addRoundedRect(QRectF(3, 5.5, 18, 13), 1.5, 1.5);
    g.stroke.moveTo(3.5, 6.5);
    g.stroke.lineTo(12, 13);
    g.stroke.lineTo(20.5, 6.5);
}
void Home(GlyphPaths& g) {
    g.stroke.moveTo(2.5, 12);
    g.stroke.lineTo(12, 3.5);
    g.stroke.lineTo(21.5, 12);
    g.stroke.moveTo(5.5, 9.5);
    g.stroke.lineTo(5.5, 20.5);
    g.stroke.lineTo(18.5, 20.5);
    g.stroke.lineTo(18.5, 9.5);
    g.stroke.moveTo(10, 20.5);
    g.stroke.lineTo(10, 14.5);
    g.stroke.lineTo(14, 14.5);
    g.stroke.lineTo(14, 20.5);
}
void Computer(GlyphPaths& g) {
    g.stroke.addRoundedRect(QRectF(2.5, 4, 19, 12.5), 1.5, 1.5);
    Line(g.stroke, 12, 16.5, 12, 20);
    Line(g.stroke, 7.5, 20.5, 16.5, 20.5);
}
void Calculator(GlyphPaths& g) {
    g.stroke.addRoundedRect(QRectF(5, 2.5, 14, 19), 2, 2);
    g.stroke.addRect(QRectF(8, 5.5, 8, 3.5));
    // Six solid keys in two rows of three, 3.3 apart, below the display rectangle.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) Dot(g.fill, 8.7 + col * 3.3, 13.2 + row * 4, 1.25);
}

// ---- Mouse -------------------------------------------------------------------------------

void MoveLeft(GlyphPaths& g) { Arrow(g.stroke, -1, 0); }
void MoveRight(GlyphPaths& g) { Arrow(g.stroke, 1, 0); }
void MoveUp(GlyphPaths& g) { Arrow(g.stroke, 0, -1); }
void MoveDown(GlyphPaths& g) { Arrow(g.stroke, 0, 1); }
void LeftClick(GlyphPaths& g) { Mouse(g, 6, 12, 1); }
void RightClick(GlyphPaths& g) { Mouse(g, 6, 12, 2); }
void MiddleClick(GlyphPaths& g) { Mouse(g, 6, 12, 3); }
// A narrower mouse moved left makes room for the arrow at x 19, which with length 7 spans y 5 to
// 19.
void WheelUp(GlyphPaths& g) {
    Mouse(g, 2, 11, 3);
    Arrow(g.stroke, 0, -1, 19, 12, 7);
}
void WheelDown(GlyphPaths& g) {
    Mouse(g, 2, 11, 3);
    Arrow(g.stroke, 0, 1, 19, 12, 7);
}
// The mouse is moved right to x 10 so the two marks fit left of its lit button.
void DoubleClick(GlyphPaths& g) {
    Mouse(g, 10, 11, 1);
    // Two click marks beside the lit button.
    Line(g.stroke, 2.5, 4, 6, 6.5);
    Line(g.stroke, 2, 10, 6, 10);
}

// ---- Keyboard functions ----------------------------------------------------------------------

void Bluetooth(GlyphPaths& g) {
    // One continuous stroke: across, down to the lower point, up the spine, to the upper point and
    // back across.
    g.stroke.moveTo(6.5, 7.5);
    g.stroke.lineTo(17, 16.5);
    g.stroke.lineTo(12, 21);
    g.stroke.lineTo(12, 3);
    g.stroke.lineTo(17, 7.5);
    g.stroke.lineTo(6.5, 16.5);
}
void Gamepad(GlyphPaths& g) {
    g.stroke.addRoundedRect(QRectF(2, 6.5, 20, 12), 6, 6);
    Plus(g.stroke, 7.5, 12.5, 2.5);
    Dot(g.fill, 15.5, 11, 1.4);
    Dot(g.fill, 18, 14, 1.4);
}
void Leaf(GlyphPaths& g) {
    g.stroke.moveTo(4.5, 19.5);
    g.stroke.cubicTo(4, 10, 10, 4.5, 20, 4);
    g.stroke.cubicTo(20, 14, 14, 19.5, 4.5, 19.5);
    Line(g.stroke, 4.5, 19.5, 14, 10);
}
// The system-key lock shows four window panes in the lock's body, the keyboard lock a keyhole.
void WinLock(GlyphPaths& g) {
    // Four panes 3 by 2.8 with 0.8 gaps, filled inside the body that starts at y 10.
    Padlock(g, 10);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) g.fill.addRect(QRectF(8.6 + col * 3.8, 12.6 + row * 3.6, 3, 2.8));
}
// Keyhole: a solid dot with a narrow slot below it, in a body starting at y 11.
void KeyboardLock(GlyphPaths& g) {
    Padlock(g, 11);
    Dot(g.fill, 12, 15.3, 1.6);
    g.fill.addRect(QRectF(11.3, 15.5, 1.4, 2.8));
}
void ResponseDelay(GlyphPaths& g) { Hourglass(g); }

// ---- Backlight ---------------------------------------------------------------------------

void StarShower(GlyphPaths& g) {
    // A four-point sparkle with falling trails.
    g.stroke.moveTo(16, 3);
    // Four quadratic curves through the points (16,3), (21,8.5), (16,14) and (11,8.5). Their
    // control points lie near (16,8.5), which pinches the sides into a four-point sparkle.
    g.stroke.quadTo(16.5, 8, 21, 8.5);
    g.stroke.quadTo(16.5, 9, 16, 14);
    g.stroke.quadTo(15.5, 9, 11, 8.5);
    g.stroke.quadTo(15.5, 8, 16, 3);
    Line(g.stroke, 3, 21, 10, 14);
    Line(g.stroke, 3, 14.5, 6.5, 11);
    Line(g.stroke, 9.5, 21, 13, 17.5);
}
// Solid centre with two rings at radius 5.5 and 9.5.
void Ripple(GlyphPaths& g) {
    Dot(g.fill, 12, 12, 2);
    g.stroke.addEllipse(QPointF(12, 12), 5.5, 5.5);
    g.stroke.addEllipse(QPointF(12, 12), 9.5, 9.5);
}
// The sun is moved to x 10 so its rays end at 17.5, clear of the mark at x 20.
void BrightnessDown(GlyphPaths& g) {
    Sun(g.stroke, 10, 12, 3.2, 5.5, 7.5);
    Minus(g.stroke, 20, 12, 2.5);
}
void BrightnessUp(GlyphPaths& g) {
    Sun(g.stroke, 10, 12, 3.2, 5.5, 7.5);
    Plus(g.stroke, 20, 12, 2.5);
}
void DemoPause(GlyphPaths& g) {
    Line(g.stroke, 9, 6, 9, 18);
    Line(g.stroke, 15, 6, 15, 18);
}
// The bulb arc sweeps clockwise from 225 to 315 degrees, leaving its bottom open. The lines to the
// neck at y 17 and the close back to the start form the base, with a separate line below for the
// socket.
void LightSwitch(GlyphPaths& g) {
    g.stroke.arcMoveTo(QRectF(5.5, 2.5, 13, 13), 225);
    g.stroke.arcTo(QRectF(5.5, 2.5, 13, 13), 225, -270);
    g.stroke.lineTo(14.5, 17);
    g.stroke.lineTo(9.5, 17);
    g.stroke.closeSubpath();
    Line(g.stroke, 10, 20.5, 14, 20.5);
}
void Breathe(GlyphPaths& g) { Wave(g.stroke, 2.5, 21.5, 12, 11); }
// Wave on the left two thirds, lowered to y 13, with the mark in the upper right corner.
void FrequencyUp(GlyphPaths& g) {
    Wave(g.stroke, 2, 15, 13, 9);
    Plus(g.stroke, 19.5, 7, 2.5);
}
void FrequencyDown(GlyphPaths& g) {
    Wave(g.stroke, 2, 15, 13, 9);
    Minus(g.stroke, 19.5, 7, 2.5);
}
void Colours(GlyphPaths& g) {
    g.stroke.addEllipse(QPointF(12, 8.5), 5.5, 5.5);
    g.stroke.addEllipse(QPointF(8.5, 15), 5.5, 5.5);
    g.stroke.addEllipse(QPointF(15.5, 15), 5.5, 5.5);
}

// ---- Power --------------------------------------------------------------------------------

void Wake(GlyphPaths& g) { Sun(g.stroke, 12, 12, 4, 7, 10); }
// A crescent: the full disc minus an offset disc, added as an outline to the stroke path rather
// than filled.
void Sleep(GlyphPaths& g) {
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 9, 9);
    QPainterPath bite;
    bite.addEllipse(QPointF(17, 7.5), 7.5, 7.5);
    g.stroke.addPath(disc.subtracted(bite));
}
// The arc sweeps 290 degrees from 125 to 55, leaving a gap at the top through which the line from
// y 2.5 to 11 passes.
void Power(GlyphPaths& g) {
    const QRectF ring(3.5, 4, 17, 17);
    g.stroke.arcMoveTo(ring, 125);
    g.stroke.arcTo(ring, 125, 290);
    Line(g.stroke, 12, 2.5, 12, 11);
}

// Codes as the keyboard knows them; one row per choice that has a picture.
const ActionGlyph kGlyphs[] = {
    {115, MediaSelect, "Media"}, {111, PlayPause, "Play"}, {110, Stop, "Stop"},
    {108, NextTrack, "Next"}, {109, PreviousTrack, "Prev"}, {114, VolumeDown, "Vol-"},
    {113, VolumeUp, "Vol+"}, {112, Mute, "Mute"}, {121, Back, "Back"},
    {122, Forward, "Fwd"}, {123, BrowserStop, "Stop"}, {124, Refresh, "Reload"},
    {125, Favourites, "Fav"}, {119, Search, "Find"}, {116, Mail, "Mail"},
    {120, Home, "Home"}, {118, Computer, "PC"}, {117, Calculator, "Calc"},
    {126, MoveLeft, ""}, {127, MoveRight, ""}, {128, MoveUp, ""}, {129, MoveDown, ""},
    {130, LeftClick, ""}, {131, RightClick, ""}, {132, MiddleClick, ""}, {133, WheelUp, ""},
    {134, WheelDown, ""}, {199, DoubleClick, ""},
    {168, Bluetooth, "1"}, {169, Bluetooth, "2"}, {170, Bluetooth, "3"}, {180, Bluetooth, "4"},
    {181, Bluetooth, "5"}, {171, Gamepad, "Game"}, {172, Leaf, "ECO"}, {153, WinLock, "Win"},
    {150, KeyboardLock, "Keys"}, {175, ResponseDelay, "Delay"},
    {138, StarShower, "Star"}, {139, Ripple, "Ripple"}, {144, BrightnessDown, ""}, {145, BrightnessUp, ""},
    {140, DemoPause, "Demo"}, {135, LightSwitch, "Light"}, {141, Breathe, "Breath"},
    {143, FrequencyUp, ""}, {142, FrequencyDown, ""}, {148, Colours, "Color"},
    {75, Wake, ""}, {76, Sleep, ""}, {77, Power, ""},
};

}  // namespace

// Linear search that returns the first row with the code. The pointer is into a static table, so
// it stays valid; nullptr means the code has no picture.
const ActionGlyph* GlyphForAction(int actionCode) {
    const auto it = std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                                 [actionCode](const ActionGlyph& g) { return g.actionCode == actionCode; });
    return it == std::end(kGlyphs) ? nullptr : &*it;
}

// Paths are built afresh on each call. The smaller side of the box keeps the glyph square and
// centred: a 40-by-30 box gives side 30 and scale 1.25. The paths are mapped before drawing, so
// the pen width is not scaled. The fill is drawn after the stroke with no pen, and save/restore
// returns the caller's pen, brush and hints.
void PaintActionGlyph(QPainter& p, const ActionGlyph& glyph, const QRectF& box, const QColor& colour, double stroke) {
    GlyphPaths paths;
    glyph.build(paths);
    const double side = std::min(box.width(), box.height());
    QTransform t;
    t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    t.scale(side / 24.0, side / 24.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(t.map(paths.stroke));
    if (!paths.fill.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(t.map(paths.fill));
    }
    p.restore();
}

// Picks one of three layouts: glyph with a slot number beside it, glyph alone, or glyph over
// caption. Codes with no glyph get the compact text legend instead.
void DrawChoiceContent(QPainter& p, const QRectF& tile, int actionCode, const QString& legend, const QColor& colour) {
    const ActionGlyph* glyph = GlyphForAction(actionCode);
    if (!glyph) {
        DrawCompactLegend(p, tile.adjusted(3, 3, -3, -3), tile.adjusted(1.5, 1.5, -1.5, -1.5), legend, 12, colour);
        return;
    }
    const QString caption = QString::fromLatin1(glyph->caption);
    // Capped at 22 and keeps a 12 margin: a 30-tall tile gives 18.
    const double side = std::min(22.0, std::min(tile.width(), tile.height()) - 12);
    p.save();
    // The table's one-character captions are the Bluetooth slot numbers. Glyph and digit are
    // centred as a group about 0.75 side plus the text width. With side 22 and a digit 8 wide,
    // left is 12.25 left of the centre and the digit starts about 15.8 right of left.
    if (caption.size() == 1) {
        // A slot number beside the glyph, in a size that reads at a glance.
        const QFont font = ArtFont(13, true);
        const double w = QFontMetricsF(font).horizontalAdvance(caption);
        const double left = tile.center().x() - (side * 0.75 + w) / 2;
        PaintActionGlyph(p, *glyph, QRectF(left - side * 0.15, tile.center().y() - side / 2, side, side), colour);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(left + side * 0.72, tile.top(), w + 2, tile.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   caption);
        p.restore();
        return;
    }
    const QFont font = ArtFont(kMinText);
    const QFontMetricsF metrics(font);
    // Glyph over caption only on tiles tall enough for a full-size glyph and a line of text.
    const double glyphSide = 20;
    const double captionHeight = 12;
    // A caption fits only when the tile is at least 44 tall (20 + 12 + 12) and the text is at
    // least 6 narrower than the tile.
    const bool withCaption = !caption.isEmpty() && tile.height() >= glyphSide + captionHeight + 12 &&
                             metrics.horizontalAdvance(caption) <= tile.width() - 6;
    if (!withCaption) {
        PaintActionGlyph(p, *glyph, QRectF(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side),
                         colour);
        p.restore();
        return;
    }
    // Centres the 34-high stack of glyph, 2 gap and caption vertically in the tile.
    const double top = tile.top() + (tile.height() - glyphSide - captionHeight - 2) / 2;
    PaintActionGlyph(p, *glyph, QRectF(tile.center().x() - glyphSide / 2, top, glyphSide, glyphSide), colour);
    // Caption baseline placed by hand: the face's ascent is larger than the Latin letters need.
    p.setFont(font);
    p.setPen(colour);
    // The baseline sits 9 below the gap under the glyph, centred horizontally by the measured
    // advance.
    p.drawText(QPointF(tile.center().x() - metrics.horizontalAdvance(caption) / 2, top + glyphSide + 2 + 9), caption);
    p.restore();
}

}  // namespace qv::art
