#pragma once
// The item tables of the skinned windows as plain data: what each window shows, where, and
// with which captions, in the design coordinates of its artwork. No Qt here: the windows and
// the artwork generator read the same rows, so the pictures always match the items.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/language/Language.h"
#include "hwi/Models.h"

namespace qv::layout {

// Design-coordinate rectangle: left, top, right, bottom (right and bottom exclusive).
struct Rect {
    int left = -1, top = -1, right = -1, bottom = -1;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Colours are 0xRRGGBB (not the platform's byte-swapped form).
using Rgb = std::uint32_t;
inline constexpr Rgb kCaptionColour = 0xC8C8C8;

// Which models a row applies to, by what they have (hwi::ModelFeature bits): every feature of
// `with` and none of `without`. A model's windows follow from its features in the model table.
struct ModelFilter {
    unsigned with = 0;
    unsigned without = 0;
    constexpr bool accepts(int model) const {
        const unsigned features = hwi::ModelByValue(model).features;
        return (features & with) == with && (features & without) == 0;
    }
};
inline constexpr ModelFilter kEveryModel{};
inline constexpr ModelFilter kWithBacklight{hwi::kModelBacklight, 0};
inline constexpr ModelFilter kWithoutBacklight{0, hwi::kModelBacklight};
inline constexpr ModelFilter kWithWireless{hwi::kModelWireless, 0};

// What an item is; the artwork generator draws each kind in its own shape.
enum class ItemKind : std::uint8_t {
    Button,      // command button (icon or caption painted into the artwork)
    IconButton,  // small title-bar button (help, hide, exit, close)
    LayerButton, // Fn layer selector
    Key,         // keycap carrying a key (keyIndex)
    Label,       // text drawn at run time (textOnly)
    Tab,         // page tab
    Choice,      // choice tile carrying an action code
    Radio,       // radio-like option
    Check,       // check box
    Swatch,      // colour swatch
    Panel,       // decorative or text-box frame, never hit
};

// Draw-text flags with the platform's values, so tables read like the window descriptions.
enum TextFormat : unsigned {
    kTextLeft = 0x0,
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextSingleLine = 0x20,
};

enum ItemFlag : unsigned {
    kTextOnly = 1u << 0,    // label: stays in design coordinates, drawn as text, never hit
    kScaledText = 1u << 1,  // interactive item whose caption is drawn as text as well
    kHidden = 1u << 2,      // starts invisible
    kCheckedAtStart = 1u << 3,
};

struct ItemSpec {
    int id = -1;
    ItemKind kind = ItemKind::Button;
    Rect rect = {};
    std::string_view zh = {};  // caption in Chinese (UTF-8)
    std::string_view en = {};  // caption in English
    unsigned flags = 0;
    ModelFilter models = kEveryModel;
    int keyIndex = -1;
    int actionCode = -1;
    Rgb textColour = kCaptionColour;
    Rgb checkedTextColour = kCaptionColour;
    unsigned textFormat = kTextCenter;
    int fontIndex = 13;
    std::string_view tipZh = {};
    std::string_view tipEn = {};
    int page = 0;  // key settings window: 1..7 for items of one page, 0 on every page
    // Artwork-only legend painted into the keycap or button when it differs from the caption.
    std::string_view legend = {};

    constexpr bool textOnly() const { return (flags & kTextOnly) != 0; }
    constexpr bool appliesTo(int model) const { return models.accepts(model); }
};

enum class WindowId : std::uint8_t {
    Main,
    VirtualKeyboard,
    KeySettings,
    Firmware,
    Progress,
    Backlight,
    MultiKey,
};

// The three whole-window images of a window (or of one key settings page) for one model.
struct ArtIds {
    int normal = 0;
    int hover = 0;
    int checked = 0;  // 0 when the window has no checked image
};

// A child control laid over the artwork: an edit, a text box, a scroll bar, or a bar the
// window paints (progress). One row per page on which the control shows; a control with no
// row for the page showing is hidden and disabled.
enum class ControlKind : std::uint8_t {
    NumberEdit,  // one line, digits only, scrolls horizontally
    TextEdit,    // one line, centred text (in-place row editor)
    TextBox,     // read-only, several lines, no caret
    VScrollBar,  // skinned vertical scroll bar
    Bar,         // no widget: a bar the window paints from its checked image (progress)
};

enum ControlFlag : unsigned {
    kControlDisabled = 1u << 0,  // shown but not enabled
    kControlOnDemand = 1u << 1,  // placed with its page but shown only when the window asks
};

// The skinned scroll bars are one cell of their skin thick (design pixels).
inline constexpr int kScrollBarThickness = 17;

// A field frame as the artwork draws it: a rounded edge of this width and corner radius
// (design pixels) around the frame rectangle of a ControlSpec.
inline constexpr int kFieldFrameEdge = 1;
inline constexpr int kFieldFrameRadius = 8;

struct ControlSpec {
    int id = -1;
    ControlKind kind = ControlKind::TextBox;
    int page = 0;            // key settings page 1..7; 0: a window without pages
    Rect rect = {};          // position and size in Chinese, design coordinates
    Rect rectEn = {};        // position in English when it differs; left -1: same as rect
    int fontHeight = 13;     // character height in design pixels
    Rect frame = {};         // the field frame the artwork draws around it; left -1: none
    unsigned flags = 0;
    ModelFilter models = kEveryModel;

    constexpr const Rect& rectFor(Language language) const {
        return *Bilingual<const Rect*>{&rect, rectEn.left >= 0 ? &rectEn : &rect}.in(language);
    }
    constexpr bool appliesTo(int model) const { return models.accepts(model); }
    constexpr bool hasFrame() const { return frame.left >= 0; }
};

struct WindowLayout {
    WindowId window;
    std::string_view name;   // for messages and file names
    int arraySize;           // number of SkinItem records the window keeps
    int designWidth;         // size of the normal image
    int designHeight;
    Rgb keyColour;           // pixels of this colour are outside the window
    std::span<const ItemSpec> items;  // every row, all models; filter with appliesTo()
    std::span<const ControlSpec> controls = {};  // child controls, one row per page shown
};

}  // namespace qv::layout
