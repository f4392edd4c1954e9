#include "WindowArt.h"

#include "ActionGlyphs.h"

#include "core/layout/Layouts.h"
#include "hwi/Models.h"

namespace qv::art {

namespace {

using layout::ItemKind;
using layout::ItemSpec;
using layout::WindowId;

QRect ToQRect(const layout::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
QColor FromRgb(layout::Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }
QString Utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The model's name, as painted into the main window's title.
QString ModelTitle(int model) { return Utf8(hwi::ModelByValue(model).name); }

void DrawTitle(QPainter& p, const QRect& r, const QString& text) {
    DrawFittedText(p, r, text, 20, colour::kLegend, Qt::AlignLeft | Qt::AlignVCenter, true);
}

// A small keyboard mark next to the main window's title.
void DrawLogo(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour::kAccent, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    const double u = (r.width() - 8) / 5.0;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(r.left() + 4 + c * u * 1.25, r.top() + 5 + row * 5.0, u * 0.8, 3));
    p.drawRect(QRectF(r.left() + 4 + u * 1.25, r.top() + 15, u * 2.6, 3));
    p.restore();
}

void DecorateMain(QPainter& p, const layout::WindowLayout& l, int model) {
    DrawLogo(p, QRectF(40, 22, 32, 24));
    DrawTitle(p, QRect(82, 16, 420, 36), ModelTitle(model));
    p.save();
    p.setPen(QPen(colour::kEdge, 1.0));
    p.drawLine(QPointF(30, 70.5), QPointF(l.designWidth - 30, 70.5));
    p.restore();
    // Keyboard plate behind the keys, and the Fn layer column.
    DrawInsetPanel(p, QRectF(186, 172, 790, 286), colour::kWindow, 12);
    DrawInsetPanel(p, QRectF(48, 162, 74, 232), colour::kWindow, 12);
    // Key bar legend: the same bar a key gets, before each caption.
    for (const ItemSpec& item : l.items) {
        if (item.id < 55 || item.id > 61 || item.kind != ItemKind::Label) continue;
        const QColor c = FromRgb(layout::KindColour(item.id - 53));
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(item.rect.left - 20, item.rect.top + 5, 14, 5), 2, 2);
        p.restore();
    }
}

// The hairline under a window's title.
void DrawTitleRule(QPainter& p, qreal y, qreal right) {
    p.save();
    p.setPen(QPen(colour::kEdge, 1.0));
    p.drawLine(QPointF(20, y), QPointF(right, y));
    p.restore();
}

// A progress bar's trough; its checked image holds the filled bar, of which the window copies
// a growing part.
void DrawProgressBar(QPainter& p, const QRectF& bar, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour::kEdge, 1.0));
    p.setBrush(colour::kField);
    p.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (look == Look::Checked) {
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, QColor(0xFF, 0x9A, 0x40));
        g.setColorAt(0.5, colour::kAccent);
        g.setColorAt(1, QColor(0xD9, 0x5C, 0x00));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(bar.adjusted(2, 2, -2, -2), 4, 4);
    }
    p.restore();
}

// The small windows (progress, firmware): a rule under the title; fields and bar come from the rows.
void DecorateProgress(QPainter& p) { DrawTitleRule(p, 52.5, 350); }

// Field frames and bar troughs of the child controls shown on this page.
void DrawControls(QPainter& p, const layout::WindowLayout& l, int model, int page, Look look) {
    for (const layout::ControlSpec& c : l.controls) {
        if (!c.appliesTo(model) || (c.page != 0 && c.page != page)) continue;
        if (c.hasFrame()) DrawFieldFrame(p, QRectF(ToQRect(c.frame)));
        if (c.kind == layout::ControlKind::Bar) DrawProgressBar(p, QRectF(ToQRect(c.rect)), look);
    }
}

void DecorateVirtualKeyboard(QPainter& p, const layout::WindowLayout& l) {
    DrawTitleRule(p, 50.5, l.designWidth - 20);
    DrawInsetPanel(p, QRectF(22, 58, 890, 234), colour::kWindow, 12);
}

