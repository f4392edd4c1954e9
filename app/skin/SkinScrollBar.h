#pragma once
// A scroll bar drawn from one skin image (9 x 3 square cells: arrows, thumb and track for
// both orientations, in normal, hover and pressed rows) that keeps the usual scroll bar
// interface: the owner sets and reads range, page and position, and receives the usual
// scroll codes (line, page, thumb track, thumb position) through `scrolled`.
#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include "app/skin/ScrollGeometry.h"

namespace qv::skin {

class CSkinScrollBar : public QWidget {
    Q_OBJECT
public:
    // Masks of the scroll information, with the platform's values.
    enum InfoMask : unsigned { kRange = 0x1, kPage = 0x2, kPos = 0x4, kTrackPos = 0x10, kAll = 0x17 };
    // Timer ids: first delay before repeating, then the repeat.
    static constexpr int kRepeatTimer = 100;
    static constexpr int kDelayTimer = 200;

    explicit CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Stores the skin and makes the bar exactly one cell thick, keeping position and length.
    void SetBitmap(const QImage& skin);
    // Sets the named fields (position is not clamped); answers 1.
    int SetScrollInfo(const ScrollInfo& info, unsigned mask, bool redraw = true);
    // Reads the named fields; answers 1.
    int GetScrollInfo(ScrollInfo* info, unsigned mask) const;
    const ScrollInfo& Info() const { return info_; }
    // Adds delta to the range and pulls the position back inside it, with redraw.
    static void AdjustRange(CSkinScrollBar& bar, int delta);

    Qt::Orientation orientation() const { return orientation_; }
    int CellSize() const { return cellSize_; }
    int TrackLength() const;
    QRect GetPartRect(int part) const;
    int HitTest(QPoint point) const;

    // State, for owners and tests.
    bool Dragging() const { return dragging_; }
    int HeldPart() const { return heldPart_; }
    int HoverPart() const { return hoverPart_; }
    bool Paused() const { return paused_; }
    bool AutoRepeating() const { return autoRepeating_; }
    bool IsTimerActive(int timerId) const;
    void SetRepeatIntervals(int delayMs, int repeatMs);
    // What the repeat timers do when they fire.
    void OnTimer(int timerId);

signals:
    void scrolled(int code, int trackPos);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    int Along(QPoint p) const;
    void HoverAt(QPoint p);
    void StopTimers();
    QRect SpanRect(Span s) const;
    void DrawCell(QPainter& p, const QRect& dest, int column, int row) const;
    void TileCell(QPainter& p, const QRect& dest, int column, int row) const;
    void DrawThumb(QPainter& p, const QRect& dest, int row) const;

    Qt::Orientation orientation_;
    QImage skin_;
    int cellSize_ = 0;
    ScrollInfo info_;
    bool dragging_ = false;
    QPoint dragStartPoint_;
    int dragStartPos_ = 0;
    int heldPart_ = -1;
    bool autoRepeating_ = false;
    int hoverPart_ = -1;
    bool paused_ = false;
    QPoint lastPointer_{-1, -1};
    QBasicTimer delayTimer_;
    QBasicTimer repeatTimer_;
    int delayMs_ = 500;
    int repeatMs_ = 100;
};

}  // namespace qv::skin
