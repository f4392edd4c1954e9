/*
 * Shows the press heatmap dialog. The constructor copies the model's key rectangles from the main
 * window layout, shifts them so the key panel sits under the header, and sizes the window as the
 * design size times the UI scale. paintEvent scales the painter once and draws everything in
 * design units: the header with the total count, the panel, each key tinted by its count's
 * position against highest_, and the gradient legend with count ticks. Tooltips convert the
 * pointer back to design units to find the key. highest_ is read once at construction, while
 * counts are read again at each paint.
 */
#include "app/main/PressHeatmapWindow.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>

#include "app/skin/ProgramNames.h"
#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "core/model/HeatScale.h"
#include "core/model/PressCounts.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"
#include "app/skin/SkinWindow.h"

namespace qv {
namespace {

// The program's dark palette.
const QColor kBackground(0x1B, 0x1D, 0x21);
const QColor kPanel(0x24, 0x27, 0x2C);
const QColor kPanelEdge(0x33, 0x37, 0x3E);
const QColor kCaption(0xC8, 0xC8, 0xC8);
const QColor kDimCaption(0x8A, 0x8F, 0x98);

// All layout constants are in design pixels; the painter and the widget geometry multiply them by
// scale_.
constexpr int kMargin = 24;         // around everything, design pixels
constexpr int kPanelPadding = 12;   // between the panel's edge and the keys
constexpr int kHeaderHeight = 58;   // title and subtitle
constexpr int kFooterHeight = 78;   // legend and Close
constexpr int kLegendWidth = 380;

QColor ToQColor(HeatColour c) { return QColor(c.red, c.green, c.blue); }

// Dark text on the light end of the scale, light text on the dark end.
QColor TextOn(HeatColour c) {
    // The weights sum to 1000, so luma stays in 0 to 255. For (200,50,0), luma =
    // (59800+29350)/1000 = 89, which gives light text; white gives 255, which gives dark text.
    const int luma = (299 * c.red + 587 * c.green + 114 * c.blue) / 1000;
    return luma > 140 ? QColor(0x14, 0x14, 0x14) : QColor(0xF2, 0xF2, 0xF2);
}

QFont FontOf(int pixels, bool bold = false) {
    QFont font = skin::SkinFont(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

// A UI scale below 1 is raised to 1, so the window is never smaller than its design size.
PressHeatmapWindow::PressHeatmapWindow(const ConfigDocument& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), scale_(doc.UiScale < 1.0f ? 1.0 : static_cast<double>(doc.UiScale)),
      highest_(HighestPressCount(doc)) {
    setObjectName("PressHeatmapWindow");
    setWindowTitle(QtText({"按键热图", "Press heatmap"}, doc_.Language) + QStringLiteral(" - ") + ModelTitle(doc.DeviceModel));

    // The keys where the main window has them, moved so their panel starts under the header.
    QRect bounds;
    for (const layout::ItemSpec& item : layout::ItemsFor(layout::WindowId::Main, doc.DeviceModel)) {
        // Only key items within the counted key range are shown; other layout items are skipped.
        if (item.kind != layout::ItemKind::Key || item.keyIndex < kFirstKeyIndex || item.keyIndex > kLastKeyIndex) continue;
        const QRect rect(item.rect.left, item.rect.top, item.rect.width(), item.rect.height());
        // The item's own legend is used when its view points at text; otherwise the bilingual name
        // in the document's language is used.
        const std::string_view legend = item.legend.data() ? item.legend : Bilingual{item.zh, item.en}.in(doc.Language);
        keys_.push_back({item.keyIndex, rect, QString::fromUtf8(legend.data(), static_cast<qsizetype>(legend.size()))});
        // bounds starts as a null QRect, so the first union yields that key's own rectangle.
        bounds |= rect;
    }
    // The keys' top-left is moved to (36,70): margin plus padding across, header plus padding
    // down. For bounds starting at (10,40), the shift is (26,30).
    const QPoint shift = QPoint(kMargin + kPanelPadding, kHeaderHeight + kPanelPadding) - bounds.topLeft();
    for (Key& key : keys_) key.rect.translate(shift);
    // The panel is the keys' bounds grown by the padding, so it starts at (24,58), directly under
    // the header and inside the margin.
    keyArea_ = bounds.translated(shift).adjusted(-kPanelPadding, -kPanelPadding, kPanelPadding, kPanelPadding);
    // Here +1 converts QRect's inclusive right and bottom edges into sizes; the footer below the
    // panel holds the legend and the button.
    design_ = QSize(keyArea_.right() + 1 + kMargin, keyArea_.bottom() + 1 + kFooterHeight);
    setFixedSize(static_cast<int>(design_.width() * scale_), static_cast<int>(design_.height() * scale_));

    auto* close = new QPushButton(QtText({"关闭", "Close"}, doc_.Language), this);
    close->setObjectName("closeButton");
    close->setFont(FontOf(static_cast<int>(13 * scale_)));
    const int w = 90, h = 32;
    // The button is placed in design units at the bottom-right inside the margin, and every
    // coordinate is then scaled.
    close->setGeometry(static_cast<int>((design_.width() - kMargin - w) * scale_),
                       static_cast<int>((design_.height() - kMargin - h) * scale_), static_cast<int>(w * scale_),
                       static_cast<int>(h * scale_));
    close->setStyleSheet(QStringLiteral("QPushButton { background: #2F333A; color: #C8C8C8; border: %1px solid #33373E;"
                                        " border-radius: %2px; } QPushButton:hover { background: #3A3F47; }"
                                        " QPushButton:focus { border-color: #FF6F00; }")
                             .arg(qMax(1, static_cast<int>(scale_)))
                             .arg(static_cast<int>(5 * scale_)));
    // As the default button, it makes Enter close the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

int PressHeatmapWindow::Run(const ConfigDocument& doc, QWidget* parent) {
    PressHeatmapWindow window(doc, parent);
    return Platform().runModal(&window);
}

// The left and top edges and the exclusive right and bottom edges are scaled separately, so
// touching keys still touch after scaling. A key spanning x 36 to 85 at scale 1.5 becomes 54 to
// int(86*1.5)-1 = 128.
QRect PressHeatmapWindow::KeyRect(int key) const {
    for (const Key& k : keys_)
        if (k.index == key)
            return QRect(QPoint(static_cast<int>(k.rect.left() * scale_), static_cast<int>(k.rect.top() * scale_)),
                         QPoint(static_cast<int>((k.rect.right() + 1) * scale_) - 1,
                                static_cast<int>((k.rect.bottom() + 1) * scale_) - 1));
    return {};
}

int PressHeatmapWindow::KeyAt(QPoint point) const {
    // Pointer coordinates are divided by the scale and truncated to design units, the space the
    // key rectangles are stored in.
    const QPoint design(static_cast<int>(point.x() / scale_), static_cast<int>(point.y() / scale_));
    for (const Key& k : keys_)
        if (k.rect.contains(design)) return k.index;
    return 0;
}

QString PressHeatmapWindow::KeyTip(int key) const {
    // An index outside the counted range gets no tip.
    if (key < kFirstKeyIndex || key > kLastKeyIndex) return {};
    const QString name = QString::fromStdWString(PressKeyName(doc_, key));
    const QString count = QString::number(PressCountOf(doc_, key));
    return QtText({"%1：敲击 %2 次", "%1: %2 presses"}, doc_.Language).arg(name, count);
}

bool PressHeatmapWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int key = KeyAt(help->pos());
        // Passing the key's rectangle keeps the tip shown only while the pointer stays over that
        // key; no key hides any tip.
        if (key) QToolTip::showText(help->globalPos(), KeyTip(key), this, KeyRect(key));
        else QToolTip::hideText();
        // Tooltip events are consumed here and never reach QDialog.
        return true;
    }
    return QDialog::event(event);
}

QRectF PressHeatmapWindow::LegendBar() const {
    // The bar sits 26 units below the panel, leaving room above it for the 18-unit caption drawn
    // 22 units higher, with ticks and labels below it.
    return QRectF(kMargin, keyArea_.bottom() + 1 + 26, kLegendWidth, 14);
}

void PressHeatmapWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on, every coordinate is in design units.
    painter.scale(scale_, scale_);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(design_)), kBackground);

