/*
 * Renders the firmware window offscreen with sample values and saves it as an image with a
 * transparent background. The window's artwork comes from the skin for the document's model;
 * without it nothing is drawn and the error goes to stderr. After the grab, every pixel in the
 * layout's key colour is cleared, then the picture is saved in the given folder and its path
 * printed on stdout.
 */
#include "app/jobs/FirmwareScreenshot.h"

#include <cstdio>

#include <QDir>
#include <QLineEdit>

#include "app/jobs/FirmwareWindow.h"
#include "app/model/ConfigDocument.h"
#include "app/layout/Layouts.h"
#include "app/skin/Artwork.h"

namespace qv {

bool RenderFirmwareScreenshot(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    skin::SkinImages images;
    QString error;
    if (!skin::Artwork::Instance().ImagesFor(layout::WindowId::Firmware, doc.DeviceModel, &images, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return false;
    }
    CMoraDialogFirmwareUpdate window(doc, std::move(images));
    // Fixed sample values, so every screenshot shows the same version and file.
    window.Edit(layout::firmware_ids::kVersionBox)->setText(QStringLiteral("V1.07"));
    window.ShowForPreview(QStringLiteral("/home/user/39QV(XRGB)BLe_V1.08.bin"), 60);
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The layout's key colour has no alpha; OR-ing in 0xFF000000 makes it match the opaque grabbed
    // pixels, and each match becomes 0, fully transparent.
    const QRgb key = 0xFF000000u | layout::LayoutOf(layout::WindowId::Firmware).keyColour;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    // QImage::save picks the format from the file extension, so the suffix decides the image type.
    const QString path = QDir(directory).filePath("firmware-" + suffix);
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

}  // namespace qv
