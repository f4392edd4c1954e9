#pragma once
// Paints one whole-window image of a window from its item table.
#include <QImage>

#include "ArtStyle.h"
#include "core/layout/LayoutTypes.h"

namespace qv::art {

// scale 2 draws the same picture at twice the size, from the same primitives.
QImage PaintWindow(const layout::WindowLayout& layout, int model, int page, Look look, int scale = 1);
// The key settings window's page furniture (tab strip, list frames) under its items.
void DecorateKeySettings(QPainter& p, const layout::WindowLayout& l, int page);
// Bitmap 138: 9 x 3 cells of the skinned scroll bars.
QImage PaintScrollSkin(int cell);
// The program icon at a given size.
QImage PaintIcon(int size);

}  // namespace qv::art
