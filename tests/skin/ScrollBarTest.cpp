// The skinned scroll bar as a component: geometry, hit test, thumb drag and auto-repeat.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "app/skin/SkinScrollBar.h"
#include "tests/skin/SkinFixture.h"

using namespace qv::skin;

namespace {

// Thickness of one arrow cell in pixels; the geometry functions use it as each arrow's length
// along the axis.
constexpr int kCell = 17;

// Fields follow ScrollInfo's order, min, max, page, pos, trackPos, where trackPos -1 means no drag
// is under way, so pos alone places the thumb.
ScrollInfo Info(int min, int max, int page, int pos, int track = -1) { return {min, max, page, pos, track}; }

// Each case gives the five parts as half-open spans [begin, end) on a bar of the given length. The
// arrows take a cell at each end. The thumb's start is 17 plus (m − T) * pos / R, so position 45
// gives 17 + 60*45/90 = 47, and position 500 is held to R and lands at 77 like 90.
TEST(SkinScrollGeometry, PartsAlongTheAxis) {
    struct Case {
        const char* name;
        int length;
        ScrollInfo info;
        Span up, pageUp, thumb, pageDown, down;
    };
    const Case cases[] = {
        // m = 66, T = 10*66/100 = 6, R = 90.
        {"top", 100, Info(0, 99, 10, 0), {0, 17}, {17, 17}, {17, 23}, {23, 83}, {83, 100}},
        {"bottom", 100, Info(0, 99, 10, 90), {0, 17}, {17, 77}, {77, 83}, {83, 83}, {83, 100}},
        {"track position wins", 100, Info(0, 99, 10, 0, 45), {0, 17}, {17, 47}, {47, 53}, {53, 83}, {83, 100}},
        // Shorter than two cells: each arrow takes half, no thumb.
        {"short bar", 30, Info(0, 99, 10, 0), {0, 15}, {15, 15}, {15, 15}, {15, 15}, {15, 30}},
        // Nothing to scroll: no thumb, the page areas halve the free length.
        {"range equals page", 100, Info(0, 9, 10, 0), {0, 17}, {17, 50}, {50, 50}, {50, 83}, {83, 100}},
        // Empty range (max below min) and a position far beyond the range stay inside the bar.
        {"empty range", 100, Info(0, -1, 0, 0), {0, 17}, {17, 50}, {50, 50}, {50, 83}, {83, 100}},
        {"position beyond range", 100, Info(0, 99, 10, 500), {0, 17}, {17, 77}, {77, 83}, {83, 83}, {83, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends are compared, so an off-by-one on either side of a part shows up.
        auto check = [&](int part, Span want) {
            const Span got = PartSpan(kCell, c.length, c.info, part);
            EXPECT_EQ(got.begin, want.begin) << "part " << part;
            EXPECT_EQ(got.end, want.end) << "part " << part;
        };
        check(kLineUp, c.up);
        check(kPageUp, c.pageUp);
        check(kThumbTrack, c.thumb);
        check(kPageDown, c.pageDown);
        check(kLineDown, c.down);
    }
}

// Each pair is an offset along the bar and the part expected there. Offsets sit at the first and
// last pixel of each span, so a part ending one pixel early or late fails; -1 lies before the bar
// and gives -1.
TEST(SkinScrollGeometry, HitTest) {
    const ScrollInfo info = Info(0, 99, 10, 45);  // thumb [47, 53)
    const std::vector<std::pair<int, int>> cases = {
        {-1, -1}, {0, kLineUp}, {16, kLineUp}, {17, kPageUp}, {46, kPageUp}, {47, kThumbTrack},
        {52, kThumbTrack}, {53, kPageDown}, {82, kPageDown}, {83, kLineDown}, {99, kLineDown},
    };
    for (auto [along, part] : cases) EXPECT_EQ(ScrollHitTest(kCell, 100, info, along), part) << along;
    // With nothing to scroll the hit test counts the whole free length as thumb.
    const ScrollInfo still = Info(0, 9, 10, 0);
    // Offsets 17 and 82 are the two ends of the free length, which here reports as thumb rather
    // than page areas.
    EXPECT_EQ(ScrollHitTest(kCell, 100, still, 17), kThumbTrack);
    EXPECT_EQ(ScrollHitTest(kCell, 100, still, 82), kThumbTrack);
}

// DragTrackPos adds R * delta / (m − T) to the starting position and holds the result to [0, R].
// From 45, −15 px gives 45 + (−1350/60); truncation makes that −22, which gives 23.
TEST(SkinScrollGeometry, DragAndRange) {
    const ScrollInfo info = Info(0, 99, 10, 0);
    EXPECT_EQ(DragTrackPos(kCell, 100, info, 0, 30), 45);  // 90 * 30 / 60
    EXPECT_EQ(DragTrackPos(kCell, 100, info, 45, -15), 23);
    EXPECT_EQ(DragTrackPos(kCell, 100, info, 0, 10000), 90);
    EXPECT_EQ(DragTrackPos(kCell, 100, info, 50, -10000), 0);
    // Nothing to scroll: the thumb cannot move.
    EXPECT_EQ(DragTrackPos(kCell, 100, Info(0, 9, 10, 0), 0, 40), 0);

    // AdjustRange moves max by the delta and pulls pos back to the last position, max − page + 1.
    // Here max 20 − 10 = 10 and pos 16 becomes 10 − 5 + 1 = 6.
    ScrollInfo grow = Info(0, 20, 5, 16);
    AdjustRange(grow, -10);  // max 10: last position 6
    EXPECT_EQ(grow.max, 10);
    EXPECT_EQ(grow.pos, 6);
    // 3 − 10 is negative, so max becomes page − 1 = 4. Its last position, 4 − 5 + 1 = 0, moves pos
    // from 2 to 0.
    ScrollInfo empty = Info(0, 3, 5, 2);
    AdjustRange(empty, -10);  // max negative: page - 1
    EXPECT_EQ(empty.max, 4);
    EXPECT_EQ(empty.pos, 0);
}

// A vertical bar, a gray skin and full scroll info (0..99, page 10, pos 0). Every scrolled signal
// is recorded in sent as a (code, track) pair, in order.
class SkinScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bitmap is 9 by 3 cells of 17 pixels, from which the bar takes the cell size the
        // tests expect.
        QImage skin(9 * kCell, 3 * kCell, QImage::Format_RGB32);
        skin.fill(Qt::gray);
        bar.setGeometry(10, 20, 40, 100);
        bar.SetBitmap(skin);
        bar.SetScrollInfo(Info(0, 99, 10, 0), CSkinScrollBar::kAll);
        QObject::connect(&bar, &CSkinScrollBar::scrolled, [this](int code, int track) { sent.emplace_back(code, track); });
    }
    // Sends a mouse event at x 5 and the given y. A move names no triggering button, while press
    // and release name the left one. buttons is the held state, so releases pass NoButton.
    void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons = Qt::LeftButton) {
        const QPointF p(5, y);
        QMouseEvent e(type, p, bar.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &e);
    }
    // Declared before bar so it is initialised first, as members initialise in declaration order.
    QApplication& app = qv::skintest::App();  // before any widget
    CSkinScrollBar bar{Qt::Vertical};
    std::vector<std::pair<int, int>> sent;
};

