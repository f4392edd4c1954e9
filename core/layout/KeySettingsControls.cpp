// Child controls of the key settings window, one row per page on which each shows. The list
// scroll bars carry the frame of their whole list, so the artwork frames rows and bar as one.
#include <vector>

#include "core/layout/ItemIds.h"
#include "core/layout/KeySettingsPages.h"

namespace qv::layout {

namespace {
using C = ControlKind;
using namespace ks_ids;
// Edits are 36 x 18; the skinned bars are one skin cell thick.
constexpr int kBar = kScrollBarThickness;
}  // namespace

std::vector<ControlSpec> KeySettingsControls() {
    return {
        // Page 1: the chosen combination and the combo list's bar.
        {.id = kComboText, .kind = C::TextBox, .page = 1, .rect = {380, 138, 521, 190}, .fontHeight = 11,
         .frame = {377, 134, 525, 192}},
        {.id = kListScrollBar, .kind = C::VScrollBar, .page = 1, .rect = {358, 137, 358 + kBar, 233},
         .frame = {210, 134, 376, 234}},
        // Page 2: repeat count and fixed interval (English captions are longer, the edits sit
        // further right; one frame holds both places and starts where "Times Play" ends),
        // the row editor over the item list, both list bars.
        {.id = kValueEdit, .kind = C::NumberEdit, .page = 2, .rect = {472, 112, 508, 130},
         .rectEn = {485, 112, 521, 130}, .frame = {470, 110, 522, 132}},
        {.id = kIntervalEdit, .kind = C::NumberEdit, .page = 2, .rect = {472, 176, 508, 194},
         .rectEn = {480, 176, 516, 194}, .frame = {470, 174, 518, 195}, .flags = kControlDisabled},
        {.id = kRowEditor, .kind = C::TextEdit, .page = 2, .rect = {213, 114, 355, 127},
         .flags = kControlOnDemand},
        {.id = kListScrollBar, .kind = C::VScrollBar, .page = 2, .rect = {181, 115, 181 + kBar, 241},
         .frame = {33, 111, 200, 244}},
        {.id = kContentScrollBar, .kind = C::VScrollBar, .page = 2, .rect = {357, 115, 357 + kBar, 241},
         .frame = {209, 111, 376, 244}},
        // Page 3: the interval stays left of its unit in both languages.
        {.id = kValueEdit, .kind = C::NumberEdit, .page = 3, .rect = {470, 112, 506, 130},
         .frame = {468, 110, 508, 132}},
        {.id = kRowEditor, .kind = C::TextEdit, .page = 3, .rect = {213, 114, 355, 127},
         .flags = kControlOnDemand},
        {.id = kListScrollBar, .kind = C::VScrollBar, .page = 3, .rect = {181, 115, 181 + kBar, 241},
         .frame = {33, 111, 200, 244}},
        {.id = kContentScrollBar, .kind = C::VScrollBar, .page = 3, .rect = {357, 115, 357 + kBar, 241},
         .frame = {209, 111, 376, 244}},
    };
}

}  // namespace qv::layout
