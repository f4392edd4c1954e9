/*
 * Lays out and paints a printable keymap in page points. Each layer gets a landscape page with the
 * keyboard drawn to scale, a legend of action kinds and numbered notes for meanings too long for
 * their key; notes that overflow continue on note-only pages, and an optional last page shows key
 * colours. The constructor does all measuring once in Layout(), against a 1×1 image at 72 dpi,
 * storing cells and notes per layer and a flat list of pages. paint() draws any page from that
 * plan and can record every drawn line with its page and key, and keyFrame reports where a key
 * sits on a page.
 */
#include "app/keymap/KeymapSheet.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <algorithm>

#include "app/keymap/KindMark.h"
#include "core/layout/Layouts.h"

namespace qv::keymap {
namespace {

constexpr qreal kMargin = 28;
constexpr qreal kHeaderHeight = 34;    // title and the lines beside it
constexpr qreal kCasePad = 6;          // the keyboard's case around its keys
constexpr qreal kKeyGap = 1.2;         // between neighbouring key frames
constexpr qreal kKeyboardShare = 0.55; // of the page height, at most
constexpr qreal kBarHeight = 7.5;
constexpr qreal kLegendHeight = 12;
constexpr qreal kNoteColumnGap = 18;
constexpr int kNoteColumns = 2;
constexpr qreal kNoteSpacing = 1.5;

constexpr qreal kTitleSize = 15;
constexpr qreal kSmallSize = 8;
constexpr qreal kLegendSize = 5.5;  // the keycap's own legend
constexpr qreal kKindSize = 7.5;
constexpr qreal kNoteSize = 7;
constexpr FitLimits kMeaningLimits{8.5, 6.0, 2};

const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kGrey(0x60, 0x60, 0x60);
const QColor kFrame(0x8C, 0x8C, 0x8C);
const QColor kCase(0xF2, 0xF2, 0xF2);

QString Q(const std::string& text) { return QString::fromStdString(text); }

QColor ColourOf(layout::Rgb rgb) { return QColor::fromRgb(rgb); }

// Takes the font by value and returns a sized copy, so the base font_ itself never changes.
QFont Sized(QFont font, qreal points, bool bold = false) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws one line of text whose box has its top left at `topLeft`, and records it in page points.
void DrawLine(QPainter& painter, const QFont& font, const QPointF& topLeft, const QString& text,
              std::vector<DrawnText>* drawn, int page, int keyIndex) {
    // Metrics come from the painter's device, so the recorded box matches how that device draws;
    // the baseline sits one ascent below the top.
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    // keyIndex 0 marks text that belongs to no key, as the header, legend and note calls pass it.
    if (drawn)
        drawn->push_back({page, keyIndex, QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height())),
                          text});
}

// Height a note takes in a column: its lines plus the gap after it; 3 lines of 9 points take 28.5.
qreal NoteHeight(const QStringList& lines, qreal lineHeight) { return lines.size() * lineHeight + kNoteSpacing; }

}  // namespace

// Letter for the US measurement system and for the listed territories; every other locale gets A4.
Paper PaperOfLocale(const QLocale& locale) {
    if (locale.measurementSystem() == QLocale::ImperialUSSystem) return Paper::Letter;
    switch (locale.territory()) {
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Philippines: return Paper::Letter;
    default: return Paper::A4;
    }
}

// QPageSize gives the portrait size; transposing makes the page landscape, so A4's 595 × 842
// points becomes 842 × 595.
QSizeF PageSize(Paper paper) {
    const QSizeF portrait = QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point);
    return portrait.transposed();
}

// metrics_ serves only as a device for measuring text; at 72 dpi every measurement in Layout comes
// out in points. Layout() runs last because it needs page_, metrics_ and font_ already set.
KeymapSheet::KeymapSheet(KeymapContent content, Paper paper)
    : content_(std::move(content)), page_(PageSize(paper)), metrics_(1, 1, QImage::Format_RGB32),
      font_(QStringLiteral("WenQuanYi Micro Hei")) {
    metrics_.setDotsPerMeterX(2835);  // 72 dots per inch
    metrics_.setDotsPerMeterY(2835);
    // Without hinting, text widths do not depend on fitting glyphs to a device's pixel grid, so
    // widths measured here carry over to the output devices.
    font_.setHintingPreference(QFont::PreferNoHinting);
    Layout();
}

