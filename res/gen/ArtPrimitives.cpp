/*
 * Implements the colour helpers and drawing primitives declared in ArtStyle.h: palette
 * adjustments, the art font, window and inset panels, keycaps, buttons, selector items and named
 * line glyphs. Callers pass a Look: Hover colours go through ForLook, which lifts them, and
 * Checked items mix in or outline with the accent colour. Legends on small faces run from
 * DrawKeycap through DrawCompactLegend, which ends in DrawLines or DrawFittedText, and DrawKeycap
 * and DrawIconButton also call DrawGlyph. Each function that changes pen, brush, font, transform
 * or hints wraps the change in save and restore, so calls can follow one another in any order.
 */
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "ArtStyle.h"
#include "core/layout/LayoutTypes.h"

namespace qv::art {

// Works in HSL so hue and saturation stay fixed while lightness rises by 0.12, clamped at 1; for
// example, lightness 0.95 becomes 1.0 and not 1.07.
QColor Lift(const QColor& c) {
    float h = 0, s = 0, l = 0, a = 0;
    c.toHsl().getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, std::min(1.0f, l + 0.12f), a).toRgb();
}

QColor ForLook(const QColor& c, Look look) { return look == Look::Hover ? Lift(c) : c; }

// Interpolates each RGB channel linearly and rounds half up; with t = 0.14, a red of 0x2F (47)
// toward 0xFF gives 47 + 208 * 0.14 + 0.5 = 76.6, truncated to 76. Alpha is not carried over, so
// the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

// Sizes below kMinText are raised to it, so every font built here is at least 11 px and has a
// valid pixel size for DrawLines to read.
QFont ArtFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(std::max(pixelSize, kMinText));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {
QPainterPath Rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}
}  // namespace

void DrawWindowPanel(QPainter& p, const QRect& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    // The silhouette in the edge colour, hard: the window system cuts the window out by exact
    // colour, so a pixel mixed with the key colour would show as a fringe around it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(colour::kEdge);
    p.drawPath(Rounded(QRectF(r), kPanelRadius));
    // The face one pixel in, smooth: it mixes only with the edge, never with the key colour.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(fill);
    // The face is inset by one pixel with a radius one smaller, which keeps its corners concentric
    // with the silhouette so the edge ring stays an even width.
    p.drawPath(Rounded(QRectF(r).adjusted(1, 1, -1, -1), kPanelRadius - 1));
    p.restore();
}

// The half-pixel inset puts the centre of the 1 px pen on pixel centres, so the edge lies wholly
// inside r and stays crisp.
void DrawInsetPanel(QPainter& p, const QRectF& r, const QColor& fill, int radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour::kEdge, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void DrawFieldFrame(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour::kEdge, layout::kFieldFrameEdge));
    p.setBrush(colour::kField);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), layout::kFieldFrameRadius, layout::kFieldFrameRadius);
    p.restore();
}

void DrawFittedText(QPainter& p, const QRectF& r, const QString& text, int maxSize, const QColor& c, int flags,
                    bool bold) {
    // Empty text returns before save, so nothing is touched or drawn.
    if (text.isEmpty()) return;
    int size = std::max(maxSize, kMinText);
    QFont font = ArtFont(size, bold);
    // Steps down one pixel at a time from max(maxSize, kMinText) and rebuilds the font each time;
    // it stops at the first size that fits the width, or at kMinText.
    while (size > kMinText && QFontMetricsF(font).horizontalAdvance(text) > r.width()) {
        --size;
        font = ArtFont(size, bold);
    }
    const QFontMetricsF metrics(font);
    p.save();
    p.setFont(font);
    p.setPen(c);
    if (metrics.horizontalAdvance(text) <= r.width()) {
        p.drawText(r, flags, text);
    } else if (text.contains(QLatin1Char(' ')) && r.height() >= 2 * metrics.height()) {
        // Two short lines rather than text below the smallest size.
        QString twoLines = text;
        // Only the first space becomes a line break, so text with several spaces still gives
        // exactly two lines.
        twoLines[twoLines.indexOf(QLatin1Char(' '))] = QLatin1Char('\n');
        p.drawText(r, flags, twoLines);
    } else {
        // Narrow keycaps: squeeze the word horizontally instead of shrinking it further.
        const double squeeze = r.width() / metrics.horizontalAdvance(text);
        // Translates to the centre x only and scales horizontally, then draws into a rectangle
        // widened by 1 / squeeze so that it maps back onto r; for r 40 px wide and text 50 px
        // wide, squeeze is 0.8 and the rectangle from -25 to 25 lands on the centre plus or minus
        // 20.
        p.translate(r.center().x(), 0);
        p.scale(squeeze, 1.0);
        p.drawText(QRectF(-r.width() / squeeze / 2, r.top(), r.width() / squeeze, r.height()), flags, text);
    }
    p.restore();
}

