// What the skinned window base does for windows with pages, child controls, tips and their
// own double-click rule, tried on the key settings and progress tables with plain images.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>
#include <functional>
#include <memory>
#include <vector>

#include "core/layout/ItemIds.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/SkinWindow.h"
#include "tests/skin/SkinFixture.h"

using namespace qv::skin;
using qv::skintest::kChecked;
using qv::skintest::kHover;
using qv::skintest::kNormal;
using qv::skintest::Plain;
using qv::layout::Rect;
using qv::layout::WindowId;
namespace ks = qv::layout::ks_ids;

namespace {

// Each test builds its windows over this document with device model 1 and the given language and
// scale; the tip test changes Language after the window exists and expects the next tip in the new
// language.
struct Doc {
    explicit Doc(qv::Language language = qv::Language::Chinese, float scale = 1.0f) {
        doc.DeviceModel = 1;
        doc.UiScale = scale;
        doc.Language = language;
    }
    ConfigDocument doc;
};

// Sizes its plain images at 590 by 370 for the key settings window and 370 by 250 for any other,
// and starts key settings on page 1; clicks keep a copy of the whole item, double-clicks only its
// id.
class PagedWindow : public SkinWindow {
public:
    PagedWindow(ConfigDocument& doc, WindowId window = WindowId::KeySettings)
        : SkinWindow(window, doc, window == WindowId::KeySettings ? Plain(590, 370) : Plain(370, 250)) {
        if (window == WindowId::KeySettings) SetPage(1);
    }
    std::vector<SkinItem> clicks;
    std::vector<int> doubleClicks;
    // -1 paints no bar; any value from 0 up is handed to PaintBar for the progress bar item on
    // each compose.
    int barPercent = -1;

protected:
    void OnItemClicked(const SkinItem& item) override { clicks.push_back(item); }
    void OnItemDoubleClicked(const SkinItem& item) override { doubleClicks.push_back(item.id); }
    void PaintOverlay(QPainter& canvas) override {
        if (barPercent >= 0) PaintBar(canvas, qv::layout::progress_ids::kBar, barPercent);
    }
};

// Delivered synchronously at a widget-local point; a release reports no button held, every other
// type reports the left button held, as a real release would.
void Send(QWidget& w, QEvent::Type type, QPoint local) {
    const QPointF p(local);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w.mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Integer midpoint, e.g. a rect 43..165 by 212..238 gives (104, 225).
QPoint Centre(const SkinItem& item) { return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2}; }

// Right and bottom are exclusive and alpha is masked off, so 0 means every pixel in r matches the
// normal image's colour.
int InkIn(const QImage& canvas, const Rect& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += (canvas.pixel(x, y) & 0xFFFFFF) != (kNormal & 0xFFFFFF);
    return ink;
}

}  // namespace