void KeymapSheet::Layout() {
    const layout::Rect& kb = content_.keyboard;
    // Room across the page inside both margins and the case padding on both sides.
    const qreal width = page_.width() - 2 * kMargin - 2 * kCasePad;
    const qreal height = page_.height() * kKeyboardShare;
    // The keyboard scales uniformly by the tighter fit; on an 842 × 595 page the room is 774 ×
    // 327.25, so a 1000 × 400 keyboard gets min(0.774, 0.818) = 0.774. An empty keyboard rect
    // keeps scale 1 instead of dividing by zero.
    scale_ = kb.width() > 0 && kb.height() > 0 ? std::min(width / kb.width(), height / kb.height()) : 1;
    const QSizeF size(kb.width() * scale_, kb.height() * scale_);
    // Centred across the page, below the header and the case padding.
    keyboard_ = QRectF(QPointF((page_.width() - size.width()) / 2, kMargin + kHeaderHeight + kCasePad), size);
    // Notes start below the case, a 10-point gap, the kind legend and another 10 points;
    // PaintLegend draws at keyboard_.bottom() + kCasePad + 10, matching this.
    notesTop_ = keyboard_.bottom() + kCasePad + 10 + kLegendHeight + 10;

    const QFont legendFont = Sized(font_, kLegendSize);
    const QFontMetricsF legendMetrics(legendFont, &metrics_);
    const QFont noteFont = Sized(font_, kNoteSize);
    const qreal noteLine = QFontMetricsF(noteFont, &metrics_).height();
    const qreal columnWidth = (page_.width() - 2 * kMargin - (kNoteColumns - 1) * kNoteColumnGap) / kNoteColumns;

    for (const LayerSheet& layer : content_.layers) {
        LayerLayout out;
        for (const KeyCell& key : layer.keys) {
            Cell cell{&key, FrameOf(key.rect), {}, 0};
            // The meaning box spans from below the legend line to above the kind bar, inset 2.5
            // points each side; PaintKey centres the lines in the same span.
            const qreal top = cell.frame.top() + 2 + legendMetrics.height() + 1;
            const QRectF box(cell.frame.left() + 2.5, top, cell.frame.width() - 5,
                             cell.frame.bottom() - 1 - kBarHeight - 1 - top);
            // Fitted once here against metrics_; PaintKey draws the stored lines at the point size
            // FitText chose.
            cell.meaning = FitText(Q(key.meaning), font_, box.size(), kMeaningLimits, &metrics_);
            // A meaning that did not fit whole gets a numbered note; numbering restarts at 1 for
            // each layer, and the note repeats legend and full meaning, wrapped to one column's
            // width.
            if (cell.meaning.cut) {
                cell.note = static_cast<int>(out.notes.size()) + 1;
                const QString text = QStringLiteral("[%1] %2: %3").arg(cell.note).arg(Q(key.legend), Q(key.meaning));
                out.notes.push_back({cell.note, text, WrapText(text, noteFont, columnWidth, &metrics_)});
            }
            out.cells.push_back(cell);
        }
        layers_.push_back(std::move(out));
    }

    // Notes flow down the columns of the layer's page, then of pages of their own.
    const qreal bottom = page_.height() - kMargin;
    // Same caption font and spacing as PaintNotes uses, so the reserved height matches what it
    // draws.
    const qreal captionHeight = QFontMetricsF(Sized(font_, kSmallSize + 1, true), &metrics_).height() + 3;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const std::vector<Note>& notes = layers_[static_cast<std::size_t>(l)].notes;
        std::size_t next = 0;
        bool first = true;
        // The do/while gives every layer at least one page, even one without notes.
        do {
            // Only a layer's first page carries the keyboard; its later pages start notes right
            // under the header.
            qreal top = first ? notesTop_ : kMargin + kHeaderHeight;
            if (first && !notes.empty()) top += captionHeight;
            const std::size_t start = next;
            // Each column fills until the next note would pass the bottom; after kNoteColumns
            // columns the remaining notes go to a new page.
            for (int column = 0; column < kNoteColumns && next < notes.size(); ++column) {
                qreal y = top;
                // A note taller than a whole column is placed anyway, so the flow always moves on.
                while (next < notes.size() &&
                       (y + NoteHeight(notes[next].lines, noteLine) <= bottom || y == top)) {
                    y += NoteHeight(notes[next].lines, noteLine);
                    ++next;
                }
            }
            // Records the layer, whether the page shows the keyboard, its first note and count,
            // and whether the notes caption heads it, which happens only on a first page with
            // notes.
            pages_.push_back({l, first, static_cast<int>(start), static_cast<int>(next - start), first && !notes.empty()});
            first = false;
        } while (next < notes.size());
    }
    // The colour page comes last, with layer -1 and the colour flag; it shows the keyboard but no
    // notes.
    if (content_.colours) pages_.push_back({-1, true, 0, 0, false, true});
}