namespace {

// Where a legend breaks into two lines: after a slash, or at a space; -1 for one word.
qsizetype BreakPoint(const QString& text) {
    // A slash counts only if it is neither the first nor the last character, and it stays on the
    // first line: "Play/Pause" breaks at 5 into "Play/" and "Pause". Otherwise the text breaks at
    // a space that is not the first character, and the caller trims that space away.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash > 0 && slash + 1 < text.size()) return slash + 1;
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space > 0 ? space : -1;
}

// Draws lines centred on a box, baselines placed by hand at a pitch of the pixel size: the
// face's line height is sized for CJK and wastes room that Latin legends do not need.
void DrawLines(QPainter& p, const QRectF& box, const QStringList& lines, const QFont& font, const QColor& c) {
    const QFontMetricsF m(font);
    const double size = font.pixelSize();
    // Falls back to 0.72 of the pixel size when the font reports no cap height.
    const double capHeight = m.capHeight() > 0 ? m.capHeight() : size * 0.72;
    const double descent = size * 0.2;
    // A single line has no pitch, so its block is just cap height plus descent.
    const double pitch = lines.size() > 1 ? size : 0;
    const double extent = capHeight + pitch * static_cast<double>(lines.size() - 1) + descent;
    // For two lines at 12 px with the fallback cap height of 8.64, the block is 8.64 + 12 + 2.4 =
    // 23.04 tall, so the first baseline is 2.88 above the box centre and the second is 9.12 below
    // it.
    double baseline = box.center().y() - extent / 2 + capHeight;
    p.save();
    p.setFont(font);
    p.setPen(c);
    for (const QString& line : lines) {
        p.drawText(QPointF(box.center().x() - m.horizontalAdvance(line) / 2, baseline), line);
        baseline += pitch;
    }
    p.restore();
}

}  // namespace

void DrawCompactLegend(QPainter& p, const QRectF& face, const QRectF& room, const QString& text, int maxSize,
                       const QColor& c) {
    if (text.isEmpty()) return;
    // Any UTF-16 unit at or above U+2E80 counts, surrogates included, and sends a fitting single
    // line through DrawFittedText instead of the hand-placed baselines.
    const bool cjk = std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x2E80; });
    // First pass: the largest size, no smaller than kMinText, at which the whole text fits the
    // face width on one line.
    for (int size = std::max(maxSize, kMinText); size >= kMinText; --size) {
        const QFont font = ArtFont(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= face.width()) {
            if (cjk) return DrawFittedText(p, face, text, size, c);
            return DrawLines(p, face, {text}, font, c);
        }
    }
    const qsizetype cut = BreakPoint(text);
    if (cut > 0) {
        const QStringList lines = {text.left(cut).trimmed(), text.mid(cut).trimmed()};
        // Two-line sizes are capped at 13 px and need both halves to fit the width and two lines
        // to fit the height.
        for (int size = std::min(std::max(maxSize, kMinText), 13); size >= kMinText; --size) {
            const QFont font = ArtFont(size);
            const QFontMetricsF m(font);
            const bool fitsWidth = m.horizontalAdvance(lines[0]) <= face.width() &&
                                   m.horizontalAdvance(lines[1]) <= face.width();
            // The height test allows 1.95 times the size within the face height plus one; for a 24
            // px face, 12 px passes (23.4 <= 25) and 13 px fails (25.35).
            if (fitsWidth && size * 1.95 <= face.height() + 1) return DrawLines(p, face, lines, font, c);
        }
    }
    // One word too wide for the face: tighter letters, spreading onto the rim if it must.
    QFont font = ArtFont(kMinText);
    // Tries letter spacing 0, -0.25, -0.5, -0.75 and -1.0 at kMinText.
    for (double spacing = 0; spacing >= -1.0; spacing -= 0.25) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        // The width is checked against the wider room, but the line is still centred on the face,
        // so it may overhang the face onto the rim.
        if (QFontMetricsF(font).horizontalAdvance(text) <= room.width()) return DrawLines(p, face, {text}, font, c);
    }
    // Last resort: DrawFittedText in the room at kMinText, with normal spacing, where it wraps at
    // a space or is squeezed.
    DrawFittedText(p, room, text, kMinText, c);
}