    painter.setPen(kCaption);
    painter.setFont(FontOf(18, true));
    painter.drawText(QRectF(kMargin, 12, design_.width() - 2 * kMargin, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QtText({"按键热图", "Press heatmap"}, doc_.Language));
    painter.setPen(kDimCaption);
    painter.setFont(FontOf(12));
    std::uint64_t total = 0;
    // The sum covers every index in the counted range, drawn or not, in a 64-bit total.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) total += PressCountOf(doc_, key);
    painter.drawText(QRectF(kMargin, 36, design_.width() - 2 * kMargin, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QtText({"上次从键盘读取的每键敲击次数，共 %1 次", "Presses of each key as last read from the keyboard, %1 in all"}, doc_.Language)
                         .arg(total));

    QPainterPath panel;
    // The half-unit inset centres the 1-unit edge on the panel's outline.
    panel.addRoundedRect(QRectF(keyArea_).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(panel, kPanel);
    painter.setPen(QPen(kPanelEdge, 1));
    painter.drawPath(panel);

    PaintKeys(painter);
    PaintLegend(painter);
}

void PressHeatmapWindow::PaintKeys(QPainter& painter) const {
    const QFont legendFont = FontOf(13, true);
    const QFont countFont = FontOf(11);
    for (const Key& key : keys_) {
        const unsigned count = PressCountOf(doc_, key.index);
        // Each key uses the same count-to-position mapping as the legend ticks, so a key's colour
        // can be read off the bar.
        const HeatColour colour = HeatColourAt(HeatPosition(count, highest_));
        // The 2-unit inset leaves a visible gap between neighbouring caps.
        const QRectF cap = QRectF(key.rect).adjusted(2, 2, -2, -2);
        QPainterPath shape;
        shape.addRoundedRect(cap, 5, 5);
        painter.fillPath(shape, ToQColor(colour));
        // The outline is the fill colour darkened by a factor of 1.35, so it follows the key's
        // heat.
        painter.setPen(QPen(ToQColor(colour).darker(135), 1));
        painter.drawPath(shape);

        painter.setPen(TextOn(colour));
        const QRectF inner = cap.adjusted(4, 3, -4, -3);
        painter.setFont(legendFont);
        painter.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, key.legend);
        painter.setFont(countFont);
        // The legend is aligned to the top of the inner rectangle and the shortened count to the
        // bottom, so both fit on one cap.
        painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(ShortCount(count)));
    }
}

void PressHeatmapWindow::PaintLegend(QPainter& painter) const {
    const QRectF bar = LegendBar();
    painter.setPen(kCaption);
    painter.setFont(FontOf(12));
    painter.drawText(QRectF(bar.left(), bar.top() - 22, bar.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QtText({"敲击次数", "Presses"}, doc_.Language));

    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    constexpr int kStops = 40;
    // The loop runs from 0 to kStops inclusive, giving 41 samples at steps of 0.025 from 0 to 1,
    // which approximate the heat scale along the bar.
    for (int i = 0; i <= kStops; ++i) {
        const double at = static_cast<double>(i) / kStops;
        gradient.setColorAt(at, ToQColor(HeatColourAt(at)));
    }
    QPainterPath shape;
    shape.addRoundedRect(bar, 3, 3);
    painter.fillPath(shape, gradient);

    painter.setFont(FontOf(11));
    const QFontMetricsF metrics(painter.font());
    for (const std::uint32_t count : HeatLegendCounts(highest_)) {
        // A tick at position 0.5 on the 380-wide bar starting at x 24 lands at x 214.
        const double x = bar.left() + bar.width() * HeatPosition(count, highest_);
        painter.setPen(QPen(kDimCaption, 1));
        painter.drawLine(QPointF(x, bar.bottom() + 2), QPointF(x, bar.bottom() + 6));
        const QString label = QString::number(count);
        const double width = metrics.horizontalAdvance(label);
        // A label is centred on its tick but clamped inside the bar, so the labels at either end
        // do not run past it.
        const double left = qBound(bar.left(), x - width / 2, bar.right() - width);
        painter.setPen(kCaption);
        painter.drawText(QRectF(left, bar.bottom() + 7, width + 1, 16), Qt::AlignLeft | Qt::AlignTop, label);
    }
}

}  // namespace qv
