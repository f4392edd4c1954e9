#pragma once
// The model's wide strings as UTF-8, for files and terminals.
#include <string>
#include <string_view>

// Code points outside Unicode and lone surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view text);
