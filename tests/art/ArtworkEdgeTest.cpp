// The window outline is cut by exact colour: no generated image may mix the colour key into the
// pixels along its outline, or the window shows a coloured fringe.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "WindowArt.h"
#include "KeyEdge.h"
#include "core/layout/Layouts.h"
#include "tests/support/TestApplication.h"
#include "hwi/Models.h"

using namespace qv;

namespace {

QGuiApplication& App() { return qvtest::TestApplication<QGuiApplication>("test_art"); }

constexpr QRgb kBlueKey = 0xFF0000FFu;

// A rounded dark panel on the key colour, its outline drawn with or without antialiasing.
QImage Panel(bool antialiased, const QColor& inner = QColor(0x24, 0x27, 0x2C)) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(kBlueKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setPen(Qt::NoPen);
    p.setBrush(inner);
    p.drawRoundedRect(QRectF(0, 0, 60, 40), 14, 14);
    // An antialiased edge inside the panel mixes only window colours: allowed.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x33, 0x37, 0x3E), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 2.5, 55, 35), 12, 12);
    p.end();
    return image;
}

TEST(ArtworkEdge, TheCheckTellsAKeyFringeFromAHardOutline) {
    App();
    EXPECT_FALSE(art::KeyBlendsNearOutline(Panel(true), kBlueKey).empty());
    EXPECT_TRUE(art::KeyBlendsNearOutline(Panel(false), kBlueKey).empty());
    // A light panel too: the mix is found whatever the window colour.
    EXPECT_FALSE(art::KeyBlendsNearOutline(Panel(true, QColor(0xE0, 0xE0, 0xE0)), kBlueKey).empty());
    // The same image against another key colour has no key pixels, so nothing to check.
    EXPECT_TRUE(art::KeyBlendsNearOutline(Panel(true), 0xFF00FF00u).empty());
}

TEST(ArtworkEdge, NoWindowImageMixesItsKeyColourIntoTheOutline) {
    App();
    using art::Look;
    for (const layout::WindowLayout* l : layout::AllLayouts()) {
        const int pages = l->window == layout::WindowId::KeySettings ? layout::kKeySettingsPages : 1;
        const QRgb key = 0xFF000000u | l->keyColour;
        for (int model : hwi::ModelValues())
            for (int page = 1; page <= pages; ++page)
                for (Look look : {Look::Normal, Look::Hover, Look::Checked})
                    for (int scale : {1, 2}) {  // the dense screens' images too
                        const QImage image = art::PaintWindow(*l, model, page, look, scale);
                        EXPECT_EQ(image.size(), QSize(l->designWidth, l->designHeight) * scale);
                        const auto found = art::KeyBlendsNearOutline(image, key);
                        EXPECT_TRUE(found.empty()) << l->name.data() << " model " << model << " page " << page
                                                   << " look " << int(look) << " scale " << scale << ": " << found.size()
                                                   << " mixed pixels, first at " << found.front().x() << ","
                                                   << found.front().y();
                        // The corners stay the key colour: the check has an outline to look at.
                        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, l->keyColour) << l->name.data();
                    }
    }
}

}  // namespace