// Maps a rect in keyboard layout units to page points; half the gap comes off each side so
// neighbouring frames stay kKeyGap apart.
QRectF KeymapSheet::FrameOf(const layout::Rect& rect) const {
    const layout::Rect& kb = content_.keyboard;
    return QRectF(keyboard_.left() + (rect.left - kb.left) * scale_ + kKeyGap / 2,
                  keyboard_.top() + (rect.top - kb.top) * scale_ + kKeyGap / 2, rect.width() * scale_ - kKeyGap,
                  rect.height() * scale_ - kKeyGap);
}

// Empty rect for a page out of range, a notes-only page, or a key not drawn on that page.
QRectF KeymapSheet::keyFrame(int page, int keyIndex) const {
    if (page < 0 || page >= pageCount() || !pages_[static_cast<std::size_t>(page)].keyboard) return {};
    // The colour page has no layer entry, so it is handled before layers_ is indexed with
    // page.layer.
    if (pages_[static_cast<std::size_t>(page)].colours) {
        for (const ColourKey& key : content_.colours->keys)
            if (key.keyIndex == keyIndex) return FrameOf(key.rect);
        return {};
    }
    for (const Cell& cell : layers_[static_cast<std::size_t>(pages_[static_cast<std::size_t>(page)].layer)].cells)
        if (cell.key->keyIndex == keyIndex) return cell.frame;
    return {};
}

void KeymapSheet::paint(QPainter& painter, int pageIndex, std::vector<DrawnText>* drawn) const {
    // Out-of-range pages draw nothing.
    if (pageIndex < 0 || pageIndex >= pageCount()) return;
    const Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A white background over the whole page keeps every page opaque, whatever the device.
    painter.fillRect(QRectF(QPointF(0, 0), page_), Qt::white);
    PaintHeader(painter, page, drawn, pageIndex);
    qreal notesTop = kMargin + kHeaderHeight;
    if (page.keyboard) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kCase);
        painter.drawRoundedRect(keyboard_.adjusted(-kCasePad, -kCasePad, kCasePad, kCasePad), 8, 8);
        // The colour page ends after its keys: no kind legend and no notes.
        if (page.colours) {
            for (const ColourKey& key : content_.colours->keys) PaintColourKey(painter, key, drawn, pageIndex);
            painter.restore();
            return;
        }
        for (const Cell& cell : layers_[static_cast<std::size_t>(page.layer)].cells) PaintKey(painter, cell, drawn, pageIndex);
        PaintLegend(painter, drawn, pageIndex);
        // Notes on a keyboard page start below the legend; on a notes-only page they start right
        // under the header.
        notesTop = notesTop_;
    }
    PaintNotes(painter, page, notesTop, drawn, pageIndex);
    painter.restore();
}

// Bold title and page name at the top left, source and date right-aligned on two small lines, and
// a rule under the title. The page name is the colour page's name, or the layer name with
// content_.continued appended on note-only pages.
void KeymapSheet::PaintHeader(QPainter& painter, const Page& page, std::vector<DrawnText>* drawn, int pageIndex) const {
    const QFont title = Sized(font_, kTitleSize, true);
    const QFont small = Sized(font_, kSmallSize);
    const QFontMetricsF titleMetrics(title, painter.device());
    const QFontMetricsF smallMetrics(small, painter.device());
    painter.setPen(kInk);
    // The two trailing spaces separate the model name from the page name, which is drawn right
    // after its measured width.
    const QString model = Q(content_.title) + QStringLiteral("  ");
    DrawLine(painter, title, QPointF(kMargin, kMargin), model, drawn, pageIndex, 0);
    const QString name = page.colours ? Q(content_.colours->name)
                                      : Q(content_.layers[static_cast<std::size_t>(page.layer)].name) +
                                            (page.keyboard ? QString() : Q(content_.continued));
    DrawLine(painter, title, QPointF(kMargin + titleMetrics.horizontalAdvance(model), kMargin), name, drawn, pageIndex, 0);
    painter.setPen(kGrey);
    const qreal right = page_.width() - kMargin;
    const QString source = Q(content_.sourceLine);
    const QString date = Q(content_.dateLine);
    DrawLine(painter, small, QPointF(right - smallMetrics.horizontalAdvance(source), kMargin), source, drawn, pageIndex, 0);
    DrawLine(painter, small, QPointF(right - smallMetrics.horizontalAdvance(date), kMargin + smallMetrics.height() + 1), date,
             drawn, pageIndex, 0);
    painter.setPen(QPen(kFrame, 0.6));
    // The rule sits 4 points below the title's line height, across the full width inside the
    // margins.
    const qreal rule = kMargin + titleMetrics.height() + 4;
    painter.drawLine(QPointF(kMargin, rule), QPointF(right, rule));
}

