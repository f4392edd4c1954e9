/*
 * Finds pixels near the key-coloured area that look like a blend of the key colour with a
 * neighbouring colour. A first pass marks every pixel within a square of side 2 * reach + 1 around
 * any key pixel. A second pass tests each marked pixel that is not key-coloured against each
 * neighbour in the same square with IsMixOf and records it on the first match. The cost grows with
 * width * height * (2 * reach + 1)².
 */
#include "KeyEdge.h"

#include <algorithm>
#include <cmath>

namespace qv::art {

namespace {

// Compares only the low 24 bits, so alpha is ignored.
bool SameRgb(QRgb a, QRgb b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

// Whether p = q + t (key - q) for some t well inside (0, 1), to within rounding.
bool IsMixOf(QRgb p, QRgb q, QRgb key) {
    const double d[3] = {double(qRed(key) - qRed(q)), double(qGreen(key) - qGreen(q)), double(qBlue(key) - qBlue(q))};
    const double v[3] = {double(qRed(p) - qRed(q)), double(qGreen(p) - qGreen(q)), double(qBlue(p) - qBlue(q))};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (dd < 1) return false;
    // Projects p - q onto the line from q to the key; for q black, key (255,0,255) and p
    // (128,0,128), t = 128/255 = 0.502, the shift is 181 levels, and each channel's residual is 0,
    // so p counts as a mix.
    const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / dd;
    if (t * std::sqrt(dd) < 4 || t > 0.98) return false;  // too faint to see, or the key itself
    for (int c = 0; c < 3; ++c)
        if (std::abs(v[c] - t * d[c]) > 3) return false;
    return true;
}

}  // namespace

std::vector<QPoint> KeyBlendsNearOutline(const QImage& source, QRgb key, int reach) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    auto at = [&](int x, int y) { return image.pixel(x, y); };
    // Marks the pixels within reach of a key pixel.
    std::vector<char> near(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!SameRgb(at(x, y), key)) continue;
            for (int yy = std::max(0, y - reach); yy <= std::min(h - 1, y + reach); ++yy)
                for (int xx = std::max(0, x - reach); xx <= std::min(w - 1, x + reach); ++xx)
                    near[static_cast<std::size_t>(yy) * w + xx] = 1;
        }
    std::vector<QPoint> found;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!near[static_cast<std::size_t>(y) * w + x] || SameRgb(at(x, y), key)) continue;
            bool mixed = false;
            for (int yy = std::max(0, y - reach); yy <= std::min(h - 1, y + reach) && !mixed; ++yy)
                for (int xx = std::max(0, x - reach); xx <= std::min(w - 1, x + reach) && !mixed; ++xx) {
                    const QRgb q = at(xx, yy);
                    mixed = !SameRgb(q, key) && !SameRgb(q, at(x, y)) && IsMixOf(at(x, y), q, key);
                }
            if (mixed) found.emplace_back(x, y);
        }
    return found;
}

}  // namespace qv::art
