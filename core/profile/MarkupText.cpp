// Conversion between wide text and the document's extended UTF-8, and character counting.

#include "core/profile/MarkupText.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace qv::markup {
namespace {

// Bytes of the form a lead byte starts, 0 for a byte that starts none.
std::size_t FormLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return lead == kNegativeLead ? 7 : 0;
}

}  // namespace

void AppendText(std::wstring_view wide, std::string& out) {
    for (const wchar_t ch : wide) {
        const auto value = static_cast<std::uint32_t>(ch);
        if (value < 0x80) {
            out.push_back(static_cast<char>(value));
            continue;
        }
        std::size_t length = value < 0x800 ? 2 : value < 0x10000 ? 3 : value < 0x200000 ? 4 : value < 0x4000000 ? 5
                             : value < 0x80000000u ? 6 : 7;
        // The lead byte: length - 1 one bits after the first, then the value's top bits (none
        // in the seven-byte form, whose six continuation bytes hold all 32).
        const unsigned char marks = static_cast<unsigned char>(0xFF00u >> length);
        const std::uint32_t top = length == 7 ? 0 : value >> (6 * (length - 1));
        out.push_back(static_cast<char>(marks | top));
        for (std::size_t k = length - 1; k-- > 0;) {
            out.push_back(static_cast<char>(0x80 | ((value >> (6 * k)) & 0x3F)));
        }
    }
}

std::string ToText(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    AppendText(wide, out);
    return out;
}

void AppendWide(std::string_view text, std::wstring& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            std::size_t end = i + 1;
            while (end < n && p[end] < 0x80) ++end;
            const std::size_t from = out.size();
            out.resize(from + (end - i));
            for (std::size_t k = i; k < end; ++k) out[from + (k - i)] = static_cast<wchar_t>(p[k]);
            i = end;
            continue;
        }
        const std::size_t length = FormLength(lead);
        bool whole = length > 1 && n - i >= length;
        std::uint64_t value = lead & (0x7Fu >> length);
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (p[i + k] & 0xC0u) == 0x80u;
            value = (value << 6) | (p[i + k] & 0x3Fu);
        }
        if (!whole) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(static_cast<std::uint32_t>(value)));
        i += length;
    }
}

std::wstring ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    AppendWide(text, out);
    return out;
}

namespace {

using Bytes = unsigned char __attribute__((vector_size(16)));

constexpr Bytes Splat(unsigned char c) { return Bytes{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c}; }

// The bytes of text that match, sixteen at a time: hits maps sixteen bytes to a vector whose
// matching bytes are all ones, one tells whether a single byte matches.
template <class Hits, class One>
std::size_t CountMatching(std::string_view text, Hits hits, One one) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
    while (n - i >= 16) {
        // Counts per byte position, added up before any of them can pass 255. All ones is 255,
        // so subtracting it adds one.
        Bytes counts{};
        for (int block = 0; block < 255 && n - i >= 16; ++block, i += 16) {
            Bytes v;
            std::memcpy(&v, p + i, sizeof v);
            counts -= hits(v);
        }
        for (int k = 0; k < 16; ++k) count += counts[k];
    }
    for (; i < n; ++i) count += one(Byte(p[i])) ? 1 : 0;
    return count;
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    // A continuation byte is 0x80 to 0xBF.
    const std::size_t continuation = CountMatching(
        text, [](Bytes v) { return std::bit_cast<Bytes>((v & Splat(0xC0)) == Splat(0x80)); },
        [](unsigned char b) { return (b & 0xC0u) == 0x80u; });
    return text.size() - continuation;
}


}  // namespace qv::markup
