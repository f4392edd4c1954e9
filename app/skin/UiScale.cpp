#include "app/skin/UiScale.h"

#include <algorithm>
#include <cmath>

namespace qv::skin {

float ComputeUiScale(int screenHeight) {
    const float s = static_cast<float>(static_cast<double>(screenHeight) / 1080.0);
    return s < 1.0f ? 1.0f : s;
}

// Single-precision products, truncated, as the window sizes have always been computed.
int ScaleLength(int design, float s) { return static_cast<int>(static_cast<float>(design) * s); }

layout::Rect ScaleRect(const layout::Rect& r, float s) {
    return {ScaleLength(r.left, s), ScaleLength(r.top, s), ScaleLength(r.right, s), ScaleLength(r.bottom, s)};
}

layout::Rect DesignRegion(const layout::Rect& w, float s) {
    // Divided in double precision: in single precision 48 / 1.3333334f rounds up to 36.
    auto down = [s](int v) { return static_cast<int>(static_cast<double>(v) / static_cast<double>(s)); };
    const int x = down(w.left);
    const int y = down(w.top);
    return {x, y, x + down(w.right - w.left), y + down(w.bottom - w.top)};
}

layout::Rect PlaceInFrame(const layout::Rect& control, const layout::Rect& frame, float s) {
    const layout::Rect c = ScaleRect(control, s);
    if (frame.left < 0) return c;
    const double scale = static_cast<double>(s);
    // The edge is stroked along the frame rectangle inset by half a design pixel; the fill
    // inside it is untouched by its antialiasing where a pixel's centre lies a little inside.
    const double path = 0.5 * scale;
    const double halfEdge = layout::kFieldFrameEdge * scale / 2;
    const double radius = layout::kFieldFrameRadius * scale;
    const double reachOfFill = radius - halfEdge - 0.75;
    const double fillLeft = frame.left * scale + path + halfEdge;
    const double fillTop = frame.top * scale + path + halfEdge;
    const double fillRight = frame.right * scale - path - halfEdge;
    const double fillBottom = frame.bottom * scale - path - halfEdge;
    // Centres of the corner arcs.
    const double arcLeft = frame.left * scale + path + radius;
    const double arcRight = frame.right * scale - path - radius;
    const double arcTop = frame.top * scale + path + radius;
    const double arcBottom = frame.bottom * scale - path - radius;
    const int top = std::max(c.top, static_cast<int>(std::ceil(fillTop - 1e-9)));
    const int bottom = std::min(c.bottom, static_cast<int>(std::floor(fillBottom + 1e-9)));
    // The horizontal room the arcs leave on the control's first and last pixel rows.
    double shrink = 0;
    for (const double row : {top + 0.5, bottom - 0.5}) {
        const double into = std::max(arcTop - row, row - arcBottom);
        if (into <= 0) continue;
        const double half = into >= reachOfFill ? 0.0 : std::sqrt(reachOfFill * reachOfFill - into * into);
        shrink = std::max(shrink, radius - half);
    }
    const int left = std::max(c.left, static_cast<int>(std::ceil(std::max(fillLeft, arcLeft - radius + shrink - 0.5) - 1e-9)));
    const int right =
        std::min(c.right, static_cast<int>(std::floor(std::min(fillRight, arcRight + radius - shrink + 0.5) + 1e-9)));
    // A control never vanishes: a frame too small for it keeps the scaled rectangle.
    if (right <= left || bottom <= top) return c;
    return {left, top, right, bottom};
}

}  // namespace qv::skin
