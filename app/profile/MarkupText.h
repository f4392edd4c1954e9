#pragma once
// Character classes of the markup text, shared by the parser and the editing code.

#include <cstddef>
#include <string_view>

namespace qv::markup {

// A '<' followed by one of these opens a start tag; everything from '{' up counts.
inline bool IsNameStart(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= L'{';
}

// A tag name ends at the first of these.
inline bool EndsName(wchar_t c) {
    switch (c) {
        case L'\t': case L'\n': case L'\r': case L' ': case L'!': case L'"': case L'\'': case L'/':
        case L';': case L'<': case L'=': case L'>': case L'?': case L'\\':
            return true;
        default:
            return false;
    }
}

inline bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// An attribute name ends at white space, '=', '/' or a quote. Every character from '0' up but
// '=' continues one, so the common case is one comparison.
inline bool EndsAttributeName(wchar_t c) {
    if (c >= L'0') return c == L'=';
    return IsSpace(c) || c == L'/' || c == L'"' || c == L'\'';
}

// Whether two names are the same. Names are short: a plain loop beats a library call.
inline bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The tag name starting at from, running at most to limit.
inline std::wstring_view TagNameAt(std::wstring_view text, std::size_t from, std::size_t limit) {
    std::size_t end = from;
    while (end < limit && end < text.size() && !EndsName(text[end])) ++end;
    return from <= end && from <= text.size() ? text.substr(from, end - from) : std::wstring_view{};
}

}  // namespace qv::markup
