#pragma once
// Code page names and conversion: the Windows charset names and aliases a file may declare,
// and conversion between their bytes and wide text through iconv.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kCodePageUtf16Le = 1200;
inline constexpr int kCodePageUtf16Be = 1201;
inline constexpr int kCodePageUtf8 = 65001;

// Code page of a charset name or alias (case-insensitive), 0 when the name is not known.
int CodePageFromName(std::string_view name);

// The iconv name that converts the code page, nullptr when none does (UTF-16 is done here).
const char* IconvNameOfCodePage(int codePage);

// Whether the bytes are valid UTF-8 (pure ASCII is); if so and characters is given, it becomes
// the number of characters they hold.
bool IsValidUtf8(std::string_view bytes, std::size_t* characters = nullptr);

struct ConversionResult {
    bool ok = false;          // false: no converter exists for the code page
    std::size_t lost = 0;     // characters without a representation (replaced)
};

// Bytes in the code page to wide text; undecodable bytes become U+FFFD.
ConversionResult DecodeCodePage(int codePage, std::string_view bytes, std::wstring& out);
// Wide text to bytes in the code page; characters it cannot represent become '?'.
ConversionResult EncodeCodePage(int codePage, std::wstring_view text, std::string& out);

// Appends the UTF-8 form of text to out (what EncodeCodePage does for UTF-8); returns the
// number of characters written as '?' because they have no UTF-8 form.
std::size_t AppendUtf8(std::wstring_view text, std::string& out);

// UTF-16 code units (already in host order) to wide text, and wide text to UTF-16 bytes.
void DecodeUtf16Units(const char16_t* units, std::size_t count, std::wstring& out);
std::string EncodeUtf16(std::wstring_view text, bool bigEndian);

// ANSI code page the desktop's locale implies, as Windows would pick it for that language.
int LocaleAnsiCodePage();

}  // namespace qv
