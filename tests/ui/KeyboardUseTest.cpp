// The windows worked from the keyboard alone: the main window's focus and arrows, its shortcuts,
// the focus ring that the mouse never sees, and a key assigned without a pointer.
#include <QKeyEvent>
#include <QMouseEvent>

#include "tests/ui/KeySettingsFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

// Sends the press synchronously and then drains the event queue, so whatever the key starts has
// run before the caller checks.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::processEvents();
}

// FocusItem is an index into Items(), negative when nothing has focus; the result is that item's
// id, or -1.
int FocusedId(const qv::skin::SkinWindow& w) {
    return w.FocusItem() < 0 ? -1 : w.Items()[static_cast<std::size_t>(w.FocusItem())].id;
}

// The window is shown in SetUp so that it takes keyboard focus and key events.
class KeyboardUseTest : public KeySettingsTest {
protected:
    void SetUp() override {
        KeySettingsTest::SetUp();
        window->show();
        QCoreApplication::processEvents();
    }
    // Key numbers start at 1: Key(1) is kFirstKey and Key(5) is kFirstKey + 4.
    static int Key(int number) { return CMoraDlg::kFirstKey + number - 1; }
};

TEST_F(KeyboardUseTest, MainWindowOpensOnEscAndArrowsFollowTheKeyboardPicture) {
    // Focus starts on key 1, but the ring stays hidden until a key moves it.
    EXPECT_EQ(FocusedId(*window), Key(1));
    EXPECT_FALSE(window->FocusShown());
    // Keys: 1 Esc, 2 "1", 3 "2", 16 Tab, 17 Q (between "1" and "2", nearer "2"); from the key given, the arrow, the key reached.
    const struct {
        int from, arrow, to;
    } moves[] = {
        {1, Qt::Key_Right, 2}, {1, Qt::Key_Down, 16}, {1, Qt::Key_Left, 1}, {1, Qt::Key_Up, 1},
        {2, Qt::Key_Down, 17}, {17, Qt::Key_Up, 3},   {2, Qt::Key_Left, 1},
    };
    for (const auto& move : moves) {
        window->SetFocusItemById(Key(move.from));
        Press(window.get(), move.arrow);
        EXPECT_EQ(FocusedId(*window), Key(move.to)) << "from key " << move.from << " arrow " << move.arrow;
    }
    EXPECT_TRUE(window->FocusShown());
}

TEST_F(KeyboardUseTest, TabLeavesAGroupAndComesBackToWhereItWas) {
    window->SetFocusItemById(Key(2));
    // Shift+Tab from key 2 enters the layer buttons at the layer shown, and Tab returns to the
    // remembered key 2.
    Press(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedId(*window), CMoraDlg::kNoFnLayer) << "the layer buttons enter at the layer shown";
    Press(window.get(), Qt::Key_Down);
    EXPECT_EQ(FocusedId(*window), CMoraDlg::kLeftFnLayer);
    Press(window.get(), Qt::Key_Tab);
    EXPECT_EQ(FocusedId(*window), Key(2)) << "the keys come back at the key left";
    Press(window.get(), Qt::Key_Tab);
    EXPECT_EQ(FocusedId(*window), CMoraDlg::kHide) << "past the last stop, the first in reading order";
}

TEST_F(KeyboardUseTest, TheRingShowsOnlyAfterTheKeyboardMovedAndGoesWithTheMouse) {
    // The canvas is taken before any arrow, so the ring's pixels and their removal can be
    // compared.
    const QImage before = window->ComposeCanvas();
    Press(window.get(), Qt::Key_Right);
    const QImage ringed = window->ComposeCanvas();
    EXPECT_NE(ringed, before);
    // The ring runs along the left edge of key "1" (design x 248) in the accent colour.
    const int f = window->CanvasFactor();
    const QColor edge = ringed.pixelColor(QPoint(247, 208) * f);
    EXPECT_GT(edge.red(), 200);
    EXPECT_GT(edge.green(), 70);
    EXPECT_LT(edge.green(), 150);
    EXPECT_LT(edge.blue(), 60);

    // A right-button press hides the ring, and the canvas matches the one taken before the arrow.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), window->mapToGlobal(QPointF(1, 1)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    EXPECT_FALSE(window->FocusShown());
    EXPECT_EQ(window->ComposeCanvas(), before);
}

TEST_F(KeyboardUseTest, ControlKeysChooseLayersAndSaveAndOpen) {
    const struct {
        int key, layer, button;
    } layers[] = {{Qt::Key_2, LeftFN, CMoraDlg::kLeftFnLayer},
                  {Qt::Key_3, RightFN, CMoraDlg::kRightFnLayer},
                  {Qt::Key_1, NoneFN, CMoraDlg::kNoFnLayer}};
    for (const auto& l : layers) {
        // Ctrl with 2, 3 and 1 selects a layer and ticks its button.
        Press(window.get(), l.key, Qt::ControlModifier);
        EXPECT_EQ(doc.CurrentLayer, l.layer);
        EXPECT_TRUE(window->IsChecked(l.button));
    }
    Press(window.get(), Qt::Key_S, Qt::ControlModifier);
    Press(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(platform.fileKinds.size(), 2u) << "a file dialog for the save and one for the open";
}

TEST_F(KeyboardUseTest, AKeyIsGivenAMediaActionWithoutThePointer) {
    int openedFor = -1;
    script = [&](Window& ks) {
        openedFor = ks.Document().CurrentKey;
        ks.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(FocusedId(ks), ks::kFirstTab) << "the window opens on its tabs, at the page showing";
        // Three Right arrows move from the first tab to kFirstTab + 3, and Return opens page 4.
        for (int i = 0; i < 3; ++i) Press(&ks, Qt::Key_Right);
        Press(&ks, Qt::Key_Return);
        EXPECT_EQ(ks.Page(), 4);
        // Tab enters the page's icons, and Space ticks the one that has focus.
        Press(&ks, Qt::Key_Tab);
        const int icon = ks.FocusItem();
        ASSERT_GE(icon, 0);
        EXPECT_EQ(ks.Items()[static_cast<std::size_t>(icon)].page, 4);
        Press(&ks, Qt::Key_Space);
        EXPECT_TRUE(ks.Items()[static_cast<std::size_t>(icon)].checked);
        // At most 30 Tabs to reach OK; the ASSERT stops the test if OK is never reached.
        for (int i = 0; i < 30 && FocusedId(ks) != ks::kOk; ++i) Press(&ks, Qt::Key_Tab);
        ASSERT_EQ(FocusedId(ks), ks::kOk);
        Press(&ks, Qt::Key_Return);
    };
    // Right moves from key 1 to key 2, and Return opens the window for it.
    Press(window.get(), Qt::Key_Right);
    Press(window.get(), Qt::Key_Return);
    EXPECT_EQ(openedFor, 2);
    EXPECT_EQ(Category(2, NoneFN), static_cast<int>(ActionCategory::Multimedia));
}

}  // namespace
}  // namespace qvtest
