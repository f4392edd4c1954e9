#pragma once
// The one drawing of a configuration: a landscape page per layer with the keyboard, what
// every key does, the kinds' legend and the notes of texts too long for their key, plus
// pages of notes where they overflow, and a last page of the backlight colours when asked. Every file format and any preview paint these pages.
// Coordinates are points (1/72 inch); devices painted on must be of 72 dots per inch.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "core/keymeaning/KeymapContent.h"
#include "app/keymap/TextFit.h"

class QLocale;
class QPainter;

namespace qv::keymap {

enum class Paper { A4, Letter };
// Letter where the locale measures in the US way or prints on it (the Americas), else A4.
Paper PaperOfLocale(const QLocale& locale);
// The page in points, landscape.
QSizeF PageSize(Paper paper);

// A text as it was drawn: where, what, and the key it belongs to (0 for none).
struct DrawnText {
    int page = 0;
    int keyIndex = 0;
    QRectF rect;
    QString text;
};

class KeymapSheet {
public:
    KeymapSheet(KeymapContent content, Paper paper);

    const KeymapContent& content() const { return content_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    QSizeF pageSize() const { return page_; }
    // The frame of a key on a page, in page points (empty when the page has no keyboard).
    QRectF keyFrame(int page, int keyIndex) const;

    // Paints one page with its top left at the painter's origin; texts drawn are appended to
    // `drawn` when given.
    void paint(QPainter& painter, int page, std::vector<DrawnText>* drawn = nullptr) const;

private:
    struct Note {
        int number;
        QString text;   // "Esc: full meaning"
        QStringList lines;
    };
    struct Cell {
        const KeyCell* key;
        QRectF frame;
        FittedText meaning;
        int note = 0;  // number of its note, 0 for none
    };
    struct Page {
        int layer;          // index into content_.layers (-1 on the colours page)
        bool keyboard;      // false: a page of notes that did not fit under the layer
        int firstNote;      // index into the layer's notes
        int noteCount;
        bool notesCaption;  // whether the notes heading is on this page
        bool colours = false;  // the page of backlight colours
    };
    struct LayerLayout {
        std::vector<Cell> cells;
        std::vector<Note> notes;
    };

    void Layout();
    // A key's frame on a keyboard page, from its design rectangle.
    QRectF FrameOf(const layout::Rect& rect) const;
    void PaintColourKey(QPainter& painter, const ColourKey& key, std::vector<DrawnText>* drawn, int pageIndex) const;
    void PaintHeader(QPainter& painter, const Page& page, std::vector<DrawnText>* drawn, int pageIndex) const;
    void PaintKey(QPainter& painter, const Cell& cell, std::vector<DrawnText>* drawn, int pageIndex) const;
    void PaintLegend(QPainter& painter, std::vector<DrawnText>* drawn, int pageIndex) const;
    qreal PaintNotes(QPainter& painter, const Page& page, qreal top, std::vector<DrawnText>* drawn, int pageIndex) const;

    KeymapContent content_;
    QSizeF page_;
    QImage metrics_;  // a 72-dpi device to measure text on
    QFont font_;
    qreal scale_ = 1;   // points per design pixel of the keyboard
    QRectF keyboard_;   // the keyboard's box on a layer's first page
    qreal notesTop_ = 0;
    std::vector<LayerLayout> layers_;
    std::vector<Page> pages_;
};

}  // namespace qv::keymap
