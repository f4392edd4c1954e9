/*
 * Draws a scroll bar from a skin strip nine cells wide and turns mouse input into scroll codes
 * sent through the scrolled signal. Vertical parts use columns 0 to 3 (up, down, thumb, track) and
 * horizontal parts use columns 4 to 7, each in a normal, hover or pressed row. Part rectangles,
 * hit tests and drag positions come from the ScrollGeometry functions, fed with the cell size,
 * track length and info_. Pressing an arrow or page area holds that part and sends one code at
 * once. The delay timer then hands over to the repeat timer, which keeps sending codes while the
 * pointer stays on the part. Dragging the thumb instead updates trackPos and sends track codes,
 * then one position code on release.
 */
#include "app/skin/SkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace qv::skin {

namespace {
constexpr int kRowNormal = 0;
constexpr int kRowHover = 1;
constexpr int kRowPressed = 2;
constexpr int kThumbEdge = 3;  // pixel rows (columns) of the thumb cell kept unstretched
}  // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinScrollBar::SetBitmap(const QImage& skin) {
    skin_ = skin.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The cell size comes from the width alone: a 153-pixel-wide strip gives 17-pixel cells, and
    // the rows are read at multiples of that size.
    cellSize_ = skin_.width() / 9;
    // Only the thickness changes; the bar keeps its position and its length along the track.
    if (orientation_ == Qt::Vertical) setGeometry(x(), y(), cellSize_, height());
    else setGeometry(x(), y(), width(), cellSize_);
    update();
}

// Only range, page and position can be set here; trackPos belongs to the bar and changes only
// during a thumb drag.
int CSkinScrollBar::SetScrollInfo(const ScrollInfo& info, unsigned mask, bool redraw) {
    if (mask & kRange) {
        info_.min = info.min;
        info_.max = info.max;
    }
    if (mask & kPage) info_.page = info.page;
    if (mask & kPos) info_.pos = info.pos;
    if (redraw) update();
    return 1;
}

int CSkinScrollBar::GetScrollInfo(ScrollInfo* info, unsigned mask) const {
    // A null target answers 0 and reads nothing.
    if (!info) return 0;
    if (mask & kRange) {
        info->min = info_.min;
        info->max = info_.max;
    }
    if (mask & kPage) info->page = info_.page;
    if (mask & kPos) info->pos = info_.pos;
    if (mask & kTrackPos) info->trackPos = info_.trackPos;
    return 1;
}

void CSkinScrollBar::AdjustRange(CSkinScrollBar& bar, int delta) {
    ScrollInfo info;
    // Round trip: the current fields are read, shifted by the shared geometry helper, then written
    // back and repainted.
    bar.GetScrollInfo(&info, kRange | kPage | kPos);
    skin::AdjustRange(info, delta);
    bar.SetScrollInfo(info, kRange | kPage | kPos, true);
}

int CSkinScrollBar::TrackLength() const { return orientation_ == Qt::Vertical ? height() : width(); }

int CSkinScrollBar::Along(QPoint p) const { return orientation_ == Qt::Vertical ? p.y() : p.x(); }

QRect CSkinScrollBar::SpanRect(Span s) const {
    // A reversed span clamps to zero length, so the rectangle is empty and the draw helpers skip
    // it.
    const int length = std::max(0, s.end - s.begin);
    return orientation_ == Qt::Vertical ? QRect(0, s.begin, cellSize_, length) : QRect(s.begin, 0, length, cellSize_);
}

QRect CSkinScrollBar::GetPartRect(int part) const {
    return SpanRect(PartSpan(cellSize_, TrackLength(), info_, part));
}

int CSkinScrollBar::HitTest(QPoint point) const {
    return ScrollHitTest(cellSize_, TrackLength(), info_, Along(point));
}

bool CSkinScrollBar::IsTimerActive(int timerId) const {
    if (timerId == kRepeatTimer) return repeatTimer_.isActive();
    if (timerId == kDelayTimer) return delayTimer_.isActive();
    return false;
}

void CSkinScrollBar::SetRepeatIntervals(int delayMs, int repeatMs) {
    delayMs_ = delayMs;
    repeatMs_ = repeatMs;
}

void CSkinScrollBar::StopTimers() {
    delayTimer_.stop();
    repeatTimer_.stop();
}

// --- painting -------------------------------------------------------------------------