void DrawKeycap(QPainter& p, const QRect& item, const QString& legend, Look look, int maxFont) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body = QRectF(item).adjusted(2, 2, -2, -2);
    const bool checked = look == Look::Checked;
    QColor side = ForLook(colour::kKeySide, look);
    QColor top = ForLook(colour::kKeyTop, look);
    // Checked keys take a little accent into both skirt and top, a bit more into the top.
    if (checked) {
        side = Mix(side, colour::kAccent, 0.14);
        top = Mix(top, colour::kAccent, 0.16);
    }
    // Skirt, then the lighter top face, a little higher than centred like a real keycap.
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    p.drawRoundedRect(body, kKeyRadius, kKeyRadius);
    // The face is inset 2 px at the top and 5 px at the bottom, so more skirt shows below and the
    // face sits above centre.
    const QRectF face = body.adjusted(3, 2, -3, -5);
    // The highlight is strongest at the top edge and fades into the plain top colour by 18% of the
    // height, then darkens slightly toward the bottom.
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, Lift(top).lighter(104));
    g.setColorAt(0.18, top);
    g.setColorAt(1, top.darker(106));
    p.setBrush(g);
    p.drawRoundedRect(face, kKeyRadius - 1, kKeyRadius - 1);
    if (checked) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour::kAccent, 2.0));
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), kKeyRadius, kKeyRadius);
    }
    const QColor legendColour = checked ? QColor(0xFF, 0xE0, 0xC8) : ForLook(colour::kLegend, look);
    // A single arrow character from U+2190 to U+2193 (left, up, right, down in Unicode order) is
    // drawn as a chevron, indexed into names by its offset from U+2190.
    if (legend.size() == 1 && legend.at(0).unicode() >= 0x2190 && legend.at(0).unicode() <= 0x2193) {
        static const char* names[] = {"left", "up", "right", "down"};
        // The chevron box is 32% of the smaller face side; for a 40 by 33 face that is 10.56 px,
        // centred on the face.
        const double s = std::min(face.width(), face.height()) * 0.32;
        const QRectF box(face.center().x() - s / 2, face.center().y() - s / 2, s, s);
        DrawGlyph(p, box, QString::fromLatin1(names[legend.at(0).unicode() - 0x2190]), legendColour, 2.0);
    } else {
        // Single-character legends may use the full maxFont, and longer ones are capped at 13 px.
        const int size = legend.size() <= 1 ? maxFont : std::min(maxFont, 13);
        DrawCompactLegend(p, face.adjusted(1, 0, -1, 0), body.adjusted(1, 0, -1, 0), legend, size, legendColour);
    }
    p.restore();
}

void DrawButton(QPainter& p, const QRect& item, Look look, const QString& text) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The 1.5 px inset puts the 1 px normal edge on pixel centres.
    const QRectF r = QRectF(item).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fill = ForLook(colour::kKeySide, look);
    QColor edge = ForLook(QColor(0x45, 0x4A, 0x53), look);
    if (look == Look::Checked) {
        fill = Mix(fill, colour::kAccent, 0.16);
        edge = colour::kAccent;
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Lift(fill));
    g.setColorAt(0.5, fill);
    g.setColorAt(1, fill.darker(108));
    p.setBrush(g);
    p.setPen(QPen(edge, look == Look::Checked ? 2.0 : 1.0));
    p.drawRoundedRect(r, 8, 8);
    if (!text.isEmpty()) DrawFittedText(p, r, text, 14, ForLook(colour::kLegend, look));
    p.restore();
}

void DrawIconButton(QPainter& p, const QRect& item, const QString& glyph, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The backdrop is a square two pixels smaller than the item's shorter side, centred with a
    // half-pixel offset.
    const double side = std::min(item.width(), item.height()) - 2;
    const QRectF r(item.center().x() + 0.5 - side / 2, item.center().y() + 0.5 - side / 2, side, side);
    QColor c = ForLook(colour::kDimLegend, look);
    if (look != Look::Normal) {
        // A hover or pressed title button gets a round backdrop; close turns the accent colour.
        const QColor back = glyph == QLatin1String("close") ? colour::kAccent : Lift(colour::kKeySide);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawEllipse(r);
        c = glyph == QLatin1String("close") ? QColor(0x1B, 0x1D, 0x21) : colour::kLegend;
    }
    // The glyph box is inset by 28% of the side on each side, leaving 44%; a 30 px side gives an
    // 8.4 px inset and a 13.2 px glyph.
    DrawGlyph(p, r.adjusted(side * 0.28, side * 0.28, -side * 0.28, -side * 0.28), glyph, c, 2.0);
    p.restore();
}

