#pragma once
// Text helpers for output: the model's wide strings as UTF-8.
#include <string>
#include <string_view>

namespace qvctl {

std::string Utf8(std::wstring_view text);

}  // namespace qvctl
