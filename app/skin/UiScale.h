#pragma once
// Scaling between design coordinates (pixels of a window's artwork) and window coordinates.
#include "core/layout/LayoutTypes.h"

namespace qv::skin {

// Screen height / 1080, never below 1: windows grow on tall screens and never shrink.
float ComputeUiScale(int screenHeight);

// Each coordinate times s, truncated toward zero.
layout::Rect ScaleRect(const layout::Rect& design, float s);
int ScaleLength(int design, float s);

// The design-image region behind a window rectangle: x = trunc(left/s), y = trunc(top/s),
// width trunc((right-left)/s), height trunc((bottom-top)/s).
layout::Rect DesignRegion(const layout::Rect& window, float s);

// A control's window rectangle at scale s, kept inside the field frame the artwork draws
// around it: within the frame's edge and clear of its rounded corners, which grow with the
// scale. Without a frame (left -1) the control is simply scaled.
layout::Rect PlaceInFrame(const layout::Rect& control, const layout::Rect& frame, float s);

}  // namespace qv::skin
