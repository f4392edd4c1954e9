// Attribute value encoding and decoding: the five XML entities on writing; on reading also the
// HTML 4 named references and numeric references. An '&' that starts no reference stays literal.

#include "core/profile/MarkupDocument.h"
#include "core/profile/MarkupText.h"
#include "core/profile/NamedReferences.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::size_t kMaxReferenceName = 9;

void AppendCodePoint(std::wstring& out, char32_t code) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (code > 0xFFFF) {
            code -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
            return;
        }
    }
    out.push_back(static_cast<wchar_t>(code));
}

// The references are ASCII: in wide text and in UTF-8 alike, every character or byte of one is
// compared as its number.
template <class Char>
int DigitValue(Char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A numeric reference at raw[at] ("&#...;"): its code point and length, or 0.
template <class Char>
char32_t NumericReference(std::basic_string_view<Char> raw, std::size_t at, std::size_t& length) {
    std::size_t i = at + 2;
    const bool hex = i < raw.size() && (raw[i] == 'x' || raw[i] == 'X');
    if (hex) ++i;
    const std::size_t digitsStart = i;
    char32_t code = 0;
    bool tooLarge = false;
    for (int digit = 0; i < raw.size() && (digit = DigitValue(raw[i], hex)) >= 0; ++i) {
        code = code * (hex ? 16u : 10u) + static_cast<char32_t>(digit);
        if (code > 0x10FFFF) {
            tooLarge = true;
            code = 0x110000;  // keeps the loop from overflowing
        }
    }
    if (i == digitsStart || i >= raw.size() || raw[i] != ';' || tooLarge) return 0;
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    length = i + 1 - at;
    return code;
}

// A named reference at raw[at] ("&name;"), its name compared with A..Z lowered.
template <class Char>
char32_t NamedReference(std::basic_string_view<Char> raw, std::size_t at, std::size_t& length) {
    char letters[kMaxReferenceName];
    std::size_t size = 0;
    std::size_t i = at + 1;
    for (; i < raw.size() && raw[i] != ';'; ++i) {
        const Char c = raw[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum || size >= kMaxReferenceName) return 0;
        letters[size++] = static_cast<char>(c);
    }
    const std::string_view name(letters, size);
    if (name.empty() || i >= raw.size()) return 0;
    // The entities the writer makes, before the search of the whole table.
    char32_t code = name == "lt" ? U'<' : name == "gt" ? U'>' : name == "amp" ? U'&' : name == "quot" ? U'"' : name == "apos" ? U'\'' : 0;
    if (code == 0) code = LookupNamedReference(name);
    if (code != 0) length = i + 1 - at;
    return code;
}

void AppendPlain(std::wstring& out, std::wstring_view text) { out.append(text); }
void AppendPlain(std::wstring& out, std::string_view text) { markup::AppendWide(text, out); }

// out becomes raw with its references replaced, where out already holds the first `done`
// characters of raw, which hold no '&'.
template <class Char>
void DecodeReferences(std::basic_string_view<Char> raw, std::wstring& out, std::size_t done = 0) {
    // Values are short: plain loops find the next '&' faster than a library call.
    const auto nextAmpersand = [raw](std::size_t from) {
        while (from < raw.size() && raw[from] != '&') ++from;
        return from;
    };
    const std::size_t amp = nextAmpersand(done);
    out.resize(done);
    AppendPlain(out, raw.substr(done, amp - done));
    for (std::size_t i = amp; i < raw.size();) {
        if (raw[i] != '&') {
            // Up to the next '&' in one piece.
            const std::size_t next = nextAmpersand(i);
            AppendPlain(out, raw.substr(i, next - i));
            i = next;
            continue;
        }
        std::size_t length = 0;
        const char32_t code = (i + 1 < raw.size() && raw[i + 1] == '#') ? NumericReference(raw, i, length)
                                                                        : NamedReference(raw, i, length);
        if (code == 0) {
            out += L'&';
            ++i;
            continue;
        }
        AppendCodePoint(out, code);
        i += length;
    }
}

}  // namespace

std::wstring MarkupDocument::EncodeAttribute(std::wstring_view value) {
    std::wstring out;
    out.reserve(value.size());
    for (const wchar_t c : value) {
        switch (c) {
            case L'<': out += L"&lt;"; break;
            case L'&': out += L"&amp;"; break;
            case L'>': out += L"&gt;"; break;
            case L'"': out += L"&quot;"; break;
            case L'\'': out += L"&apos;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::wstring MarkupDocument::DecodeAttribute(std::wstring_view raw) {
    std::wstring out;
    DecodeAttributeInto(raw, out);
    return out;
}

void MarkupDocument::DecodeAttributeInto(std::wstring_view raw, std::wstring& out) { DecodeReferences(raw, out); }

void MarkupDocument::DecodeAttributeInto(std::string_view utf8Raw, std::wstring& out) {
    // Most values are ASCII without references: widened in one pass, the rest from where that
    // stops.
    out.resize(utf8Raw.size());
    std::size_t done = 0;
    for (; done < utf8Raw.size(); ++done) {
        const auto b = static_cast<unsigned char>(utf8Raw[done]);
        if (b >= 0x80 || b == '&') break;
        out[done] = static_cast<wchar_t>(b);
    }
    if (done == utf8Raw.size()) return;
    DecodeReferences(utf8Raw, out, done);
}

}  // namespace qv
