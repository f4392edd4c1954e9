// Items of the key_settings window.
#include <span>

#include "app/layout/WindowTables.h"

namespace qv::layout {

const WindowLayout& KeySettingsLayout() {
    static const WindowLayout layout{WindowId::KeySettings, "key_settings", 214, 600, 380, 0xFF0000, std::span<const ItemSpec>{}};
    return layout;
}

}  // namespace qv::layout