// Frame, legend at top left, note mark at top right, kind bar along the bottom and the fitted
// meaning centred between legend and bar.
void KeymapSheet::PaintKey(QPainter& painter, const Cell& cell, std::vector<DrawnText>* drawn, int pageIndex) const {
    const QRectF& f = cell.frame;
    const int key = cell.key->keyIndex;
    painter.setPen(QPen(kFrame, 0.75));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(f, 3, 3);

    const QFont legend = Sized(font_, kLegendSize);
    const QFontMetricsF legendMetrics(legend, painter.device());
    qreal legendRoom = f.width() - 5;
    // A note mark "[n]" takes room from the legend, which is elided to what is left, never to a
    // negative width.
    if (cell.note > 0) {
        const QFont mark = Sized(font_, kLegendSize, true);
        const QString text = QStringLiteral("[%1]").arg(cell.note);
        const qreal width = QFontMetricsF(mark, painter.device()).horizontalAdvance(text);
        painter.setPen(kInk);
        DrawLine(painter, mark, QPointF(f.right() - 2.5 - width, f.top() + 2), text, drawn, pageIndex, key);
        legendRoom -= width + 2;
    }
    painter.setPen(kGrey);
    DrawLine(painter, legend, QPointF(f.left() + 2.5, f.top() + 2),
             legendMetrics.elidedText(Q(cell.key->legend), Qt::ElideRight, std::max<qreal>(legendRoom, 0)), drawn,
             pageIndex, key);

    const layout::Rgb colour = layout::KindColour(cell.key->kind);
    const QRectF bar(f.left() + 1, f.bottom() - 1 - kBarHeight, f.width() - 2, kBarHeight);
    // Kind colour 0 draws neither bar nor mark.
    if (colour != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(colour));
        painter.drawRoundedRect(bar, 1.5, 1.5);
        DrawKindMark(painter, cell.key->kind, QRectF(bar.left() + 2, bar.top() + 0.75, kBarHeight - 1.5, kBarHeight - 1.5));
    }

    // An empty meaning leaves only frame, legend and bar.
    if (cell.meaning.lines.isEmpty()) return;
    const QFont meaning = Sized(font_, cell.meaning.pointSize);
    const QFontMetricsF metrics(meaning, painter.device());
    const qreal top = f.top() + 2 + legendMetrics.height() + 1;
    const qreal room = bar.top() - 1 - top;
    // Lines are centred vertically in the room; with room 20, line height 9 and two lines, drawing
    // starts 1 point below top.
    qreal y = top + (room - metrics.height() * cell.meaning.lines.size()) / 2;
    painter.setPen(kInk);
    for (const QString& line : cell.meaning.lines) {
        DrawLine(painter, meaning, QPointF(f.center().x() - metrics.horizontalAdvance(line) / 2, y), line, drawn, pageIndex,
                 key);
        y += metrics.height();
    }
}

// Key filled with its colour, legend at top left and the colour as upper-case hex text centred
// along the bottom, both elided to the frame.
void KeymapSheet::PaintColourKey(QPainter& painter, const ColourKey& key, std::vector<DrawnText>* drawn,
                                 int pageIndex) const {
    const QRectF f = FrameOf(key.rect);
    const QColor colour = ColourOf(key.colour);
    painter.setPen(QPen(kFrame, 0.75));
    painter.setBrush(colour);
    painter.drawRoundedRect(f, 3, 3);
    // Dark ink on light colours, white on dark; the value in words for a printer without colour.
    const bool light = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue() > 140;
    painter.setPen(light ? kInk : QColor(Qt::white));
    const QFont legend = Sized(font_, kLegendSize);
    const QFontMetricsF legendMetrics(legend, painter.device());
    DrawLine(painter, legend, QPointF(f.left() + 2.5, f.top() + 2),
             legendMetrics.elidedText(Q(key.legend), Qt::ElideRight, std::max<qreal>(f.width() - 5, 0)), drawn, pageIndex,
             key.keyIndex);
    const QFont value = Sized(font_, kLegendSize);
    // QColor::name gives "#rrggbb"; upper-cased it reads e.g. "#FF8000".
    const QString text = colour.name().toUpper();
    const QFontMetricsF valueMetrics(value, painter.device());
    const QString shown = valueMetrics.elidedText(text, Qt::ElideRight, std::max<qreal>(f.width() - 3, 0));
    DrawLine(painter, value,
             QPointF(f.center().x() - valueMetrics.horizontalAdvance(shown) / 2, f.bottom() - 2 - valueMetrics.height()),
             shown, drawn, pageIndex, key.keyIndex);
}

