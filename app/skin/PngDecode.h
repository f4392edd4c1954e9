#pragma once
// Reading the artwork's PNG images. The format is named, so no image format plugin is loaded
// or asked; a missing image reads as null (or invalid), never as a warning.
#include <QImage>
#include <QString>

namespace qv::skin {

// The image at path as stored; null when there is none.
QImage DecodePng(const QString& path);
// The image's size from its header alone; invalid when there is no readable PNG at path.
QSize PngSize(const QString& path);
// The image at path in the format windows paint with (ARGB32 premultiplied); null when there
// is none. Opaque images are decoded straight into that form, in memory that asks the system
// for huge pages.
QImage DecodePngPremultiplied(const QString& path);

}  // namespace qv::skin
