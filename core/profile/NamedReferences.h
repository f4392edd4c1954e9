#pragma once
#include <string_view>

namespace qv {

// Code point of an HTML 4 named character reference (name without '&' and ';'), the name
// compared with A..Z lowered; 0 when the name is not one.
char32_t LookupNamedReference(std::string_view name);

}  // namespace qv
