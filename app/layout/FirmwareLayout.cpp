// Items of the firmware window.
#include <span>

#include "app/layout/WindowTables.h"

namespace qv::layout {

const WindowLayout& FirmwareLayout() {
    static const WindowLayout layout{WindowId::Firmware, "firmware", 107, 370, 250, 0xFF0000, std::span<const ItemSpec>{}};
    return layout;
}

}  // namespace qv::layout
