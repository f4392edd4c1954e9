#pragma once
// The key map a keyboard of each model comes with: per KeyIndex 0..66 the HWCode of
// layers NoneFN, RightFN and LeftFN. ResetToDefaults puts these into the document.
#include <array>

using KeymapRow = std::array<int, 3>;
using KeymapTable = std::array<KeymapRow, 67>;

// The table of a model value (1, 2, 3); 0 and unknown values get model 1's.
const KeymapTable& DefaultKeymap(int deviceModel);
