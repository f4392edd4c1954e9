#pragma once
// The markup text as the document holds it, and its character classes, shared by the parser
// and the editing code.
//
// The text is UTF-8 extended so that every wchar_t value has a form and comes back unchanged
// (lone surrogates as three bytes, values past U+10FFFF in the old five- and six-byte forms,
// values whose top bit is set as 0xFE and six continuation bytes). Every byte below 0x80 is
// the character of that number, and the bytes of longer forms are all 0x80 and up, so markup
// is found byte by byte and a byte offset converts to a character offset by counting the
// bytes that start a character.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::markup {

// The lead byte of the wchar_t values whose top bit is set (negative, as wchar_t is signed).
inline constexpr unsigned char kNegativeLead = 0xFE;

inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// A '<' followed by one of these opens a start tag; every character from '{' up counts, which
// is every character beyond ASCII but the negative ones.
inline bool IsNameStart(char c) {
    const unsigned char b = Byte(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == ':' || (b >= '{' && b != kNegativeLead);
}

// A tag name ends at the first of these.
inline bool EndsName(char c) {
    switch (c) {
        case '\t': case '\n': case '\r': case ' ': case '!': case '"': case '\'': case '/':
        case ';': case '<': case '=': case '>': case '?': case '\\':
            return true;
        default:
            return false;
    }
}

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An attribute name ends at white space, '=', '/' or a quote. Every byte from '0' up but '='
// continues one, so the common case is one comparison.
inline bool EndsAttributeName(char c) {
    if (Byte(c) >= '0') return c == '=';
    return IsSpace(c) || c == '/' || c == '"' || c == '\'';
}

// Whether two names are the same. Names are short: a word or two compared at once (the first
// and the last eight or four bytes, which overlap) beats a library call.
inline bool SameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const auto same = [&](std::size_t at, auto word) {
        decltype(word) x, y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        return x == y;
    };
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8) {
            if (!same(at, std::uint64_t{})) return false;
        }
        return same(n - 8, std::uint64_t{});
    }
    if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Searches sixteen bytes at a time use the compiler's vectors, so any target has them.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline constexpr Bytes16 Splat16(unsigned char c) { return Bytes16{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c}; }

// The position of the first byte of hits that is all ones (each is all ones or zero), 16 when
// there is none.
[[gnu::always_inline]] inline std::size_t FirstHit(Bytes16 hits) {
#if defined(__SSE2__)
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(std::bit_cast<__m128i>(hits)));
    return mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    return halves[1] != 0 ? 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8 : 16;
#endif
}

// The first byte in [from, limit) that is one of Cs, limit (at most text.size()) when there
// is none.
template <char... Cs>
[[gnu::always_inline]] inline std::size_t FindFirstOf(std::string_view text, std::size_t from, std::size_t limit = std::string_view::npos) {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (limit > n) limit = n;
    while (from < limit && n - from >= 16) {
        Bytes16 v;
        std::memcpy(&v, p + from, sizeof v);
        const std::size_t hit = FirstHit(std::bit_cast<Bytes16>(((v == Splat16(Byte(Cs))) | ...)));
        from += hit;
        if (hit < 16) return from < limit ? from : limit;
    }
    while (from < limit && ((p[from] != Cs) && ...)) ++from;
    return from < limit ? from : limit;
}

// The first quote like q ('"' or '\'') in [from, limit), limit when there is none. Quoted
// values are mostly a few bytes long: those are looked at one by one first.
[[gnu::always_inline]] inline std::size_t FindQuote(std::string_view text, char q, std::size_t from, std::size_t limit = std::string_view::npos) {
    if (limit > text.size()) limit = text.size();
    for (const std::size_t near = from + 4; from < limit && from < near; ++from) {
        if (text[from] == q) return from;
    }
    return q == '"' ? FindFirstOf<'"'>(text, from, limit) : FindFirstOf<'\''>(text, from, limit);
}

// The first byte in [from, limit) that ends an attribute name or is a '>' (which, outside
// quotes, ends the tag), limit when there is none. Bytes below '0', '=' and '>' are
// candidates, found sixteen at a time and then checked.
[[gnu::always_inline]] inline std::size_t AttributeNameEnd(std::string_view text, std::size_t from, std::size_t limit) {
    const char* p = text.data();
    if (limit > text.size()) limit = text.size();
    while (from < limit) {
        if (text.size() - from < 16) {
            while (from < limit && !EndsAttributeName(p[from]) && p[from] != '>') ++from;
            return from;
        }
        Bytes16 v;
        std::memcpy(&v, p + from, sizeof v);
        const std::size_t hit =
            FirstHit(std::bit_cast<Bytes16>((v < Splat16('0')) | (v == Splat16('=')) | (v == Splat16('>'))));
        from += hit;
        if (hit < 16 && (from >= limit || EndsAttributeName(p[from]) || p[from] == '>')) break;
        if (hit < 16) ++from;
    }
    return from < limit ? from : limit;
}

// The tag name starting at from, running at most to limit.
inline std::string_view TagNameAt(std::string_view text, std::size_t from, std::size_t limit) {
    std::size_t end = from;
    while (end < limit && end < text.size() && !EndsName(text[end])) ++end;
    return from <= end && from <= text.size() ? text.substr(from, end - from) : std::string_view{};
}

// Wide text to the document's form, appended to out, and back. Any bytes decode: one that
// starts no complete form is the character of its number.
void AppendText(std::wstring_view wide, std::string& out);
std::string ToText(std::wstring_view wide);
void AppendWide(std::string_view text, std::wstring& out);
std::wstring ToWide(std::string_view text);

// The characters in text (its bytes that are not continuation bytes).
std::size_t CharacterCount(std::string_view text);

}  // namespace qv::markup
