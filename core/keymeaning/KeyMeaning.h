#pragma once
// What a key does on one layer, in words: the one wording the main window's info text and
// the printed keymap share. No Qt.
#include <string>
#include <string_view>

#include "core/language/Language.h"

class ConfigDocument;

namespace qv::meaning {

// A macro step as the summaries show it: "<50 ms>" gives "50", "A Down" and "A UP" give "A".
std::wstring ShortenMacroStep(std::wstring_view text);

// The info text's line for a key on a layer: the key's name for single-code kinds, the steps
// joined with " | " for combos and emulations, shortened steps joined with "," for macros
// (cut after 120 characters with " ... ..."), empty for a key without assignment or outside
// the keys and layers.
std::wstring AssignmentSummary(const ConfigDocument& doc, int keyIndex, int layer);

// The same for a printed sheet, where a cell holds a few words: a combo's keys joined with
// " + ", a macro by its library name or "Macro (N steps)" ("宏（N 步）"), everything else
// as AssignmentSummary says it.
std::wstring KeyMeaning(const ConfigDocument& doc, int keyIndex, int layer, Language language);

}  // namespace qv::meaning
