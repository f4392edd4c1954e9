// The artwork library as built: loaded by name, every image the windows ask for present at
// its window's design size; and a missing library or image is an error, never a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/Artwork.h"
#include "app/skin/PngDecode.h"
#include "app/skin/SkinWindow.h"
#include "tests/skin/SkinFixture.h"
#include "hwi/Models.h"

using namespace qv;
using qv::skin::Artwork;

namespace {

// Each failure is checked through the return value and the error text, never by an exception; the
// same Artwork object, left unloaded by the failed Load, is then asked for a bitmap and for window
// images, and both must fail too.
TEST(SkinArtwork, MissingLibraryAndImagesAreErrors) {
    skintest::App();
    Artwork art;
    QString error;
    EXPECT_FALSE(art.Load(QStringLiteral("no-such-artwork-library"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no-such-artwork-library")));
    EXPECT_FALSE(art.IsLoaded());
    error.clear();
    // The error is cleared first, so the non-empty check proves that Bitmap itself reported the
    // failure rather than the message left by Load.
    EXPECT_TRUE(art.Bitmap(101, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    skin::SkinImages images;
    EXPECT_FALSE(art.ImagesFor(layout::WindowId::Main, 1, &images, &error));
    // A library that is not an artwork library is refused.
    EXPECT_FALSE(art.Load(QStringLiteral("libc.so.6"), &error));
}

// Under WhereAScreenUsesThem, a screen below 1080 pixels at ratio 1 needs no twice-size images, so
// only the main window's three normal-size images are decoded and the 2x slots stay null;
// switching to Always must then fill them.
TEST(SkinArtwork, TwiceSizeImagesOnlyWhereAScreenUsesThem) {
    skintest::App();  // the offscreen screen: shorter than 1080 pixels, pixel ratio 1
    Artwork art;
    QString error;
    ASSERT_TRUE(art.Load(QString::fromLatin1(Artwork::kLibraryName), &error)) << error.toStdString();
    art.SetTwiceSize(Artwork::TwiceSize::WhereAScreenUsesThem);
    skin::SkinImages images;
    ASSERT_TRUE(art.ImagesFor(layout::WindowId::Main, 1, &images, &error));
    EXPECT_FALSE(images.normal.isNull());
    EXPECT_TRUE(images.normal2x.isNull());
    EXPECT_TRUE(images.hover2x.isNull());
    EXPECT_EQ(art.DecodedImages(), 3u);
    art.SetTwiceSize(Artwork::TwiceSize::Always);
    ASSERT_TRUE(art.ImagesFor(layout::WindowId::Main, 1, &images, &error));
    // The twice-size image must double both sides of the normal one, so QSize times 2 compares
    // width and height at once.
    EXPECT_EQ(images.normal2x.size(), images.normal.size() * 2);
}

// The expected pixels come from Qt's own PNG reader converted to premultiplied ARGB32, so the
// decoder must match it exactly, and PngSize must agree with the size the image was saved at.
TEST(SkinArtwork, PngsDecodeStraightToThePaintingFormat) {
    skintest::App();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opaque and large enough for huge pages, opaque and small, translucent, and an indexed one.
    QImage big(1100, 700, QImage::Format_RGB32);
    // Red, green and blue follow x, y and x*y, so a row or column shifted by the decoder changes
    // the pixels and the comparison fails.
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) big.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QImage translucent(40, 30, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 90));
    // The cases are the large opaque image, a 16 by 9 crop of it, the translucent fill, and a 20
    // by 20 crop converted to a palette image.
    const QImage cases[] = {big, big.copy(0, 0, 16, 9), translucent, big.copy(0, 0, 20, 20).convertToFormat(QImage::Format_Indexed8)};
    int n = 0;
    for (const QImage& image : cases) {
        // n is raised after naming the file, so the first case is saved as 0.png but reported as 1
        // by the messages below.
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(n++));
        ASSERT_TRUE(image.save(path));
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage decoded = skin::DecodePngPremultiplied(path);
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied) << n;
        EXPECT_EQ(decoded, expected) << n;
        EXPECT_EQ(skin::PngSize(path), image.size()) << n;
        // Painting on it, or on a copy, leaves the other as it was.
        QImage copy = decoded;
        copy.setPixel(0, 0, 0);
        EXPECT_EQ(decoded, expected) << n;
    }
    // A file that does not exist gives a null image from both decoders and an invalid size, not a
    // failure of the test process.
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    EXPECT_TRUE(skin::DecodePngPremultiplied(missing).isNull());
    EXPECT_FALSE(skin::PngSize(missing).isValid());
    EXPECT_TRUE(skin::DecodePng(missing).isNull());
}

// Both objects load the same library with twice-size images always on, so the 2x slots are
// compared as well as the normal ones.
TEST(SkinArtwork, PrefetchedImagesAreTheOnesDecodedOnDemand) {
    skintest::App();
    QString error;
    Artwork onDemand, prefetched;
    for (Artwork* art : {&onDemand, &prefetched}) {
        ASSERT_TRUE(art->Load(QString::fromLatin1(Artwork::kLibraryName), &error)) << error.toStdString();
        art->SetTwiceSize(Artwork::TwiceSize::Always);
    }
    for (int model : hwi::ModelValues()) {
        prefetched.Prefetch(layout::WindowId::Main, model);
        // The decode count is compared with the on-demand object's after every model, so a second
        // Prefetch that decoded again would show at the first model.
        prefetched.Prefetch(layout::WindowId::Main, model);  // once is enough: nothing doubles
        skin::SkinImages expected, got;
        ASSERT_TRUE(onDemand.ImagesFor(layout::WindowId::Main, model, &expected, &error));
        ASSERT_TRUE(prefetched.ImagesFor(layout::WindowId::Main, model, &got, &error));
        EXPECT_EQ(got.keyedFor, expected.keyedFor);
        EXPECT_EQ(got.normal, expected.normal) << model;
        EXPECT_EQ(got.hover, expected.hover) << model;
        EXPECT_EQ(got.checked, expected.checked) << model;
        EXPECT_EQ(got.normal2x, expected.normal2x) << model;
        EXPECT_EQ(got.checked2x, expected.checked2x) << model;
        EXPECT_EQ(prefetched.DecodedImages(), onDemand.DecodedImages());
    }

    // Unloading while decodes run waits for them: the library they read stays until they end.
    prefetched.Unload();
    ASSERT_TRUE(prefetched.Load(QString::fromLatin1(Artwork::kLibraryName), &error));
    prefetched.Prefetch(layout::WindowId::Main, 2);
    prefetched.Unload();
    EXPECT_EQ(prefetched.DecodedImages(), 0u);
    skin::SkinImages images;
    EXPECT_FALSE(prefetched.ImagesFor(layout::WindowId::Main, 2, &images, &error));
}

TEST(SkinArtwork, TheBuiltLibraryHoldsEveryImageAtItsWindowsSize) {
    skintest::App();
    Artwork art;
    QString error;
    ASSERT_TRUE(art.Load(QString::fromLatin1(Artwork::kLibraryName), &error)) << error.toStdString();
    // Has answers from the library alone: after every art id is checked, nothing has been decoded
    // yet.
    for (int id : layout::AllArtIds()) EXPECT_TRUE(art.Has(id)) << id;
    EXPECT_FALSE(art.Has(99999));
    EXPECT_EQ(art.DecodedImages(), 0u) << "checking the library decodes nothing";
    skin::SkinImages mainImages, again;
    ASSERT_TRUE(art.ImagesFor(layout::WindowId::Main, 1, &mainImages, &error));
    // Asking again for the same window and model reuses the cached images: the count stays at 3
    // and both results point at the same pixel buffer.
    ASSERT_TRUE(art.ImagesFor(layout::WindowId::Main, 1, &again, &error));
    EXPECT_EQ(art.DecodedImages(), 3u) << "the main window's three images, once";
    EXPECT_EQ(again.normal.constBits(), mainImages.normal.constBits()) << "one copy of each image";
    EXPECT_TRUE(art.Bitmap(99999, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("99999")));

    for (const layout::WindowLayout* l : layout::AllLayouts()) {
        // Only the key settings window has several pages; every other window is checked at page 1,
        // for every model.
        const int pages = l->window == layout::WindowId::KeySettings ? layout::kKeySettingsPages : 1;
        for (int model : hwi::ModelValues())
            for (int page = 1; page <= pages; ++page) {
                skin::SkinImages images;
                ASSERT_TRUE(art.ImagesFor(l->window, model, &images, &error, page)) << error.toStdString();
                EXPECT_EQ(images.normal.size(), QSize(l->designWidth, l->designHeight)) << l->name.data();
            }
    }
    const QImage skin = art.Bitmap(layout::kScrollBarSkinId);
    // The scroll bar skin is a grid of cells, nine across and three down, each kScrollBarCellSize
    // on a side.
    EXPECT_EQ(skin.width(), 9 * layout::kScrollBarCellSize);
    EXPECT_EQ(skin.height(), 3 * layout::kScrollBarCellSize);

    // The windows' outline: corners are the key colour, the middle is not.
    const QImage main = art.Bitmap(101).convertToFormat(QImage::Format_RGB32);
    // The image is converted to RGB32 and masked to 24 bits, so alpha plays no part; the corner
    // must be the key colour 0x0000FF and the point (500, 300) must not.
    EXPECT_EQ(main.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(main.pixel(500, 300) & 0xFFFFFF, 0x0000FFu);

    // Composed windows, for looking at: QV_SKIN_PREVIEW=<dir> writes them as PNG.
    const QString preview = qEnvironmentVariable("QV_SKIN_PREVIEW");
    // Previews are written only when the variable names a folder; here ImagesFor gets no error
    // pointer and its result is not checked.
    if (!preview.isEmpty()) {
        QDir().mkpath(preview);
        for (const layout::WindowLayout* l : layout::AllLayouts()) {
            const int pages = l->window == layout::WindowId::KeySettings ? layout::kKeySettingsPages : 1;
            for (int model : hwi::ModelValues())
                for (int page = 1; page <= pages; ++page)
                    for (const qv::Language language : qv::kLanguages) {
                        skin::SkinImages images;
                        art.ImagesFor(l->window, model, &images, nullptr, page);
                        ConfigDocument doc;
                        doc.DeviceModel = model;
                        doc.Language = language;
                        skin::SkinWindow w(l->window, doc, images);
                        // ImagesFor was given the page number, but SetPage gets 0 for every window
                        // except key settings; each file is named after the layout, model, page
                        // and language code.
                        w.SetPage(l->window == layout::WindowId::KeySettings ? page : 0);
                        w.ComposeCanvas().save(QStringLiteral("%1/%2-m%3-p%4-%5.png")
                                                   .arg(preview, QString::fromLatin1(l->name.data()))
                                                   .arg(model)
                                                   .arg(page)
                                                   .arg(QString::fromUtf8(qv::CodeOf(language))));
                    }
        }
    }
}

}  // namespace