TEST_F(SkinScrollBarTest, SkinSetsThicknessAndKeepsLength) {
    EXPECT_EQ(bar.CellSize(), kCell);
    // The 40 px width from SetUp becomes the 17 px cell, while the position and the 100 px length
    // stay as set.
    EXPECT_EQ(bar.geometry(), QRect(10, 20, kCell, 100));
    EXPECT_EQ(bar.GetPartRect(kLineDown), QRect(0, 83, kCell, 17));
    ScrollInfo read;
    EXPECT_EQ(bar.GetScrollInfo(&read, CSkinScrollBar::kAll), 1);
    EXPECT_EQ(read.max, 99);
    EXPECT_EQ(read.trackPos, -1);
    // Setting does not clamp.
    bar.SetScrollInfo(Info(0, 0, 0, 500), CSkinScrollBar::kPos);
    EXPECT_EQ(bar.Info().pos, 500);
}

// Pressing the thumb only starts a drag. Each move that changes the track position sends
// kThumbTrack, and the release sends the final kThumbPosition.
TEST_F(SkinScrollBarTest, ThumbDragSendsTrackThenPosition) {
    Mouse(QEvent::MouseButtonPress, 20);  // on the thumb [17, 23)
    EXPECT_TRUE(bar.Dragging());
    EXPECT_TRUE(sent.empty());
    Mouse(QEvent::MouseMove, 50);  // 30 px: 90 * 30 / 60
    Mouse(QEvent::MouseMove, 50);  // unchanged: nothing sent
    // The pointer runs far past the bar, so the track position is held at R = 90.
    Mouse(QEvent::MouseMove, 5000);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(int{kThumbTrack}, 45));
    EXPECT_EQ(sent[1], std::make_pair(int{kThumbTrack}, 90));
    Mouse(QEvent::MouseButtonRelease, 5000, Qt::NoButton);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], std::make_pair(int{kThumbPosition}, 90));
    EXPECT_FALSE(bar.Dragging());
    EXPECT_EQ(bar.Info().trackPos, -1);
}

