// Dense screens: a window whose artwork comes at twice its size composes from those images when
// it is shown at about twice its design size, so legends and edges stay sharp; every rectangle
// and the colour key stay where they are.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinWindow.h"
#include "tests/skin/SkinFixture.h"
#include "hwi/Models.h"

using namespace qv::skin;
using qv::skintest::Doc;
using qv::skintest::Filled;
using qv::layout::WindowId;

namespace {

// Design-size images in one set of colours, twice-size ones in another, so a pixel tells its source.
SkinImages TwoSets(bool withTwice) {
    const QSize design(1040, 680);
    SkinImages images;
    images.normal = Filled(design, qRgb(10, 10, 10));
    images.hover = Filled(design, qRgb(0, 200, 0));
    images.checked = Filled(design, qRgb(200, 0, 0));
    if (withTwice) {
        images.normal2x = Filled(design * 2, qRgb(11, 11, 11));
        images.hover2x = Filled(design * 2, qRgb(0, 201, 0));
        images.checked2x = Filled(design * 2, qRgb(201, 0, 0));
    }
    return images;
}

TEST(SkinDensity, TwiceTheScaleComposesFromTheTwiceSizeImages) {
    qv::skintest::App();
    struct Case {
        float scale;
        bool withTwice;
        int factor;
    };
    for (const Case c : {Case{1.0f, true, 1}, Case{2.0f, true, 2}, Case{2.0f, false, 1}, Case{1.5f, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " twice " << c.withTwice);
        SkinWindow w(WindowId::Main, Doc(c.scale), TwoSets(c.withTwice));
        for (SkinItem& item : w.Items()) item.checked = false;
        w.ItemById(100)->checked = true;  // Esc key, design (197, 182)-(248, 235)
        const auto at = [&](int x, int y) { return QPoint(int(x * c.scale), int(y * c.scale)); };
        w.HitTest(at(260, 200));          // key 2 hovered
        const QImage canvas = w.ComposeCanvas();
        const int f = c.factor;
        EXPECT_EQ(canvas.size(), QSize(1040, 680) * f);
        const int sharp = f == 2 ? 1 : 0;
        EXPECT_EQ(canvas.pixel(200 * f, 190 * f) & 0xFFFFFF, qRgb(200 + sharp, 0, 0) & 0xFFFFFFu);
        EXPECT_EQ(canvas.pixel(260 * f, 190 * f) & 0xFFFFFF, qRgb(0, 200 + sharp, 0) & 0xFFFFFFu);
        EXPECT_EQ(canvas.pixel(600 * f, 600 * f) & 0xFFFFFF, qRgb(10 + sharp, 10 + sharp, 10 + sharp) & 0xFFFFFFu);
        // The copied regions end exactly at the key's edge, as at design size.
        EXPECT_EQ(canvas.pixel(200 * f, 182 * f) & 0xFFFFFF, qRgb(200 + sharp, 0, 0) & 0xFFFFFFu);
        EXPECT_EQ(canvas.pixel(200 * f, 182 * f - 1) & 0xFFFFFF, qRgb(10 + sharp, 10 + sharp, 10 + sharp) & 0xFFFFFFu);
    }
}

TEST(SkinDensity, TheLibraryHoldsEveryWindowImageAtTwiceItsSizeWithTheSameOutline) {
    qv::skintest::App();
    Artwork art;
    QString error;
    ASSERT_TRUE(art.Load(QString::fromLatin1(Artwork::kLibraryName), &error)) << error.toStdString();
    for (const qv::layout::WindowLayout* l : qv::layout::AllLayouts())
        for (int model : hwi::ModelValues()) {
            SkinImages images;
            ASSERT_TRUE(art.ImagesFor(l->window, model, &images, &error)) << error.toStdString();
            SCOPED_TRACE(l->name.data());
            ASSERT_EQ(images.normal2x.size(), images.normal.size() * 2);
            EXPECT_EQ(images.hover2x.size(), images.normal.size() * 2);
            EXPECT_EQ(images.normal2x.devicePixelRatio(), 1.0);  // the window does the scaling, once
            // Outside the outline at design size is outside it at twice the size.
            for (QPoint p : {QPoint(0, 0), QPoint(images.normal.width() - 1, images.normal.height() - 1)})
                EXPECT_EQ(images.normal2x.pixel(p * 2) & 0xFFFFFF, images.normal.pixel(p) & 0xFFFFFF);
        }
    // An image put in place of the library's has no twice-size twin to disagree with it.
    art.SetBitmap(101, QImage(1040, 680, QImage::Format_RGB32));
    EXPECT_TRUE(art.Bitmap2x(101, qv::layout::LayoutOf(qv::layout::WindowId::Main).keyColour).isNull());
}

}  // namespace