void DecorateBacklight(QPainter& p, const layout::WindowLayout& l) {
    p.save();
    p.setPen(QPen(colour::kEdge, 1.0));
    p.drawLine(QPointF(30, 52.5), QPointF(l.designWidth - 30, 52.5));
    p.restore();
    // The plate behind the keys leaves room for the colour frames around them.
    DrawInsetPanel(p, QRectF(36, 108, 790, 285), colour::kWindow, 12);
}

// Which look an item gets in a window's image: the backlight windows have no hover look on
// keys, and the multi-key window's second image shows chosen keys and hovered buttons.
Look ItemLook(WindowId window, const ItemSpec& item, Look look) {
    const bool key = item.kind == ItemKind::Key;
    if (window == WindowId::Backlight && key) return Look::Normal;
    if (window == WindowId::MultiKey && look != Look::Normal) return key ? Look::Checked : Look::Hover;
    return look;
}

void DrawItem(QPainter& p, const ItemSpec& item, Look look) {
    const QRect r = ToQRect(item.rect);
    const QString legend = Utf8(item.legend.data() ? item.legend : item.zh);
    switch (item.kind) {
    case ItemKind::Key: DrawKeycap(p, r, legend, look, item.fontIndex >= 15 ? 14 : 16); break;
    case ItemKind::Button: DrawButton(p, r, look); break;
    case ItemKind::IconButton: DrawIconButton(p, r, legend, look); break;
    case ItemKind::LayerButton: DrawLayerButton(p, r, legend, look); break;
    case ItemKind::Tab: DrawTab(p, r, look); break;
    case ItemKind::Choice:
        if (item.flags & layout::kScaledText) {
            // A list row: nothing at rest, a lit row when hovered or selected.
            if (look != Look::Normal) DrawChoice(p, r, look);
        } else {
            DrawChoice(p, r, look);
            // Tiles whose caption the window draws (mouse, power) get their glyph beside them.
            if (item.legend.data() && !item.legend.empty())
                DrawChoiceContent(p, QRectF(r), item.actionCode, legend,
                                  look == Look::Checked ? QColor(0xFF, 0xE0, 0xC8) : ForLook(colour::kLegend, look));
        }
        break;
    case ItemKind::Radio: DrawRadio(p, r, look); break;
    case ItemKind::Check: DrawCheck(p, r, look); break;
    case ItemKind::Swatch: DrawSwatch(p, r, look); break;
    case ItemKind::Panel: DrawFieldFrame(p, QRectF(r)); break;
    case ItemKind::Label: break;  // drawn by the program, in the current language
    }
}

}  // namespace

QImage PaintWindow(const layout::WindowLayout& l, int model, int page, Look look, int scale) {
    QImage image(l.designWidth * scale, l.designHeight * scale, QImage::Format_RGB32);
    image.fill(FromRgb(l.keyColour));
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawWindowPanel(p, QRect(0, 0, l.designWidth, l.designHeight), colour::kPanel);
    switch (l.window) {
    case WindowId::Main: DecorateMain(p, l, model); break;
    case WindowId::Progress:
    case WindowId::Firmware: DecorateProgress(p); break;
    case WindowId::VirtualKeyboard: DecorateVirtualKeyboard(p, l); break;
    case WindowId::Backlight:
    case WindowId::MultiKey: DecorateBacklight(p, l); break;
    case WindowId::KeySettings: DecorateKeySettings(p, l, page); break;
    }
    DrawControls(p, l, model, page, look);
    // Only the model's own items: models without an item show plain panel there.
    for (const ItemSpec& item : l.items) {
        if (!item.appliesTo(model)) continue;
        if (item.page != 0 && item.page != page) continue;
        DrawItem(p, item, ItemLook(l.window, item, look));
    }
    p.end();
    return image;
}

}  // namespace qv::art
