#pragma once
// The 66 keys of the backlight windows (settings and multi-key selection share them).
#include <vector>

#include "core/layout/LayoutTypes.h"

namespace qv::layout {

std::vector<ItemSpec> BacklightKeyItems();

}  // namespace qv::layout