// The sequence is press, release, double-click, release; TwoClicks expects the first press and the
// double-click press each to count as a click, OneClick only one, and both expect exactly one
// double-click, on kOk.
TEST(SkinWindowPages, ADoubleClickIsTwoClicksOrOneAsTheWindowAsks) {
    qv::skintest::App();
    struct Case {
        DoubleClickPolicy policy;
        std::size_t clicks;
    };
    // A fresh document and window per case so recorded clicks from the first case cannot count in
    // the second.
    for (const Case& c : {Case{DoubleClickPolicy::TwoClicks, 2}, Case{DoubleClickPolicy::OneClick, 1}}) {
        Doc d;
        PagedWindow w(d.doc);
        w.SetDoubleClickPolicy(c.policy);
        const QPoint at = Centre(*w.ItemById(ks::kOk));
        Send(w, QEvent::MouseButtonPress, at);
        Send(w, QEvent::MouseButtonRelease, at);
        Send(w, QEvent::MouseButtonDblClick, at);
        Send(w, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(w.clicks.size(), c.clicks);
        EXPECT_EQ(w.doubleClicks, std::vector<int>{ks::kOk});
    }
}

TEST(SkinWindowPages, ClicksCarryTheItemAndFollowThePageRuleNotVisibility) {
    qv::skintest::App();
    Doc d;
    PagedWindow w(d.doc);
    // Page 1 showing: a Multimedia icon's place belongs to no item.
    const SkinItem play = *w.ItemById(402);
    w.ClickAt(Centre(play));
    EXPECT_TRUE(w.clicks.empty());
    EXPECT_EQ(w.HitTest(Centre(play)), HitZone::Caption);
    // Page 4: the click hands over the item itself.
    w.SetPage(4);
    w.ClickAt(Centre(play));
    ASSERT_EQ(w.clicks.size(), 1u);
    EXPECT_EQ(w.clicks[0].id, 402);
    // The recorded item carries the page, action code and kind from the layout, not only the id.
    EXPECT_EQ(w.clicks[0].page, 4);
    EXPECT_EQ(w.clicks[0].actionCode, 111);
    EXPECT_EQ(w.clicks[0].kind, qv::layout::ItemKind::Choice);
    // Items of every page take part on every page.
    w.ClickItem(ks::kCancel);
    EXPECT_EQ(w.clicks.back().id, ks::kCancel);
    // An item whose caption is hidden is still clicked.
    w.SetPage(1);
    w.SetVisible(ks::kCaptureKey, false);
    w.ClickItem(ks::kCaptureKey);
    EXPECT_EQ(w.clicks.back().id, ks::kCaptureKey);
}

TEST(SkinWindowPages, VisibleChoosesWhichOfTwoCaptionsOnOnePlaceIsDrawn) {
    qv::skintest::App();
    Doc d;
    PagedWindow w(d.doc);
    w.SetChecked(ks::kCaptureKey, false);
    const Rect place{43, 212, 165, 238};  // "Record" and "Stop Rec" share it
    // Captured with the capture key unchecked and only the Record caption showing, to compare
    // against the Stop Rec drawing below.
    const QImage recordOnly = w.ComposeCanvas();
    w.SetVisible(ks::kCaptureCaption, false);
    EXPECT_EQ(InkIn(w.ComposeCanvas(), place), 0) << "the hidden caption is not drawn";
    w.SetVisible(ks::kCaptureStopCaption, true);
    const QImage stopOnly = w.ComposeCanvas();
    EXPECT_GT(InkIn(stopOnly, place), 0);
    // The copied area is the same place as the Rect: 165 - 43 = 122 wide, 238 - 212 = 26 high.
    EXPECT_NE(recordOnly.copy(43, 212, 122, 26), stopOnly.copy(43, 212, 122, 26));
}

TEST(SkinWindowPages, ListRowsDrawTheirCaptionsAtTheDesignPlace) {
    qv::skintest::App();
    // At both scales the test expects the row's ink inside the unscaled design rectangle of the
    // composed canvas.
    for (float scale : {1.0f, 1.3333334f}) {
        Doc d(qv::Language::English, scale);
        PagedWindow w(d.doc);
        SkinItem* row = w.ItemById(ks::kFirstComboRow);
        const Rect design = row->design;
        // With no caption yet the row draws nothing; the caption is then set directly on the item,
        // so the next compose must read it from there.
        EXPECT_EQ(InkIn(w.ComposeCanvas(), design), 0);
        row->captions.en = QStringLiteral("LCTRL + C");
        EXPECT_GT(InkIn(w.ComposeCanvas(), design), 0) << scale;
        EXPECT_EQ(design, (Rect{214, 136, 355, 151}));  // the table's, whatever the scale
    }
}

// HitTest alone sets ActiveTip here; no mouse event is sent.
TEST(SkinWindowPages, TheHoveredItemsTipInTheDocumentsLanguage) {
    qv::skintest::App();
    Doc d(qv::Language::English);
    PagedWindow w(d.doc);
    w.SetShowsTips(true);
    w.SetPage(4);
    w.HitTest(Centre(*w.ItemById(402)));
    EXPECT_EQ(w.ActiveTip(), QStringLiteral("Play/Pause"));
    d.doc.Language = qv::Language::Chinese;
    w.HitTest(Centre(*w.ItemById(403)));
    EXPECT_EQ(w.ActiveTip(), QStringLiteral("停止"));
    // No tip for a checked item, nor off the items, nor after a page switch.
    w.SetChecked(403, true);
    w.HitTest(Centre(*w.ItemById(403)) + QPoint(1, 0));
    EXPECT_TRUE(w.ActiveTip().isEmpty());
    // 404 is unchecked, so hovering it brings a tip back after the checked 403 gave none.
    w.HitTest(Centre(*w.ItemById(404)));
    EXPECT_FALSE(w.ActiveTip().isEmpty());
    w.SetPage(5);
    EXPECT_TRUE(w.ActiveTip().isEmpty());
    // The mouse page's choices have no tips.
    w.HitTest(Centre(*w.ItemById(506)));
    EXPECT_TRUE(w.ActiveTip().isEmpty());
}

// Relies on the real Qt tooltip and event loop, so the window is shown first.
TEST(SkinWindowPages, ATipDueWhenItsItemWasChosenMeanwhileStaysAway) {
    qv::skintest::App();
    Doc d(qv::Language::English);
    PagedWindow w(d.doc);
    w.SetShowsTips(true);
    w.SetPage(4);
    w.show();
    // Pumps events in slices of up to 10 ms until done() holds or the time runs out; it returns
    // either way and the caller checks the outcome.
    auto waitFor = [](int milliseconds, const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // Moved onto an icon and clicked it (chosen) before its tip was due.
    w.HitTest(Centre(*w.ItemById(402)));
    w.SetChecked(402, true);
    // 400 ms of waiting for any tip; 402 was checked after the hover, so none may appear.
    waitFor(400, [] { return QToolTip::isVisible(); });
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    // An unchosen icon still gets its tip.
    w.HitTest(Centre(*w.ItemById(403)));
    waitFor(5000, [] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Stop"); });
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Stop"));
    // Hidden so the tooltip does not carry into later tests.
    QToolTip::hideText();
}

TEST(SkinWindowPages, ControlsArePlacedShownAndHiddenPerPageAndLanguage) {
    qv::skintest::App();
    struct Case {
        qv::Language language;
        float scale;
        QRect valueEditOnPage2;
    };
    // Each size doubles from English at 1.0 to 2.0 (485, 112, 32, 18 to 970, 224, 64, 36); Chinese
    // places the edit at 475 and 33 wide.
    const Case cases[] = {
        // Stepped in from the table's rectangle to clear the frame's rounded corners.
        {qv::Language::Chinese, 1.0f, QRect(475, 112, 33, 18)},
        {qv::Language::English, 1.0f, QRect(485, 112, 32, 18)},
        {qv::Language::English, 2.0f, QRect(970, 224, 64, 36)},
    };
    for (const Case& c : cases) {
        Doc d(c.language, c.scale);
        PagedWindow w(d.doc);
        QWidget* value = w.Edit(ks::kValueEdit);
        QWidget* combo = w.TextBox(ks::kComboText);
        QWidget* rowEditor = w.Edit(ks::kRowEditor);
        ASSERT_TRUE(value && combo && rowEditor && w.ScrollBar(ks::kListScrollBar));
        // On page 1 the value edit is hidden and disabled while the combo text box shows.
        EXPECT_FALSE(value->isVisibleTo(&w));
        EXPECT_FALSE(value->isEnabled());
        EXPECT_TRUE(combo->isVisibleTo(&w));
        w.SetPage(2);
        EXPECT_TRUE(value->isVisibleTo(&w));
        EXPECT_TRUE(value->isEnabled());
        EXPECT_EQ(value->geometry(), c.valueEditOnPage2) << qv::CodeOf(c.language) << " " << c.scale;
        EXPECT_FALSE(w.Edit(ks::kIntervalEdit)->isEnabled());  // shown, not enabled
        EXPECT_TRUE(w.Edit(ks::kIntervalEdit)->isVisibleTo(&w));
        EXPECT_FALSE(rowEditor->isVisibleTo(&w));  // only when a row is edited
        EXPECT_FALSE(combo->isVisibleTo(&w));
        // Page 6 hides every listed control, the scroll bars included.
        w.SetPage(6);
        for (int id : {ks::kValueEdit, ks::kIntervalEdit, ks::kComboText, ks::kListScrollBar, ks::kContentScrollBar})
            EXPECT_FALSE(w.Control(id)->isVisibleTo(&w)) << id;
    }
}

TEST(SkinWindowPages, OneBarPainterCopiesTheFilledShareFromTheCheckedImage) {
    qv::skintest::App();
    Doc d;
    PagedWindow w(d.doc, WindowId::Progress);
    struct Case {
        int percent;
        int filledTo;  // exclusive, design x
    };
    // The bar runs from design x 40 to 270, 230 pixels: 50% fills 40 + 115 = 155, and 200% fills
    // to 270 like 100%, so shares over 100 stop at full.
    for (const Case& c : {Case{0, 40}, Case{50, 155}, Case{100, 270}, Case{200, 270}}) {
        w.barPercent = c.percent;
        const QImage canvas = w.ComposeCanvas();
        // Samples each side of every boundary at y 160; at 0%, x 40 is unfilled since 40 < 40 is
        // false.
        for (int x : {40, 154, 155, 269, 270}) {
            const bool filled = x < c.filledTo;
            EXPECT_EQ(canvas.pixel(x, 160) & 0xFFFFFF, (filled ? kChecked : kNormal) & 0xFFFFFF)
                << c.percent << "% at " << x;
        }
    }
}
