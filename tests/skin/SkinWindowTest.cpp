// The skinned window base: scaling, hit-testing, hover, click dispatch, dragging, painting
// from the three images and posted window messages.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/model/ConfigDocument.h"
#include "app/skin/SkinWindow.h"
#include "app/skin/UiScale.h"
#include "tests/skin/SkinFixture.h"

using namespace qv::skin;
using namespace qv::skintest;
using qv::layout::Rect;
using qv::layout::WindowId;

namespace {

class RecordingWindow : public SkinWindow {
public:
    explicit RecordingWindow(float scale = 1.0f) : SkinWindow(WindowId::Main, Doc(scale), Plain(1040, 680)) {}
    std::vector<int> clicks;
    std::vector<int> doubleClicks;
    std::vector<std::pair<unsigned, std::uintptr_t>> messages;

protected:
    void OnItemClicked(const SkinItem& item) override { clicks.push_back(item.id); }
    void OnItemDoubleClicked(const SkinItem& item) override { doubleClicks.push_back(item.id); }
    void OnWindowMessage(unsigned msg, std::uintptr_t w, std::intptr_t) override { messages.emplace_back(msg, w); }
};

void SendMouse(QWidget& w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    const QPointF p(local);
    QMouseEvent e(type, p, w.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

TEST(SkinScale, ScreenHeightAndTruncation) {
    EXPECT_FLOAT_EQ(ComputeUiScale(768), 1.0f);
    EXPECT_FLOAT_EQ(ComputeUiScale(1080), 1.0f);
    const float s = ComputeUiScale(1440);
    EXPECT_FLOAT_EQ(s, 1.3333334f);
    const Rect scaled = ScaleRect({880, 92, 1007, 128}, s);
    EXPECT_EQ(scaled, (Rect{1173, 122, 1342, 170}));
    // The image region behind it, both truncations included.
    EXPECT_EQ(DesignRegion(scaled, s), (Rect{879, 91, 879 + 126, 91 + 35}));
}

TEST(SkinWindowTest, SizedFromTheNormalImageWithScaledItemsAndDesignLabels) {
    qv::skintest::App();
    RecordingWindow w(1.3333334f);
    EXPECT_EQ(w.size(), QSize(1386, 906));
    const SkinItem* language = w.ItemById(85);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->rect, (Rect{1173, 122, 1342, 170}));
    const int label = w.FindItemById(65);
    ASSERT_GE(label, 0);
    EXPECT_EQ(w.Items()[static_cast<std::size_t>(label)].rect, (Rect{880, 101, 1005, 130}));
    EXPECT_EQ(w.FindItemById(12345), -1);
    EXPECT_EQ(w.ItemById(12345), nullptr);
    // Start state of the layer controls.
    EXPECT_TRUE(w.ItemById(98)->checked);
    EXPECT_TRUE(w.ItemById(77)->checked);
}

TEST(SkinWindowTest, HitTestZonesAndHover) {
    qv::skintest::App();
    RecordingWindow w;
    struct Case {
        QPoint point;
        HitZone zone;
    };
    const Case cases[] = {
        {{50, 110}, HitZone::Client},         // button 90
        {{500, 60}, HitZone::Caption},        // plain panel drags
        {{50, 129}, HitZone::Caption},        // label 70 alone does not take the pointer
        {{1035, 300}, HitZone::Right},
        {{500, 676}, HitZone::Bottom},
        {{1035, 676}, HitZone::BottomRight},
        {{1034, 674}, HitZone::Caption},      // the bands are 6 pixels: x > w - 6
    };
    for (const Case& c : cases) EXPECT_EQ(w.HitTest(c.point), c.zone) << c.point.x() << "," << c.point.y();

    w.HitTest({50, 110});
    EXPECT_TRUE(w.ItemById(90)->hovered);
    EXPECT_EQ(w.LastMousePoint(), QPoint(50, 110));
    w.HitTest({160, 110});
    EXPECT_FALSE(w.ItemById(90)->hovered);
    EXPECT_TRUE(w.ItemById(91)->hovered);
    // Unused records take no part.
    w.ItemById(91)->id = 0;
    EXPECT_EQ(w.HitTest({160, 110}), HitZone::Caption);
}

TEST(SkinWindowTest, ClicksGoToTheItemUnderAPressThatStartedOnAnItem) {
    qv::skintest::App();
    RecordingWindow w;
    // The label over button 90 does not take the click: the button does.
    SendMouse(w, QEvent::MouseButtonPress, {50, 110}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, {50, 110}, Qt::NoButton);
    // A key.
    SendMouse(w, QEvent::MouseButtonPress, {220, 200}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, {220, 200}, Qt::NoButton);
    EXPECT_EQ(w.clicks, (std::vector<int>{90, 100}));

    // Pressing outside the items drags; the release never clicks, even over an item.
    const QPoint before = w.pos();
    SendMouse(w, QEvent::MouseButtonPress, {500, 60}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, {530, 80}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, {50, 110}, Qt::NoButton);
    EXPECT_EQ(w.clicks.size(), 2u);
    // Offscreen there is no window manager: the window moved itself by the pointer's travel.
    EXPECT_EQ(w.pos(), before + QPoint(30, 20));
}

TEST(SkinWindowTest, CanvasTakesRegionsFromTheCheckedAndHoverImages) {
    qv::skintest::App();
    RecordingWindow w;
    for (SkinItem& item : w.Items()) item.checked = false;
    w.ItemById(100)->checked = true;  // Esc key (197, 182)-(248, 235)
    w.HitTest({250, 200});            // key 2 hovered
    const QImage canvas = w.ComposeCanvas();
    EXPECT_EQ(canvas.size(), QSize(1040, 680));
    EXPECT_EQ(canvas.pixel(200, 190) & 0xFFFFFF, kChecked & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(260, 190) & 0xFFFFFF, kHover & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(600, 600) & 0xFFFFFF, kNormal & 0xFFFFFF);
    // Checked wins over hover.
    w.HitTest({200, 190});
    EXPECT_EQ(w.ComposeCanvas().pixel(200, 190) & 0xFFFFFF, kChecked & 0xFFFFFF);
}

TEST(SkinWindowTest, LabelsDrawInTheCurrentLanguageOnly) {
    qv::skintest::App();
    RecordingWindow w;
    auto inkIn = [&](const QImage& canvas, const Rect& r) {
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ink += (canvas.pixel(x, y) & 0xFFFFFF) != (kNormal & 0xFFFFFF);
        return ink;
    };
    const Rect legend{286, 483, 356, 503};  // label 55
    EXPECT_GT(inkIn(w.ComposeCanvas(), legend), 0);
    // No caption for the language: nothing drawn, and no fallback to the other language.
    SkinItem& label = w.Items()[static_cast<std::size_t>(w.FindItemById(55))];
    label.captions.en.clear();
    w.Document().Language = qv::Language::English;
    EXPECT_EQ(inkIn(w.ComposeCanvas(), legend), 0);
    EXPECT_TRUE(label.caption(qv::Language::English).isEmpty());
}

// A window that keeps its composition, with a paint state the test can change.
class KeptWindow : public RecordingWindow {
public:
    std::size_t state = 1;

protected:
    bool AddPaintState(std::size_t& seed) const override {
        seed ^= state;
        return true;
    }
};

TEST(SkinWindowTest, AKeptCompositionRedrawnInPartMatchesAWholeOne) {
    qv::skintest::App();
    KeptWindow w;
    auto paint = [&w](const QRegion& region) {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        w.render(&image, QPoint(), region);
        return image;
    };
    const QRect whole(QPoint(0, 0), w.size());
    const QImage before = paint(whole);
    // A changed state repainted over the left half of label 55 only: the half outside must not
    // be drawn a second time over the kept picture (antialiased text would thicken).
    w.state = 2;
    paint(QRegion(286, 483, 35, 20));
    EXPECT_EQ(paint(whole), before);
}

// Images whose every pixel tells where it came from, so a shifted copy shows.
SkinImages Patterned(bool withTwice) {
    const auto pattern = [](QSize size, int tint) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x ^ y) & 0xFF) ^ tint));
        return image;
    };
    SkinImages images;
    images.normal = pattern({1040, 680}, 0);
    images.hover = pattern({1040, 680}, 0x40);
    images.checked = pattern({1040, 680}, 0x80);
    if (withTwice) {
        images.normal2x = pattern({2080, 1360}, 0x10);
        images.hover2x = pattern({2080, 1360}, 0x50);
        images.checked2x = pattern({2080, 1360}, 0x90);
    }
    return images;
}

