#pragma once
// What a printed keymap shows, as plain data: for each chosen layer the model's keys at their
// places in the layout tables with what each does there, the kinds with their colours, and
// the sheet's captions in the chosen language. No Qt: the drawing only places this.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout/LayoutTypes.h"

class ConfigDocument;

namespace qv::keymap {

// Layers a sheet can show, in the order it shows them.
enum LayerBit : unsigned {
    kNoneFnBit = 1u << 0,
    kLeftFnBit = 1u << 1,
    kRightFnBit = 1u << 2,
    kAllLayers = kNoneFnBit | kLeftFnBit | kRightFnBit,
};
// "all", "NoneFN", "LeftFN" or "RightFN"; nothing for any other word.
std::optional<unsigned> ParseLayers(std::string_view word);

struct KeymapRequest {
    Language language = Language::English;
    unsigned layers = kAllLayers;
    std::string source;  // the profile's file name, or empty for what the keyboard holds
    std::string date;    // as printed, e.g. "2026-03-14"
    bool colours = false;  // a page of the backlight colours too (models with per-key light)
};

struct KeyCell {
    int keyIndex = 0;
    layout::Rect rect;    // design coordinates of the main window's keyboard
    std::string legend;   // the keycap's own legend (UTF-8)
    std::string meaning;  // what it does on this layer (UTF-8), empty when unset
    int kind = 0;         // ActionCategory
};

struct LayerSheet {
    int layer = 0;       // NoneFN, LeftFN or RightFN
    std::string name;    // as the main window's layer label says it
    std::vector<KeyCell> keys;
};

// A key on the page of backlight colours: its place, keycap legend and colour.
struct ColourKey {
    int keyIndex = 0;
    layout::Rect rect;
    std::string legend;
    layout::Rgb colour = 0;
};

struct ColourSheet {
    std::string name;  // the page's heading, "Backlight colours"
    std::vector<ColourKey> keys;
};

struct KindEntry {
    int kind = 0;
    std::string name;
    layout::Rgb colour = 0;
};

struct KeymapContent {
    std::string title;        // the model's name
    std::string sourceLine;   // "Profile: x.pro" or what the keyboard holds
    std::string dateLine;     // "Date: ..."
    std::string kindsCaption; // heading of the legend
    std::string notesCaption; // heading of the notes of a layer
    std::string continued;    // follows a layer's name on a page of its notes only
    layout::Rect keyboard;    // bounding box of every key
    std::vector<KindEntry> kinds;  // the kinds with a colour bar
    std::vector<LayerSheet> layers;
    std::optional<ColourSheet> colours;  // when asked for and the model has per-key light
};

// Whether a model's keyboard has per-key colours to print.
bool HasColourPage(int deviceModel);

KeymapContent BuildKeymapContent(const ConfigDocument& doc, const KeymapRequest& request);

}  // namespace qv::keymap
