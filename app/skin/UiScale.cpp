#include "app/skin/UiScale.h"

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

}  // namespace qv::skin
