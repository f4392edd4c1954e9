// Items of the backlight window.
#include <span>

#include "app/layout/WindowTables.h"

namespace qv::layout {

const WindowLayout& BacklightLayout() {
    static const WindowLayout layout{WindowId::Backlight, "backlight", 82, 870, 480, 0x0103FF, std::span<const ItemSpec>{}};
    return layout;
}

}  // namespace qv::layout
