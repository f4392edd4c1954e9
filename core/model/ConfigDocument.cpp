// Construction and reset of the configuration document.
#include "core/model/ConfigDocument.h"

#include "core/model/DefaultKeymap.h"

namespace {

constexpr int kMacroViewRows = 9;
constexpr int kComboViewRows = 6;
constexpr int kEmulationViewRows = 9;

// Clear keeps SizeOfView. The row count is set here because a newly constructed document's
// libraries still have SizeOfView 0.
void ResetLibrary(ActionList& library, int rows) {
    library.Clear();
    library.SizeOfView = rows;
}

}  // namespace

// Only the counters are set here. Slots, colours and library view sizes keep their zero defaults
// until ResetToDefaults runs.
ConfigDocument::ConfigDocument() { ResetPressCounts(); }

void ConfigDocument::ResetPressCounts() {
    PressCounts.fill(kUnreadPressCount);
    MostPressedKey = -1;
    LeastPressedKey = -1;
}

void ConfigDocument::ResetToDefaults() {
    ResetLibrary(MacroLibrary, kMacroViewRows);
    ResetLibrary(ComboLibrary, kComboViewRows);
    ResetLibrary(EmulationLibrary, kEmulationViewRows);
    LightColours.fill(RgbColour{0, 0, 0});

    // The key map depends on DeviceModel, so DeviceModel must be set before this call. KeyIndex 0
    // is filled too, though it is never shown.
    const KeymapTable& keymap = DefaultKeymap(DeviceModel);
    for (int key = 0; key < kKeyIndexCount; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            const int hw = keymap[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)];
            AssignedHw[slot] = hw;
            KeyActions[slot].Clear();  // keeps SizeOfView
            Categories[slot] = static_cast<int>(CategoryOfHw(hw));
        }
    }
}

std::unique_ptr<ConfigDocument> NewDefaultDocument(int model) {
    auto doc = std::make_unique<ConfigDocument>();
    // DeviceModel is set before ResetToDefaults because that call picks the default key map by
    // model.
    doc->DeviceModel = model;
    BuildKeyTables(*doc);
    doc->ResetToDefaults();
    return doc;
}
