#pragma once
// The window outline against the colour key: the window system cuts the shape by exact colour,
// so any pixel mixed from the key colour and the window shows as a coloured fringe.
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <vector>

namespace qv::art {

// Pixels within `reach` of a key-coloured pixel that are a visible mix of the key colour and a
// colour next to them (the key colour itself and opaque window colours are fine).
std::vector<QPoint> KeyBlendsNearOutline(const QImage& image, QRgb key, int reach = 3);

}  // namespace qv::art