void CSkinScrollBar::DrawCell(QPainter& p, const QRect& dest, int column, int row) const {
    if (dest.isEmpty()) return;
    // The source cell is addressed by column and row in cell units.
    p.drawImage(dest, skin_, QRect(column * cellSize_, row * cellSize_, cellSize_, cellSize_));
}

void CSkinScrollBar::TileCell(QPainter& p, const QRect& dest, int column, int row) const {
    if (dest.isEmpty() || cellSize_ <= 0) return;
    const QRect cell(column * cellSize_, row * cellSize_, cellSize_, cellSize_);
    p.save();
    p.setClipRect(dest);
    // Tiles start at the top-left corner, and the clip cuts the last tile off at the part's edge.
    for (int y = dest.top(); y <= dest.bottom(); y += cellSize_)
        for (int x = dest.left(); x <= dest.right(); x += cellSize_) p.drawImage(QPoint(x, y), skin_, cell);
    p.restore();
}

void CSkinScrollBar::DrawThumb(QPainter& p, const QRect& dest, int row) const {
    // The thumb needs a cell larger than both fixed edges together, more than 6 pixels.
    if (dest.isEmpty() || cellSize_ <= 2 * kThumbEdge) return;
    const int column = orientation_ == Qt::Vertical ? 2 : 6;
    const int cx = column * cellSize_;
    const int cy = row * cellSize_;
    const int k = cellSize_;
    const int e = kThumbEdge;
    p.save();
    p.setClipRect(dest);
    if (orientation_ == Qt::Vertical) {
        // The middle band of the cell is repeated rather than stretched. With 17-pixel cells the
        // band is 11 rows, so a 40-pixel thumb gets a 3-row top edge, middle copies of 11, 11, 11
        // and 1 rows, and a 3-row bottom edge.
        const QImage middle = skin_.copy(cx, cy + e, k, k - 2 * e);
        for (int y = dest.top() + e; y < dest.bottom() + 1 - e; y += middle.height())
            p.drawImage(QPoint(dest.left(), y), middle, QRect(0, 0, k, std::min(middle.height(), dest.bottom() + 1 - e - y)));
        // The edges are drawn after the middle so that they cover any overlap at the ends.
        p.drawImage(QPoint(dest.left(), dest.top()), skin_, QRect(cx, cy, k, e));
        p.drawImage(QPoint(dest.left(), dest.bottom() + 1 - e), skin_, QRect(cx, cy + k - e, k, e));
    } else {
        const QImage middle = skin_.copy(cx + e, cy, k - 2 * e, k);
        for (int x = dest.left() + e; x < dest.right() + 1 - e; x += middle.width())
            p.drawImage(QPoint(x, dest.top()), middle, QRect(0, 0, std::min(middle.width(), dest.right() + 1 - e - x), k));
        p.drawImage(QPoint(dest.left(), dest.top()), skin_, QRect(cx, cy, e, k));
        p.drawImage(QPoint(dest.right() + 1 - e, dest.top()), skin_, QRect(cx + k - e, cy, e, k));
    }
    p.restore();
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
    if (skin_.isNull() || cellSize_ <= 0) return;
    QPainter p(this);
    const bool vertical = orientation_ == Qt::Vertical;
    // Horizontal parts start at column 4; DrawThumb picks the thumb column, 2 or 6, by itself.
    const int base = vertical ? 0 : 4;
    auto arrowRow = [this](int part) {
        // A held arrow looks pressed until the pointer leaves it, then normal again. Hover shows
        // only while nothing is held or dragged.
        if (heldPart_ == part) return paused_ ? kRowNormal : kRowPressed;
        if (heldPart_ < 0 && !dragging_ && hoverPart_ == part) return kRowHover;
        return kRowNormal;
    };
    DrawCell(p, GetPartRect(kLineUp), base + 0, arrowRow(kLineUp));
    DrawCell(p, GetPartRect(kLineDown), base + 1, arrowRow(kLineDown));
    // Page areas have no hover or pressed look.
    TileCell(p, GetPartRect(kPageUp), base + 3, kRowNormal);
    TileCell(p, GetPartRect(kPageDown), base + 3, kRowNormal);
    int thumbRow = kRowNormal;
    if (dragging_) thumbRow = kRowPressed;
    else if (heldPart_ < 0 && hoverPart_ == kThumbTrack) thumbRow = kRowHover;
    DrawThumb(p, GetPartRect(kThumbTrack), thumbRow);
}

// --- mouse ----------------------------------------------------------------------------

void CSkinScrollBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    lastPointer_ = pos;
    const int part = HitTest(pos);
    // A thumb press starts a drag. It runs no timers and sends nothing until the thumb actually
    // moves.
    if (part == kThumbTrack) {
        dragging_ = true;
        dragStartPoint_ = pos;
        info_.trackPos = info_.pos;
        dragStartPos_ = info_.pos;
        update();
        return;
    }
    // A press outside every part is ignored.
    if (part < 0) return;
    heldPart_ = part;
    paused_ = false;
    // One code goes out at once; the delay timer decides whether repeating follows.
    delayTimer_.start(delayMs_, this);
    update();
    emit scrolled(part, 0);
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    lastPointer_ = pos;
    if (dragging_) {
        // The offset is measured from the press point, not from the last move, so DragTrackPos
        // always works from the position the drag began at.
        const int delta = Along(pos) - Along(dragStartPoint_);
        const int track = DragTrackPos(cellSize_, TrackLength(), info_, dragStartPos_, delta);
        // A move that lands on the same track position sends nothing and does not repaint.
        if (track == info_.trackPos) return;
        info_.trackPos = track;
        update();
        emit scrolled(kThumbTrack, track);
        return;
    }
    if (heldPart_ >= 0) {
        const bool wasPaused = paused_;
        // While paused the repeat timer keeps running, but OnTimer sends nothing. A repaint
        // happens only when the paused state flips.
        paused_ = !GetPartRect(heldPart_).contains(pos);
        if (paused_ != wasPaused) update();
        return;
    }
    HoverAt(pos);
}

void CSkinScrollBar::HoverAt(QPoint p) {
    const int part = HitTest(p);
    if (part == hoverPart_) return;
    hoverPart_ = part;
    update();
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    lastPointer_ = pos;
    if (dragging_) {
        dragging_ = false;
        const int track = info_.trackPos;
        // The final track position goes out as a thumb-position code. After that trackPos is reset
        // to -1 until the next drag.
        emit scrolled(kThumbPosition, track);
        info_.trackPos = -1;
        // Hover was not tracked during the drag, so it is recomputed at the release point.
        hoverPart_ = HitTest(pos);
        update();
        return;
    }
    if (heldPart_ < 0) return;
    // Releasing a held part ends both the delay and the repeat, whichever is running.
    StopTimers();
    autoRepeating_ = false;
    heldPart_ = -1;
    paused_ = false;
    update();
}

// Accepting the event and doing nothing keeps the second press of a double click from acting as
// another press.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void CSkinScrollBar::leaveEvent(QEvent*) {
    // Hover is cleared by testing a point off the bar, but only when no drag or hold is under way.
    if (!dragging_ && heldPart_ < 0) HoverAt(QPoint(-1, -1));
}

// --- auto-repeat ----------------------------------------------------------------------

void CSkinScrollBar::timerEvent(QTimerEvent* e) {
    // The QBasicTimer ids are mapped to the public timer ids, so OnTimer can also be called
    // directly with kDelayTimer or kRepeatTimer.
    if (e->timerId() == delayTimer_.timerId()) OnTimer(kDelayTimer);
    else if (e->timerId() == repeatTimer_.timerId()) OnTimer(kRepeatTimer);
    else QWidget::timerEvent(e);
}

void CSkinScrollBar::OnTimer(int timerId) {
    if (timerId == kDelayTimer) {
        // When the delay expires the bar starts auto-repeating, switches timers and then falls
        // through as one repeat.
        autoRepeating_ = true;
        delayTimer_.stop();
        repeatTimer_.start(repeatMs_, this);
        timerId = kRepeatTimer;  // and repeat once at once
    }
    // Nothing is sent while paused, after release, or for an unknown timer id.
    if (timerId != kRepeatTimer || paused_ || heldPart_ < 0) return;
    switch (heldPart_) {
    case kLineUp:
        // Repeating stops at the end of the range, but the part stays held until release.
        if (info_.pos == info_.min) repeatTimer_.stop();
        else emit scrolled(kLineUp, 0);
        break;
    case kLineDown:
        if (info_.pos == info_.max) repeatTimer_.stop();
        else emit scrolled(kLineDown, 0);
        break;
    case kPageUp:
    case kPageDown:
        // Paging stops once the thumb has reached the pointer.
        if (GetPartRect(kThumbTrack).contains(lastPointer_)) repeatTimer_.stop();
        else emit scrolled(heldPart_, 0);
        break;
    // A held thumb or any other part code does not repeat.
    default: break;
    }
}

}  // namespace qv::skin