// Bold caption, then one swatch and name per kind, spread evenly over the rest of the line.
void KeymapSheet::PaintLegend(QPainter& painter, std::vector<DrawnText>* drawn, int pageIndex) const {
    const QFont caption = Sized(font_, kKindSize, true);
    const QFont name = Sized(font_, kKindSize);
    const QFontMetricsF metrics(name, painter.device());
    const qreal top = keyboard_.bottom() + kCasePad + 10;
    qreal x = kMargin;
    painter.setPen(kInk);
    const QString heading = Q(content_.kindsCaption) + QStringLiteral(":");
    DrawLine(painter, caption, QPointF(x, top), heading, drawn, pageIndex, 0);
    x += QFontMetricsF(caption, painter.device()).horizontalAdvance(heading) + 12;
    const qreal swatch = 24;
    // Each kind gets an equal share of the remaining width; the max with 1 keeps an empty kind
    // list from dividing by zero.
    const qreal step = (page_.width() - kMargin - x) / std::max<std::size_t>(content_.kinds.size(), 1);
    for (const KindEntry& kind : content_.kinds) {
        // The bar is centred on the text line and drawn like a key's bar, so swatches match the
        // keys.
        const QRectF bar(x, top + (metrics.height() - kBarHeight) / 2, swatch, kBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(kind.colour));
        painter.drawRoundedRect(bar, 1.5, 1.5);
        DrawKindMark(painter, kind.kind, QRectF(bar.left() + 2, bar.top() + 0.75, kBarHeight - 1.5, kBarHeight - 1.5));
        painter.setPen(kInk);
        DrawLine(painter, name, QPointF(x + swatch + 4, top), Q(kind.name), drawn, pageIndex, 0);
        x += step;
    }
}

// Draws the page's slice of the layer's notes and returns the y below the last one, or top when
// the page has none.
qreal KeymapSheet::PaintNotes(QPainter& painter, const Page& page, qreal top, std::vector<DrawnText>* drawn,
                              int pageIndex) const {
    if (page.noteCount == 0) return top;
    const std::vector<Note>& notes = layers_[static_cast<std::size_t>(page.layer)].notes;
    painter.setPen(kInk);
    // The caption, when the page has one, takes the height Layout reserved for it.
    if (page.notesCaption) {
        const QFont caption = Sized(font_, kSmallSize + 1, true);
        DrawLine(painter, caption, QPointF(kMargin, top), Q(content_.notesCaption), drawn, pageIndex, 0);
        top += QFontMetricsF(caption, painter.device()).height() + 3;
    }
    const QFont font = Sized(font_, kNoteSize);
    const qreal line = QFontMetricsF(font, painter.device()).height();
    const qreal columnWidth = (page_.width() - 2 * kMargin - (kNoteColumns - 1) * kNoteColumnGap) / kNoteColumns;
    const qreal bottom = page_.height() - kMargin;
    // The same flow as Layout(): down a column until the next note would pass the bottom.
    int column = 0;
    qreal y = top;
    for (int i = page.firstNote; i < page.firstNote + page.noteCount; ++i) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        // A note that would pass the bottom moves to the next column unless it is first in its
        // column, the same rule Layout used to count this page's notes.
        if (y != top && y + NoteHeight(note.lines, line) > bottom) {
            ++column;
            y = top;
        }
        // Columns sit side by side, each columnWidth wide with kNoteColumnGap between them.
        const qreal x = kMargin + column * (columnWidth + kNoteColumnGap);
        for (const QString& text : note.lines) {
            DrawLine(painter, font, QPointF(x, y), text, drawn, pageIndex, 0);
            y += line;
        }
        y += kNoteSpacing;
    }
    return y;
}

}  // namespace qv::keymap
