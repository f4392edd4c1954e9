#pragma once
// The main window's info text: the program title, the most and least pressed keys, and for
// the key under the pointer its press count and its assignment in each Fn layer.
#include <string>
#include <string_view>

class ConfigDocument;

namespace qv::mainwin {

// A macro step as the summary shows it: "<50 ms>" gives "50", "A Down" and "A UP" give "A".
std::wstring ShortenMacroStep(std::wstring_view text);

// What a key does on one layer, in a line: the key's name for single-code kinds, the steps
// joined with " | " for combos and emulations, shortened steps joined with "," for macros
// (cut after 120 characters with " ... ..."), empty for a key without assignment.
std::wstring AssignmentSummary(const ConfigDocument& doc, int keyIndex, int layer);

// The title block for a model and language; `highest` and `lowest` are the key names with a
// trailing space, or five spaces when unknown.
std::wstring InfoBaseText(int model, std::string_view language, const std::wstring& highest,
                          const std::wstring& lowest);

// What follows the base text while the pointer rests on a key: its count (nothing when
// unread) and one line per layer with the kind's caption and the summary.
std::wstring HoveredKeyText(const ConfigDocument& doc, int keyIndex);

// The "%s " form of a key caption, or five spaces.
std::wstring PressedKeyName(const std::wstring* caption);

}  // namespace qv::mainwin