// A window shaped by its key colour paints through a region of many rectangles. Each one gets
// exactly the composed picture's pixels, whether the window keeps it or composes it afresh, at
// design size and at twice it, and nothing outside them (the rectangles keep clear of the info
// text box, a child the canvas does not hold).
TEST(SkinWindowTest, ACompositionFillsEveryRectangleOfTheRegionAndNothingElse) {
    qv::skintest::App();
    const SkinImages images = Patterned(true);
    for (const bool keeps : {true, false})
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << (keeps ? ", kept" : ", not kept"));
        class Window : public SkinWindow {
        public:
            Window(bool keeps, ConfigDocument& doc, const SkinImages& images)
                : SkinWindow(WindowId::Main, doc, images), keeps_(keeps) {}

        protected:
            bool AddPaintState(std::size_t&) const override { return keeps_; }

        private:
            bool keeps_;
        } w(keeps, Doc(scale), images);
        w.ItemById(100)->checked = true;  // Esc key, design (197, 182)-(248, 235), meets the second rectangle
        const QImage canvas = w.ComposeCanvas();
        ASSERT_EQ(canvas.size(), w.size());  // one kept pixel per window pixel
        const QRgb outside = qRgb(255, 0, 255);
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(outside);
        const int s = static_cast<int>(scale);
        QRegion region;
        for (const QRect& r : {QRect(5, 4, 7, 3), QRect(100, 90, 300, 200), QRect(600, 380, 1, 100), QRect(1033, 677, 7, 3)})
            region += QRect(r.topLeft() * s, r.size() * s);
        w.render(&image, region.boundingRect().topLeft(), region);  // its corner lands at the offset given
        region &= w.mask();  // the rounded corners are outside the window
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                wrong += image.pixel(x, y) != (region.contains(QPoint(x, y)) ? canvas.pixel(x, y) : outside);
        EXPECT_EQ(wrong, 0);
    }
}

