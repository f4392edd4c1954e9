// Items of the multi_key window.
#include <span>

#include "app/layout/WindowTables.h"

namespace qv::layout {

const WindowLayout& MultiKeyLayout() {
    static const WindowLayout layout{WindowId::MultiKey, "multi_key", 70, 870, 480, 0x0103FF, std::span<const ItemSpec>{}};
    return layout;
}

}  // namespace qv::layout
