// The tables of every window and the artwork ids that go with them.
#include "core/layout/Layouts.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/layout/WindowTables.h"

namespace qv::layout {

// Holds one entry per WindowId. LayoutOf searches this array, and AllArtIds walks it in this
// order.
std::span<const WindowLayout* const> AllLayouts() {
    static const std::array<const WindowLayout*, 7> all{
        &MainWindowLayout(), &VirtualKeyboardLayout(), &KeySettingsLayout(), &FirmwareLayout(),
        &ProgressLayout(), &BacklightLayout(), &MultiKeyLayout(),
    };
    return all;
}

// Searches the array linearly. A window missing from AllLayouts falls back to the main window's
// layout rather than failing.
const WindowLayout& LayoutOf(WindowId window) {
    for (const WindowLayout* l : AllLayouts())
        if (l->window == window) return *l;
    return MainWindowLayout();
}

// Returns copies in table order. A pair of rows that share an id but have different model filters
// (the main window's M1/M23 pairs) yields only the row that matches the model.
std::vector<ItemSpec> ItemsFor(WindowId window, int model) {
    std::vector<ItemSpec> out;
    for (const ItemSpec& item : LayoutOf(window).items)
        if (item.appliesTo(model)) out.push_back(item);
    return out;
}

// Rows of windows without pages all keep the default page 0, so for those windows every page
// number returns every row that matches the model.
std::vector<ItemSpec> ItemsForPage(WindowId window, int model, int page) {
    std::vector<ItemSpec> out;
    for (const ItemSpec& item : LayoutOf(window).items)
        if (item.appliesTo(model) && (item.page == 0 || item.page == page)) out.push_back(item);
    return out;
}

std::vector<ControlSpec> ControlsFor(WindowId window, int model) {
    std::vector<ControlSpec> out;
    for (const ControlSpec& c : LayoutOf(window).controls)
        if (c.appliesTo(model)) out.push_back(c);
    return out;
}

std::vector<ControlSpec> ControlsForPage(WindowId window, int model, int page) {
    std::vector<ControlSpec> out;
    for (const ControlSpec& c : LayoutOf(window).controls)
        if (c.appliesTo(model) && (c.page == 0 || c.page == page)) out.push_back(c);
    return out;
}

// Ignores the model and the page. The pointer points into a static table, so it stays valid for
// the rest of the program.
const ControlSpec* FindControl(WindowId window, int id) {
    for (const ControlSpec& c : LayoutOf(window).controls)
        if (c.id == id) return &c;
    return nullptr;
}

ArtIds ArtOf(WindowId window, int model, int page) {
    const hwi::ModelInfo& info = hwi::ModelByValue(model);
    switch (window) {
    case WindowId::Main: return {info.mainArt.normal, info.mainArt.hover, info.mainArt.checked};
    case WindowId::KeySettings: {
        // The page is clamped to 1..7, and the ids come in groups of three: page 1 gives 107, 108
        // and 109, and page 7 gives 125, 126 and 127.
        const int p = std::clamp(page, 1, kKeySettingsPages);
        ArtIds ids{104 + 3 * p, 105 + 3 * p, 106 + 3 * p};
        // The sixth page's normal image differs by model; hover and checked are shared.
        if (p == 6) ids.normal = info.functionPageArt;
        return ids;
    }
    case WindowId::Firmware: return {128, 129, 130};
    // The backlight window has no checked image, so its checked id is 0.
    case WindowId::Backlight: return {131, 132, 0};
    case WindowId::Progress: return {139, 140, 141};
    // For the multi-key window the hover and checked images are the same bitmap.
    case WindowId::MultiKey: return {142, 143, 143};
    case WindowId::VirtualKeyboard: return {154, 155, 153};
    }
    // Reached only by a WindowId value outside the cases above; it returns all zeros.
    return {};
}

// The set removes duplicate ids and keeps them sorted, and it always holds the scroll bar skin.
// Each window is asked for each model, and the key settings window for each of its 7 pages. Ids of
// 0, such as the backlight's checked image, are skipped.
std::vector<int> AllArtIds() {
    std::set<int> ids{kScrollBarSkinId};
    for (const WindowLayout* l : AllLayouts())
        for (const hwi::ModelInfo& model : hwi::kModels) {
            const int pages = l->window == WindowId::KeySettings ? kKeySettingsPages : 1;
            for (int page = 1; page <= pages; ++page) {
                const ArtIds a = ArtOf(l->window, model.value, page);
                for (int id : {a.normal, a.hover, a.checked})
                    if (id > 0) ids.insert(id);
            }
        }
    return {ids.begin(), ids.end()};
}

Rgb KindColour(int kind) {
    // Combination yellow, macro green, emulation olive, multimedia magenta, mouse blue,
    // function cyan, power red.
    static constexpr std::array<Rgb, 9> colours{0, 0, 0xFFFF00, 0x00FF00, 0x808000, 0xFF00FF, 0x0A0AFF, 0x00FFFF, 0xFF0000};
    // Kinds 0 and 1 and any kind outside 2..8 return 0. The bounds check keeps the index inside
    // the nine-entry array.
    return (kind >= 2 && kind <= 8) ? colours[static_cast<std::size_t>(kind)] : 0;
}

}  // namespace qv::layout