// A window that does not keep its composition, at a scale it stretches to, composes only the
// part to repaint, offset on a canvas of its own: that part looks as in a whole paint.
TEST(SkinWindowTest, APartPaintedAtAStretchedScaleMatchesAWholePaint) {
    qv::skintest::App();
    SkinWindow w(WindowId::Main, Doc(1.5f), Patterned(false));
    w.ItemById(100)->checked = true;  // Esc key, design (197, 182)-(248, 235): copied from the checked image
    const auto paint = [&w](const QRect& part) {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgb(255, 0, 255));
        w.render(&image, part.topLeft(), part);  // the part's corner lands at the offset given
        return image;
    };
    const QImage whole = paint(QRect(QPoint(0, 0), w.size()));
    const QRect part(270, 240, 200, 150);  // over the key's edge
    const QImage partly = paint(part);
    int worst = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb a = whole.pixel(x, y), b = partly.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
}

TEST(SkinWindowTest, KeyColourShapesTheWindow) {
    qv::skintest::App();
    SkinImages images = Plain(1040, 680);
    images.normal.setPixel(0, 0, qRgb(0, 0, 255));  // the main window's key colour
    SkinWindow w(WindowId::Main, Doc(), images);
    EXPECT_EQ(qAlpha(w.Images().normal.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(w.Images().normal.pixel(1, 0)), 255);
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(w.mask().contains(QPoint(1, 0)));
}

TEST(SkinWindowTest, PostedMessagesArriveInOrderOnTheUiThread) {
    qv::skintest::App();
    RecordingWindow w;
    ASSERT_NE(w.Handle(), 0u);
    EXPECT_TRUE(hwi::PostWindowMessage(w.Handle(), hwi::WM_TRANSFER_PROGRESS, 1, 0));
    EXPECT_TRUE(hwi::PostWindowMessage(w.Handle(), hwi::WM_TRANSFER_PROGRESS, 2, 0));
    EXPECT_TRUE(hwi::PostWindowMessage(w.Handle(), hwi::WM_JOB_DONE, 0, 0));
    EXPECT_TRUE(w.messages.empty());  // posted, never sent
    QCoreApplication::processEvents();
    const std::vector<std::pair<unsigned, std::uintptr_t>> expected{
        {hwi::WM_TRANSFER_PROGRESS, 1}, {hwi::WM_TRANSFER_PROGRESS, 2}, {hwi::WM_JOB_DONE, 0}};
    EXPECT_EQ(w.messages, expected);
}

TEST(SkinWindowTest, MessagesToAClosedWindowAreDropped) {
    qv::skintest::App();
    hwi::WindowHandle handle = 0;
    {
        RecordingWindow w;
        handle = w.Handle();
        hwi::PostWindowMessage(handle, hwi::WM_JOB_DONE, 0, 0);  // pending when the window goes
    }
    hwi::PostWindowMessage(handle, hwi::WM_JOB_DONE, 0, 0);
    QCoreApplication::processEvents();  // nothing left to deliver, nothing to crash on
    SUCCEED();
}

TEST(SkinWindowTest, TextFieldsAreOrangeOnNearBlack) {
    qv::skintest::App();
    QPlainTextEdit box;
    box.setReadOnly(true);
    StyleTextField(&box);
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0xFF, 0x6F, 0x00));
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0x14, 0x14, 0x14));
    EXPECT_EQ(box.cursorWidth(), 0);
    EXPECT_EQ(SkinFont(13).pixelSize(), 13);
}

}  // namespace
