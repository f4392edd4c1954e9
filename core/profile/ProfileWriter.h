#pragma once
// The profile's text written out in file order, in one pass: the same characters a
// MarkupDocument gets when the profile is built in it element by element, without the index
// and the in-place inserts, and without holding the whole text when it goes to a file.

#include <functional>
#include <string>
#include <string_view>

class ConfigDocument;

namespace qv {

// The whole text, as ProfileText returns it.
std::wstring ProfileWideText(const ConfigDocument& doc);
// The same text handed to sink in pieces of about chunkChars characters. Stops and returns
// false as soon as sink does.
bool WriteProfileWide(const ConfigDocument& doc, const std::function<bool(std::wstring_view text)>& sink,
                      std::size_t chunkChars = std::size_t{1} << 18);

// The text's UTF-8 bytes (the encoding its declaration names), handed to sink in pieces of
// about chunkBytes. Stops and returns false as soon as sink does.
bool WriteProfileUtf8(const ConfigDocument& doc, const std::function<bool(std::string_view bytes)>& sink,
                      std::size_t chunkBytes = std::size_t{1} << 20);

}  // namespace qv
