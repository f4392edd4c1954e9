#pragma once
// Text helpers for output: the model's wide strings as UTF-8.
#include <string>
#include <string_view>

#include "core/model/Utf8Text.h"

namespace qvctl {

inline std::string Utf8(std::wstring_view text) { return ToUtf8(text); }

}  // namespace qvctl
