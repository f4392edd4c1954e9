#pragma once
// The key settings window's items come in groups: those of every page, and those of each
// page (ids 1xx on page 1, 2xx on page 2, ...). Each group is built in its own file.
#include <vector>

#include "core/layout/LayoutTypes.h"

namespace qv::layout {

std::vector<ItemSpec> KeySettingsCommonItems();
std::vector<ItemSpec> KeySettingsSingleComboPage();  // page 1
std::vector<ItemSpec> KeySettingsLaterPages();        // pages 2 to 7
std::vector<ControlSpec> KeySettingsControls();

}  // namespace qv::layout
