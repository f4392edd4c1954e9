#pragma once
// Layout rectangles and colours as Qt takes them.
#include <QColor>
#include <QRect>

#include "core/layout/LayoutTypes.h"

namespace qv::skin {

inline QColor ToColor(layout::Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

inline QRect ToQRect(const layout::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace qv::skin
