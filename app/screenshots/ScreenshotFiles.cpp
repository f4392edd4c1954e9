/*
 * Shared steps of the screenshot pictures: artwork comes from the Artwork singleton, a window's
 * grab gets its key colour made transparent, and Save writes the file and reports it on stdout or
 * stderr.
 */
#include "app/screenshots/ScreenshotFiles.h"

#include <cstdio>

#include <QWidget>

#include "core/layout/Layouts.h"

namespace qv::shots {

bool LoadImages(layout::WindowId id, int model, skin::SkinImages* images, int page) {
    QString error;
    if (skin::Artwork::Instance().ImagesFor(id, model, images, &error, page)) return true;
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return false;
}

QImage WindowPicture(QWidget& window, layout::WindowId id) {
    // ARGB32 lets each scan line be read as QRgb; the key colour gets full alpha to match the
    // opaque grab, e.g. keyColour 0x00FF00 becomes 0xFF00FF00, and matching pixels become 0, fully
    // transparent.
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = 0xFF000000u | layout::LayoutOf(id).keyColour;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    return picture;
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path)) {
        std::printf("%s\n", path.toLocal8Bit().constData());
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

}  // namespace qv::shots