// The timers are driven by hand through OnTimer, so the press-delay-repeat sequence runs without
// waiting.
TEST_F(SkinScrollBarTest, HeldArrowRepeatsPausesAndStopsAtTheEnd) {
    Mouse(QEvent::MouseButtonPress, 90);  // down arrow
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kLineDown);
    EXPECT_EQ(bar.HeldPart(), kLineDown);
    EXPECT_TRUE(bar.IsTimerActive(CSkinScrollBar::kDelayTimer));

    bar.OnTimer(CSkinScrollBar::kDelayTimer);  // first delay over: repeats at once
    EXPECT_TRUE(bar.AutoRepeating());
    EXPECT_FALSE(bar.IsTimerActive(CSkinScrollBar::kDelayTimer));
    EXPECT_TRUE(bar.IsTimerActive(CSkinScrollBar::kRepeatTimer));
    EXPECT_EQ(sent.size(), 2u);

    // y 50 lies in the page-down area, so the held arrow is no longer under the pointer and its
    // repeat is suspended rather than stopped.
    Mouse(QEvent::MouseMove, 50, Qt::LeftButton);  // off the arrow: paused
    EXPECT_TRUE(bar.Paused());
    bar.OnTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(sent.size(), 2u);
    Mouse(QEvent::MouseMove, 90, Qt::LeftButton);  // back on it: resumes
    bar.OnTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(sent.size(), 3u);

    // At max the repeat stops by itself (the owner clamps before that with a page > 1).
    bar.SetScrollInfo(Info(0, 99, 10, 99), CSkinScrollBar::kPos);
    // pos 99 equals max, so this tick sends nothing and kills the repeat timer.
    bar.OnTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_FALSE(bar.IsTimerActive(CSkinScrollBar::kRepeatTimer));

    Mouse(QEvent::MouseButtonRelease, 90, Qt::NoButton);
    EXPECT_EQ(bar.HeldPart(), -1);
    EXPECT_FALSE(bar.AutoRepeating());
}

TEST_F(SkinScrollBarTest, HeldPageAreaStopsWhenTheThumbReachesThePointer) {
    Mouse(QEvent::MouseButtonPress, 60);  // page down, below the thumb
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPageDown);
    bar.OnTimer(CSkinScrollBar::kDelayTimer);
    EXPECT_EQ(sent.size(), 2u);
    bar.SetScrollInfo(Info(0, 99, 10, 60), CSkinScrollBar::kPos);  // thumb [57, 63) under y 60
    // The thumb now covers the held pointer at y 60, so the repeat ends instead of paging past it.
    bar.OnTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(bar.IsTimerActive(CSkinScrollBar::kRepeatTimer));
    Mouse(QEvent::MouseButtonRelease, 60, Qt::NoButton);
}

// A 1 ms delay and repeat let the real timers fire. The loop pumps events until there are four
// messages (the press plus three repeats) or 5 seconds have passed.
TEST_F(SkinScrollBarTest, RealTimersRepeatWhileHeld) {
    bar.SetRepeatIntervals(1, 1);
    Mouse(QEvent::MouseButtonPress, 90);
    QElapsedTimer clock;
    clock.start();
    while (sent.size() < 4 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(sent.size(), 4u);
    Mouse(QEvent::MouseButtonRelease, 90, Qt::NoButton);
    // After the release, a 20 ms pump must add nothing, which shows both timers were stopped.
    const std::size_t after = sent.size();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(sent.size(), after);
}

// Moves with no button held change only the hover part: y 5 is in the up arrow [0, 17) and y 20 is
// on the thumb [17, 23).
TEST_F(SkinScrollBarTest, HoverFollowsThePointerAndLeaveClearsIt) {
    Mouse(QEvent::MouseMove, 5, Qt::NoButton);
    EXPECT_EQ(bar.HoverPart(), kLineUp);
    Mouse(QEvent::MouseMove, 20, Qt::NoButton);
    EXPECT_EQ(bar.HoverPart(), kThumbTrack);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.HoverPart(), -1);
    // Painting with every state must not fail.
    EXPECT_FALSE(bar.grab().isNull());
}

}  // namespace
