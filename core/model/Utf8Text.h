#pragma once
// The model's wide strings as UTF-8, for files and terminals.
#include <string>
#include <string_view>

// Code points outside Unicode and lone surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// Help text filled into lines of at most `width` bytes, broken at spaces (a longer word gets
// a line of its own). For texts whose words come from tables, so they wrap as written ones do.
std::string WrappedText(std::string_view text, std::size_t width);
