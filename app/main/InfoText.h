#pragma once
// The main window's info text: the program title, the most and least pressed keys, and for
// the key under the pointer its press count and its assignment in each Fn layer.
#include <string>
#include <string_view>

#include "core/keymeaning/KeyMeaning.h"
#include "core/language/Language.h"

class ConfigDocument;

namespace qv::mainwin {

// The info text's wording of a key's assignment, shared with the printed keymap.
using meaning::AssignmentSummary;
using meaning::ShortenMacroStep;

// The title block for a model and language; `highest` and `lowest` are the key names with a
// trailing space, or five spaces when unknown.
std::wstring InfoBaseText(int model, Language language, const std::wstring& highest, const std::wstring& lowest);

// What follows the base text while the pointer rests on a key: its count (nothing when
// unread) and one line per layer with the kind's caption and the summary.
std::wstring HoveredKeyText(const ConfigDocument& doc, int keyIndex);

// What a key does on one layer as the info text says it: the kind's caption and the summary
// ("Macro Copy & paste"), or the kind's caption alone when there is nothing to sum up.
std::wstring KeyOnLayerText(const ConfigDocument& doc, int keyIndex, int layer);

// The "%s " form of a key caption, or five spaces.
std::wstring PressedKeyName(const std::wstring* caption);

}  // namespace qv::mainwin