void DrawLayerButton(QPainter& p, const QRect& item, const QString& legend, Look look) {
    // One position of a three-way selector: the chosen layer is lit solid in the accent colour
    // with a bright indicator, the others stay dark with the indicator off. The top rows of the
    // item are left to the layer's name, which the window draws over them.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool lit = look == Look::Checked;
    // The 7.5 px top inset leaves the top rows free for the layer name, and the half-pixel edges
    // keep the 1 px outline crisp.
    const QRectF body = QRectF(item).adjusted(3.5, 7.5, -3.5, -2.5);
    if (lit) {
        // A soft halo just outside the body.
        for (int k = 3; k >= 1; --k) {
            QColor halo = colour::kAccent;
            halo.setAlpha(28 * (4 - k));
            p.setPen(QPen(halo, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(body.adjusted(-k, -k, k, k), 8 + k, 8 + k);
        }
    }
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    if (lit) {
        g.setColorAt(0, QColor(0xFF, 0x94, 0x3A));
        g.setColorAt(1, QColor(0xE0, 0x5E, 0x00));
    } else {
        const QColor fill = ForLook(colour::kKeySide, look);
        g.setColorAt(0, Lift(fill));
        g.setColorAt(1, fill.darker(110));
    }
    p.setBrush(g);
    p.setPen(QPen(lit ? QColor(0xFF, 0xB0, 0x70) : ForLook(QColor(0x45, 0x4A, 0x53), look), 1.0));
    p.drawRoundedRect(body, 8, 8);

    const QColor ink = lit ? colour::kWindow : ForLook(colour::kLegend, look);
    const QColor small = lit ? QColor(0x4A, 0x22, 0x00) : ForLook(colour::kDimLegend, look);
    // "Fn" goes in a 12 px band from 3 px below the body's top, and the layer mark goes in a 17 px
    // band under it from 15 px.
    DrawLines(p, QRectF(body.left(), body.top() + 3, body.width(), 12), {QStringLiteral("Fn")}, ArtFont(kMinText), small);
    const QRectF mark(body.left(), body.top() + 15, body.width(), 17);
    if (legend == QLatin1String("-")) {
        // No Fn layer: a plain bar reads better than a hyphen.
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(mark.center().x() - 6, mark.center().y()), QPointF(mark.center().x() + 6, mark.center().y()));
    } else {
        DrawLines(p, mark, {legend}, ArtFont(17, true), ink);
    }
    // The indicator light near the bottom edge.
    p.setPen(lit ? Qt::NoPen : QPen(QColor(0x45, 0x4A, 0x53), 1.0));
    p.setBrush(lit ? QColor(0xFF, 0xF1, 0xE0) : colour::kField);
    p.drawEllipse(QPointF(body.center().x(), body.bottom() - 6), 2.75, 2.75);
    p.restore();
}

void DrawTab(QPainter& p, const QRect& item, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(item).adjusted(1, 1, -1, -1);
    // A Normal tab draws nothing. Hover gets a lifted backdrop and Checked a faint accent tint,
    // which the underline then goes over.
    if (look != Look::Normal) {
        p.setPen(Qt::NoPen);
        p.setBrush(look == Look::Hover ? Lift(colour::kPanel) : Mix(colour::kPanel, colour::kAccent, 0.08));
        p.drawRoundedRect(r, 6, 6);
    }
    if (look == Look::Checked) {
        p.setBrush(colour::kAccent);
        // The underline is 3 px tall, inset 8 px from each side, on the tab's bottom edge.
        p.drawRoundedRect(QRectF(r.left() + 8, r.bottom() - 3, r.width() - 16, 3), 1.5, 1.5);
    }
    p.restore();
}

void DrawChoice(QPainter& p, const QRect& item, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(item).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fill = ForLook(colour::kKeySide, look);
    QColor edge = ForLook(colour::kEdge, look);
    if (look == Look::Checked) {
        fill = Mix(fill, colour::kAccent, 0.14);
        edge = colour::kAccent;
    }
    p.setBrush(fill);
    p.setPen(QPen(edge, look == Look::Checked ? 2.0 : 1.0));
    p.drawRoundedRect(r, 6, 6);
    p.restore();
}

void DrawRadio(QPainter& p, const QRect& item, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The diameter is the item's shorter side minus 4, capped at 16, and the circle is
    // left-aligned 3 px in and centred vertically.
    const double d = std::min(std::min(item.width(), item.height()) - 4, 16);
    const QRectF dot(item.left() + 3, item.center().y() + 0.5 - d / 2, d, d);
    p.setPen(QPen(look == Look::Checked ? colour::kAccent : ForLook(colour::kDimLegend, look), 1.5));
    p.setBrush(ForLook(colour::kField, look));
    p.drawEllipse(dot);
    if (look == Look::Checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour::kAccent);
        // The inner dot is inset 28% on each side, so a 16 px ring holds a dot about 7 px across.
        p.drawEllipse(dot.adjusted(d * 0.28, d * 0.28, -d * 0.28, -d * 0.28));
    }
    p.restore();
}

