#pragma once
// What every picture of the screenshot command does: fetch a window's artwork, make the
// window's key colour transparent as the desktop shows it, and write the file.
#include <QImage>
#include <QString>

#include "core/layout/LayoutTypes.h"
#include "app/skin/Artwork.h"

class QWidget;

namespace qv::shots {

// The window's artwork for a model; false, saying why on stderr, when the library lacks it.
bool LoadImages(layout::WindowId id, int model, skin::SkinImages* images, int page = 1);

// The window as the desktop shows it: the pixels of its key colour transparent.
QImage WindowPicture(QWidget& window, layout::WindowId id);

// Writes the image and names the file on stdout; false, saying so on stderr, when it cannot.
bool Save(const QImage& image, const QString& path);

inline bool SaveWindow(QWidget& window, layout::WindowId id, const QString& path) {
    return Save(WindowPicture(window, id), path);
}

}  // namespace qv::shots
