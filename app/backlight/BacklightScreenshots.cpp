/*
 * Renders the backlight settings window and the multi-key window for the document's model to PNG
 * files. First it fills the document's light colours with a hue ramp so that every key frame
 * shows. Each picture is grabbed from the widget, the layout's key colour is turned transparent,
 * and the path is printed on success. The result is false if an image set is missing or a file
 * cannot be written.
 */
#include "app/backlight/BacklightScreenshots.h"

#include <cstdio>

#include <QDir>

#include "app/backlight/BacklightSettingsWindow.h"
#include "app/backlight/MultiSelectWindow.h"
#include "app/layout/Layouts.h"
#include "app/skin/Artwork.h"

namespace qv {
namespace {

bool SavePicture(QWidget& window, layout::WindowId id, const QString& path) {
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The layout keeps its key colour without alpha. OR-ing in full alpha matches the opaque
    // pixels of that colour, and each such pixel becomes fully transparent 0.
    const QRgb key = 0xFF000000u | layout::LayoutOf(id).keyColour;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    if (picture.save(path)) {
        std::printf("%s\n", path.toLocal8Bit().constData());
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

bool Images(layout::WindowId id, int model, skin::SkinImages* images) {
    QString error;
    if (skin::Artwork::Instance().ImagesFor(id, model, images, &error)) return true;
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return false;
}

}  // namespace

bool RenderBacklightScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    // Colours running round the hue circle from key to key.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        // Hue grows with the key index. The last key reaches 360, which the modulo folds back to
        // 0, the same red as hue 0.
        const QColor c = QColor::fromHsv((key * 360 / kLastKeyIndex) % 360, 255, 255);
        doc.LightColours[static_cast<std::size_t>(key)] = {c.red(), c.green(), c.blue()};
    }
    skin::SkinImages images;
    if (!Images(layout::WindowId::Backlight, doc.DeviceModel, &images)) return false;
    CMoraDialogBkLightSettings settings(doc, std::move(images));
    bool ok = SavePicture(settings, layout::WindowId::Backlight, QDir(directory).filePath("backlight-" + suffix));

    // The multi-key window paints from LightPreview, the same way the settings window fills it
    // before opening it.
    doc.LightPreview = doc.LightColours;
    if (!Images(layout::WindowId::MultiKey, doc.DeviceModel, &images)) return false;
    CMoraDialogBkLightMultiSelect multi(doc, std::move(images));
    // A fixed group of keys is chosen so that the picture shows chosen keys lit.
    for (int key : {17, 18, 19, 31, 32, 33, 60}) multi.ClickKey(key);
    // Moves the remembered pointer away from every key so that no key is drawn with a hover look.
    multi.HitTest(QPoint(0, 0));  // the pointer away from every item
    ok &= SavePicture(multi, layout::WindowId::MultiKey, QDir(directory).filePath("multikey-" + suffix));
    return ok;
}

}  // namespace qv