void DrawCheck(QPainter& p, const QRect& item, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double d = std::min(std::min(item.width(), item.height()) - 4, 16);
    const QRectF box(item.left() + 3, item.center().y() + 0.5 - d / 2, d, d);
    p.setPen(QPen(look == Look::Checked ? colour::kAccent : ForLook(colour::kDimLegend, look), 1.5));
    p.setBrush(look == Look::Checked ? colour::kAccent : ForLook(colour::kField, look));
    p.drawRoundedRect(box, 3, 3);
    if (look == Look::Checked) {
        QPainterPath tick;
        // The tick points are fractions of d, so the mark scales with the box; it is stroked in
        // the window colour over the accent fill.
        tick.moveTo(box.left() + d * 0.22, box.top() + d * 0.52);
        tick.lineTo(box.left() + d * 0.42, box.top() + d * 0.72);
        tick.lineTo(box.left() + d * 0.78, box.top() + d * 0.30);
        p.setPen(QPen(colour::kWindow, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    p.restore();
}

// Only an outline is drawn, with no brush, so whatever is already painted inside the rectangle
// stays visible.
void DrawSwatch(QPainter& p, const QRect& item, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(item).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(look == Look::Checked ? colour::kAccent : ForLook(colour::kEdge, look), look == Look::Checked ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}

// A name not listed here leaves the path empty, so nothing is drawn.
void DrawGlyph(QPainter& p, const QRectF& b, const QString& name, const QColor& c, double stroke) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (name == QLatin1String("close")) {
        path.moveTo(b.topLeft());
        path.lineTo(b.bottomRight());
        path.moveTo(b.topRight());
        path.lineTo(b.bottomLeft());
    } else if (name == QLatin1String("hide")) {
        path.moveTo(b.left(), b.center().y());
        path.lineTo(b.right(), b.center().y());
    } else if (name == QLatin1String("help")) {
        // A question mark from an arc and a dot.
        const double w = b.width();
        path.moveTo(b.left() + w * 0.1, b.top() + w * 0.3);
        // The pen already sits at the ellipse's 180° point, so the arc starts without a joining
        // line; it sweeps 250° clockwise over the top, and the curve then drops to 72% of the
        // width below the top.
        path.arcTo(QRectF(b.left() + w * 0.1, b.top(), w * 0.8, w * 0.6), 180, -250);
        path.quadTo(b.center().x(), b.top() + w * 0.6, b.center().x(), b.top() + w * 0.72);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(b.center().x(), b.bottom()), stroke * 0.75, stroke * 0.75);
        // Help restores and returns early because its dot is filled with no pen; the other glyphs
        // are a single stroked path.
        p.restore();
        return;
    } else {
        // Chevron arrows.
        const QPointF ctr = b.center();
        // Up and down chevrons span the full width and half the height; left and right span the
        // full height and half the width.
        const double h = b.width() / 2;
        const double v = b.height() / 4;
        if (name == QLatin1String("up")) {
            path.moveTo(ctr.x() - h, ctr.y() + v);
            path.lineTo(ctr.x(), ctr.y() - v);
            path.lineTo(ctr.x() + h, ctr.y() + v);
        } else if (name == QLatin1String("down")) {
            path.moveTo(ctr.x() - h, ctr.y() - v);
            path.lineTo(ctr.x(), ctr.y() + v);
            path.lineTo(ctr.x() + h, ctr.y() - v);
        } else if (name == QLatin1String("left")) {
            const double hh = b.height() / 2;
            const double vv = b.width() / 4;
            path.moveTo(ctr.x() + vv, ctr.y() - hh);
            path.lineTo(ctr.x() - vv, ctr.y());
            path.lineTo(ctr.x() + vv, ctr.y() + hh);
        } else if (name == QLatin1String("right")) {
            const double hh = b.height() / 2;
            const double vv = b.width() / 4;
            path.moveTo(ctr.x() - vv, ctr.y() - hh);
            path.lineTo(ctr.x() + vv, ctr.y());
            path.lineTo(ctr.x() - vv, ctr.y() + hh);
        }
    }
    p.drawPath(path);
    p.restore();
}

}  // namespace qv::art
