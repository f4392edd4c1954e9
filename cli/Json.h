#pragma once
// The little JSON qvctl prints: strings escaped as RFC 8259 asks, from UTF-8 text.
#include <string>
#include <string_view>

namespace qvctl {

// "text" with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace qvctl
