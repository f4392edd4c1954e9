#pragma once
// The one palette and the drawing primitives every window's artwork is made of.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace qv::art {

// Which of a window's three images is being drawn; only the items differ between them.
enum class Look { Normal, Hover, Checked };

namespace colour {
inline const QColor kWindow{0x1B, 0x1D, 0x21};
inline const QColor kPanel{0x24, 0x27, 0x2C};
inline const QColor kEdge{0x33, 0x37, 0x3E};
inline const QColor kKeySide{0x2F, 0x33, 0x3A};
inline const QColor kKeyTop{0x3A, 0x3F, 0x47};
inline const QColor kLegend{0xC8, 0xC8, 0xC8};
inline const QColor kDimLegend{0x8A, 0x8F, 0x98};
inline const QColor kAccent{0xFF, 0x6F, 0x00};
inline const QColor kField{0x14, 0x14, 0x14};
}  // namespace colour

inline constexpr int kPanelRadius = 14;
inline constexpr int kKeyRadius = 5;
inline constexpr int kMinText = 11;

// About 12% more lightness, for hover images.
QColor Lift(const QColor& c);
QColor ForLook(const QColor& c, Look look);  // lifted for Hover, unchanged otherwise
QColor Mix(const QColor& a, const QColor& b, double t);
QFont ArtFont(int pixelSize, bool bold = false);

// The outline of the window: a hard-edged rounded panel (every pixel of its outline is the key
// colour or the opaque edge colour, never a mix), its 1 px edge smooth on the inside only.
void DrawWindowPanel(QPainter& p, const QRect& r, const QColor& fill);
// An inset panel (grouping area) inside the window.
void DrawInsetPanel(QPainter& p, const QRectF& r, const QColor& fill, int radius = 10);
// A text field frame (the field itself is drawn by the program on top).
void DrawFieldFrame(QPainter& p, const QRectF& r);

void DrawKeycap(QPainter& p, const QRect& item, const QString& legend, Look look, int maxFont = 16);
void DrawButton(QPainter& p, const QRect& item, Look look, const QString& text = {});
void DrawIconButton(QPainter& p, const QRect& item, const QString& glyph, Look look);
void DrawLayerButton(QPainter& p, const QRect& item, const QString& legend, Look look);
void DrawTab(QPainter& p, const QRect& item, Look look);
void DrawChoice(QPainter& p, const QRect& item, Look look);
void DrawRadio(QPainter& p, const QRect& item, Look look);
void DrawCheck(QPainter& p, const QRect& item, Look look);
void DrawSwatch(QPainter& p, const QRect& item, Look look);
// Monochrome line glyphs: "help", "hide", "close", "left", "right", "up", "down".
void DrawGlyph(QPainter& p, const QRectF& box, const QString& name, const QColor& colour, double stroke = 2.0);

// A legend for a small face (keycap, choice tile): one line at the largest size that fits; else
// two lines split at a space or slash; else one line at the smallest size with tighter letter
// spacing, allowed to use the wider room around the face. Never below kMinText, never clipped.
void DrawCompactLegend(QPainter& p, const QRectF& face, const QRectF& room, const QString& text, int maxSize,
                       const QColor& colour);

// Text in the legend colour, shrunk down to kMinText until it fits the rectangle's width.
void DrawFittedText(QPainter& p, const QRectF& r, const QString& text, int maxSize, const QColor& colour,
                    int flags = Qt::AlignCenter, bool bold = false);

}  // namespace qv::art
