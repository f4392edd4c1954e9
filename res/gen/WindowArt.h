#pragma once
// Paints one whole-window image of a window from its item table.
#include <QImage>

#include "ArtStyle.h"
#include "app/layout/LayoutTypes.h"

namespace qv::art {

QImage PaintWindow(const layout::WindowLayout& layout, int model, int page, Look look);
// Bitmap 138: 9 x 3 cells of the skinned scroll bars.
QImage PaintScrollSkin(int cell);
// The program icon at a given size.
QImage PaintIcon(int size);

}  // namespace qv::art
