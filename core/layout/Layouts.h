#pragma once
// Access to the item tables and to the artwork ids of every window.
#include <span>
#include <vector>

#include "core/layout/LayoutTypes.h"

namespace qv::layout {

const WindowLayout& LayoutOf(WindowId window);
std::span<const WindowLayout* const> AllLayouts();

// The rows of a window that apply to one model, in array order.
std::vector<ItemSpec> ItemsFor(WindowId window, int model);
// The rows of one key settings page (page 0 rows included) for one model.
std::vector<ItemSpec> ItemsForPage(WindowId window, int model, int page);

// Artwork ids of a window for a model; `page` selects the key settings page (1..7).
ArtIds ArtOf(WindowId window, int model, int page = 1);
inline constexpr int kScrollBarSkinId = 138;
inline constexpr int kScrollBarCells = 9;     // the skin is 9 cells wide and 3 high
inline constexpr int kScrollBarCellSize = kScrollBarThickness; // design side of one skin cell
inline constexpr int kKeySettingsPages = 7;

// The child controls of a window for a model; those of one page (page 0 rows included).
std::vector<ControlSpec> ControlsFor(WindowId window, int model);
std::vector<ControlSpec> ControlsForPage(WindowId window, int model, int page);
// The first control row with this id (any page), or null.
const ControlSpec* FindControl(WindowId window, int id);

// Every bitmap id the artwork library holds.
std::vector<int> AllArtIds();

// Key bar colours of the main window by action kind 2..8 (0 for kinds without a bar).
Rgb KindColour(int kind);

}  // namespace qv::layout
