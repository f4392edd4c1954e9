// Windows charset names and aliases with their code pages, and the iconv names that convert
// those code pages. Names are stored lower-case and sorted for a binary search.

#include "core/profile/CodePages.h"
#include "core/profile/LargeBuffer.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv {
namespace {

// One spelling of a charset name, already lower-case, with the Windows code page it stands for;
// many spellings share a page.
struct CharsetName {
    std::string_view name;
    int codePage;
};

// Kept in strictly ascending byte order because CodePageFromName binary-searches it. NamesSorted
// fails the build if an entry is out of place or repeated, so a new alias goes in at its sorted
// position, not at the end.
constexpr CharsetName kCharsetNames[] = {
    {"437", 437}, {"_iso-2022-jp$sio", 50222}, {"ansi_x3.4-1968", 20127}, {"ansi_x3.4-1986", 20127},
    {"arabic", 28596}, {"ascii", 20127}, {"asmo-708", 708}, {"big5", 950},
    {"ccsid00858", 858}, {"ccsid01140", 1140}, {"ccsid01141", 1141}, {"ccsid01142", 1142},
    {"ccsid01143", 1143}, {"ccsid01144", 1144}, {"ccsid01145", 1145}, {"ccsid01146", 1146},
    {"ccsid01147", 1147}, {"ccsid01148", 1148}, {"ccsid01149", 1149}, {"chinese", 936},
    {"cn-big5", 950}, {"cn-gb", 936}, {"cp00858", 858}, {"cp01140", 1140},
    {"cp01141", 1141}, {"cp01142", 1142}, {"cp01143", 1143}, {"cp01144", 1144},
    {"cp01145", 1145}, {"cp01146", 1146}, {"cp01147", 1147}, {"cp01148", 1148},
    {"cp01149", 1149}, {"cp037", 37}, {"cp1025", 21025}, {"cp1026", 1026},
    {"cp1047", 1047}, {"cp1250", 1250}, {"cp1251", 1251}, {"cp1252", 1252},
    {"cp1253", 1253}, {"cp1254", 1254}, {"cp1255", 1255}, {"cp1256", 1256},
    {"cp1257", 1257}, {"cp1258", 1258}, {"cp273", 20273}, {"cp278", 20278},
    {"cp280", 20280}, {"cp284", 20284}, {"cp285", 20285}, {"cp290", 20290},
    {"cp297", 20297}, {"cp367", 20127}, {"cp420", 20420}, {"cp423", 20423},
    {"cp424", 20424}, {"cp437", 437}, {"cp500", 500}, {"cp819", 28591},
    {"cp850", 850}, {"cp852", 852}, {"cp855", 855}, {"cp857", 857},
    {"cp858", 858}, {"cp860", 860}, {"cp861", 861}, {"cp862", 862},
    {"cp863", 863}, {"cp864", 864}, {"cp865", 865}, {"cp866", 866},
    {"cp869", 869}, {"cp870", 870}, {"cp871", 20871}, {"cp875", 875},
    {"cp880", 20880}, {"cp905", 20905}, {"cp932", 932}, {"cp936", 936},
    {"cp949", 949}, {"cp950", 950}, {"csascii", 20127}, {"csbig5", 950},
    {"cseuckr", 51949}, {"cseucpkdfmtjapanese", 51932}, {"csgb2312", 936}, {"csgb231280", 936},
    {"csibm037", 37}, {"csibm1026", 1026}, {"csibm273", 20273}, {"csibm277", 20277},
    {"csibm278", 20278}, {"csibm280", 20280}, {"csibm284", 20284}, {"csibm285", 20285},
    {"csibm290", 20290}, {"csibm297", 20297}, {"csibm420", 20420}, {"csibm423", 20423},
    {"csibm424", 20424}, {"csibm500", 500}, {"csibm871", 20871}, {"csibm880", 20880},
    {"csibm905", 20905}, {"csiso2022jp", 50221}, {"csiso2022kr", 50225}, {"csiso58gb231280", 936},
    {"csisolatin1", 28591}, {"csisolatin2", 28592}, {"csisolatin3", 28593}, {"csisolatin4", 28594},
    {"csisolatin5", 28599}, {"csisolatin9", 28605}, {"csisolatinarabic", 28596}, {"csisolatincyrillic", 28595},
    {"csisolatingreek", 28597}, {"csisolatinhebrew", 28598}, {"cskoi8r", 20866}, {"csksc56011987", 949},
    {"cspc8codepage437", 437}, {"csshiftjis", 932}, {"csunicode", 1200}, {"csunicode11utf7", 65000},
    {"cswindows31j", 932}, {"cyrillic", 28595}, {"dos-720", 720}, {"dos-862", 862},
    {"dos-874", 874}, {"ebcdic-cp-ar1", 20420}, {"ebcdic-cp-be", 500}, {"ebcdic-cp-ca", 37},
    {"ebcdic-cp-ch", 500}, {"ebcdic-cp-dk", 20277}, {"ebcdic-cp-es", 20284}, {"ebcdic-cp-fi", 20278},
    {"ebcdic-cp-fr", 20297}, {"ebcdic-cp-gb", 20285}, {"ebcdic-cp-gr", 20423}, {"ebcdic-cp-he", 20424},
    {"ebcdic-cp-is", 20871}, {"ebcdic-cp-it", 20280}, {"ebcdic-cp-nl", 37}, {"ebcdic-cp-no", 20277},
    {"ebcdic-cp-roece", 870}, {"ebcdic-cp-se", 20278}, {"ebcdic-cp-tr", 20905}, {"ebcdic-cp-us", 37},
    {"ebcdic-cp-wt", 37}, {"ebcdic-cp-yu", 870}, {"ebcdic-cyrillic", 20880}, {"ebcdic-de-273+euro", 1141},
    {"ebcdic-dk-277+euro", 1142}, {"ebcdic-es-284+euro", 1145}, {"ebcdic-fi-278+euro", 1143}, {"ebcdic-fr-297+euro", 1147},
    {"ebcdic-gb-285+euro", 1146}, {"ebcdic-international-500+euro", 1148}, {"ebcdic-is-871+euro", 1149}, {"ebcdic-it-280+euro", 1144},
    {"ebcdic-jp-kana", 20290}, {"ebcdic-no-277+euro", 1142}, {"ebcdic-se-278+euro", 1143}, {"ebcdic-us-37+euro", 1140},
    {"ecma-114", 28596}, {"ecma-118", 28597}, {"elot_928", 28597}, {"euc-cn", 51936},
    {"euc-jp", 51932}, {"euc-kr", 51949}, {"extended_unix_code_packed_format_for_japanese", 51932}, {"gb18030", 54936},
    {"gb2312", 936}, {"gb2312-80", 936}, {"gb231280", 936}, {"gb_2312-80", 936},
    {"gbk", 936}, {"greek", 28597}, {"greek8", 28597}, {"hebrew", 28598},
    {"ibm00858", 858}, {"ibm01047", 1047}, {"ibm01140", 1140}, {"ibm01141", 1141},
    {"ibm01142", 1142}, {"ibm01143", 1143}, {"ibm01144", 1144}, {"ibm01145", 1145},
    {"ibm01146", 1146}, {"ibm01147", 1147}, {"ibm01148", 1148}, {"ibm01149", 1149},
    {"ibm037", 37}, {"ibm1026", 1026}, {"ibm273", 20273}, {"ibm277", 20277},
    {"ibm278", 20278}, {"ibm280", 20280}, {"ibm284", 20284}, {"ibm285", 20285},
    {"ibm290", 20290}, {"ibm297", 20297}, {"ibm367", 20127}, {"ibm420", 20420},
    {"ibm423", 20423}, {"ibm424", 20424}, {"ibm437", 437}, {"ibm500", 500},
    {"ibm737", 737}, {"ibm775", 775}, {"ibm819", 28591}, {"ibm850", 850},
    {"ibm852", 852}, {"ibm855", 855}, {"ibm857", 857}, {"ibm860", 860},
    {"ibm861", 861}, {"ibm863", 863}, {"ibm864", 864}, {"ibm865", 865},
    {"ibm866", 866}, {"ibm869", 869}, {"ibm870", 870}, {"ibm871", 20871},
    {"ibm880", 20880}, {"ibm905", 20905}, {"iso-10646-ucs-2", 1200}, {"iso-2022-jp", 50220},
    {"iso-2022-kr", 50225}, {"iso-2022-kr-7", 50225}, {"iso-2022-kr-7bit", 50225}, {"iso-2022-kr-8", 51949},
    {"iso-2022-kr-8bit", 51949}, {"iso-8859-1", 28591}, {"iso-8859-11", 874}, {"iso-8859-13", 28603},
    {"iso-8859-15", 28605}, {"iso-8859-2", 28592}, {"iso-8859-3", 28593}, {"iso-8859-4", 28594},
    {"iso-8859-5", 28595}, {"iso-8859-6", 28596}, {"iso-8859-7", 28597}, {"iso-8859-8", 28598},
    {"iso-8859-8-i", 38598}, {"iso-8859-8-visual", 28598}, {"iso-8859-9", 28599}, {"iso-ir-100", 28591},
    {"iso-ir-101", 28592}, {"iso-ir-109", 28593}, {"iso-ir-110", 28594}, {"iso-ir-126", 28597},
    {"iso-ir-127", 28596}, {"iso-ir-138", 28598}, {"iso-ir-144", 28595}, {"iso-ir-148", 28599},
    {"iso-ir-149", 949}, {"iso-ir-58", 936}, {"iso-ir-6", 20127}, {"iso646-us", 20127},
    {"iso8859-1", 28591}, {"iso8859-2", 28592}, {"iso_646.irv:1991", 20127}, {"iso_8859-1", 28591},
    {"iso_8859-15", 28605}, {"iso_8859-1:1987", 28591}, {"iso_8859-2", 28592}, {"iso_8859-2:1987", 28592},
    {"iso_8859-3", 28593}, {"iso_8859-3:1988", 28593}, {"iso_8859-4", 28594}, {"iso_8859-4:1988", 28594},
    {"iso_8859-5", 28595}, {"iso_8859-5:1988", 28595}, {"iso_8859-6", 28596}, {"iso_8859-6:1987", 28596},
    {"iso_8859-7", 28597}, {"iso_8859-7:1987", 28597}, {"iso_8859-8", 28598}, {"iso_8859-8:1988", 28598},
    {"iso_8859-9", 28599}, {"iso_8859-9:1989", 28599}, {"johab", 1361}, {"koi", 20866},
    {"koi8", 20866}, {"koi8-r", 20866}, {"koi8-ru", 21866}, {"koi8-u", 21866},
    {"koi8r", 20866}, {"korean", 949}, {"ks_c_5601", 949}, {"ks_c_5601-1987", 949},
    {"ks_c_5601-1989", 949}, {"ks_c_5601_1987", 949}, {"ksc5601", 949}, {"ksc_5601", 949},
    {"l1", 28591}, {"l2", 28592}, {"l3", 28593}, {"l4", 28594},
    {"l5", 28599}, {"l9", 28605}, {"latin1", 28591}, {"latin2", 28592},
    {"latin3", 28593}, {"latin4", 28594}, {"latin5", 28599}, {"latin9", 28605},
    {"logical", 28598}, {"macintosh", 10000}, {"ms_kanji", 932}, {"pc-multilingual-850+euro", 858},
    {"shift-jis", 932}, {"shift_jis", 932}, {"sjis", 932}, {"tis-620", 874},
    {"ucs-2", 1200}, {"unicode", 1200}, {"unicode-1-1", 1200}, {"unicode-1-1-utf-7", 65000},
    {"unicode-1-1-utf-8", 65001}, {"unicode-2-0-utf-7", 65000}, {"unicode-2-0-utf-8", 65001}, {"unicodefffe", 1201},
    {"us", 20127}, {"us-ascii", 20127}, {"utf-16", 1200}, {"utf-16be", 1201},
    {"utf-16le", 1200}, {"utf-32", 12000}, {"utf-32be", 12001}, {"utf-32le", 12000},
    {"utf-7", 65000}, {"utf-8", 65001}, {"utf8", 65001}, {"visual", 28598},
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253},
    {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
    {"windows-1258", 1258}, {"windows-31j", 932}, {"windows-874", 874}, {"windows-936", 936},
    {"x-ansi", 1252}, {"x-chinese-cns", 20000}, {"x-cp1250", 1250}, {"x-cp1251", 1251},
    {"x-cp20932", 20932}, {"x-cp20936", 20936}, {"x-euc", 51932}, {"x-euc-cn", 51936},
    {"x-euc-jp", 51932}, {"x-mac-ce", 10029}, {"x-mac-cyrillic", 10007}, {"x-mac-icelandic", 10079},
    {"x-mac-roman", 10000}, {"x-mac-ukrainian", 10017}, {"x-ms-cp932", 932}, {"x-sjis", 932},
    {"x-unicode-1-1-utf-7", 65000}, {"x-unicode-1-1-utf-8", 65001}, {"x-unicode-2-0-utf-7", 65000}, {"x-unicode-2-0-utf-8", 65001},
    {"x-x-big5", 950},
};

// A code page and the converter name handed to iconv_open. A null name means no iconv converter is
// offered for that page.
struct CodePageConverter {
    int codePage;
    const char* iconvName;
};

// Searched linearly, so order only affects speed, and several pages may share one converter name.
// Pages 1200 and 1201 carry null names, which IconvNameOfCodePage reports just like an unlisted
// page, so DecodeCodePage and EncodeCodePage give ok false for them. DecodeUtf16Units and
// EncodeUtf16 below work on UTF-16 without iconv.
constexpr CodePageConverter kConverters[] = {
    {37, "IBM037"}, {437, "IBM437"}, {500, "IBM500"}, {708, "ISO-8859-6"}, {720, "CP864"},
    {737, "CP737"}, {775, "CP775"}, {850, "CP850"}, {852, "CP852"}, {855, "CP855"},
    {857, "CP857"}, {858, "CP858"}, {860, "CP860"}, {861, "CP861"}, {862, "CP862"},
    {863, "CP863"}, {864, "CP864"}, {865, "CP865"}, {866, "CP866"}, {869, "CP869"},
    {870, "IBM870"}, {874, "CP874"}, {875, "IBM875"}, {932, "CP932"}, {936, "GBK"},
    {949, "CP949"}, {950, "BIG5"}, {1026, "IBM1026"}, {1047, "IBM1047"}, {1140, "IBM1140"},
    {1141, "IBM1141"}, {1142, "IBM1142"}, {1143, "IBM1143"}, {1144, "IBM1144"}, {1145, "IBM1145"},
    {1146, "IBM1146"}, {1147, "IBM1147"}, {1148, "IBM1148"}, {1149, "IBM1149"}, {1200, nullptr},
    {1201, nullptr}, {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"},
    {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"},
    {1361, "JOHAB"}, {10000, "MACINTOSH"}, {10007, "MAC-CYRILLIC"}, {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"}, {12000, "UTF-32LE"}, {12001, "UTF-32BE"}, {20000, "EUC-TW"}, {20127, "ASCII"},
    {20273, "IBM273"}, {20277, "IBM277"}, {20278, "IBM278"}, {20280, "IBM280"}, {20284, "IBM284"},
    {20285, "IBM285"}, {20290, "IBM290"}, {20297, "IBM297"}, {20420, "IBM420"}, {20423, "IBM423"},
    {20424, "IBM424"}, {20866, "KOI8-R"}, {20871, "IBM871"}, {20880, "IBM880"}, {20905, "IBM905"},
    {20932, "EUC-JP"}, {20936, "EUC-CN"}, {21025, "IBM1025"}, {21866, "KOI8-U"}, {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {38598, "ISO-8859-8"}, {50220, "ISO-2022-JP"}, {50221, "ISO-2022-JP"}, {50222, "ISO-2022-JP"}, {50225, "ISO-2022-KR"},
    {51932, "EUC-JP"}, {51936, "EUC-CN"}, {51949, "EUC-KR"}, {54936, "GB18030"}, {65000, "UTF-7"},
    {65001, "UTF-8"},
};

// A strict < between neighbours checks order and uniqueness at once. Being constexpr, it lets the
// static_assert below run it at compile time.
constexpr bool NamesSorted() {
    for (std::size_t i = 1; i < std::size(kCharsetNames); ++i) {
        if (!(kCharsetNames[i - 1].name < kCharsetNames[i].name)) return false;
    }
    return true;
}
static_assert(NamesSorted(), "charset names must be sorted and unique");

// Folds only A to Z, so non-ASCII bytes pass unchanged and the result does not depend on the C
// locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The wide-character form iconv uses on this platform.
constexpr const char* kWideName = "WCHAR_T";

// Owns one iconv descriptor. iconv_open reports failure as (iconv_t)-1, which valid() tests and
// the destructor skips. Copies are deleted so the descriptor is closed only once.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

void AppendCodePoint(std::wstring& out, char32_t code) {
    // On a 16-bit wchar_t, a code point above U+FFFF becomes a surrogate pair. For example,
    // U+1F600 minus 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    // With a 32-bit wchar_t the code point is stored as it is.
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

}  // namespace

int CodePageFromName(std::string_view name) {
    // Empty names and names over 64 bytes give 0 before any copy is made; 0 means the name is
    // unknown.
    if (name.empty() || name.size() > 64) return 0;
    std::string lower(name);
    // Lower-casing a copy makes the lookup case-blind: "UTF-8" and "utf-8" both give 65001.
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    auto it = std::lower_bound(std::begin(kCharsetNames), std::end(kCharsetNames), std::string_view(lower),
                               [](const CharsetName& entry, std::string_view key) { return entry.name < key; });
    // lower_bound lands on the first name not below the key, so only an exact match counts: "utf"
    // lands on "utf-16" and gives 0.
    return (it != std::end(kCharsetNames) && it->name == lower) ? it->codePage : 0;
}

// nullptr covers both a page missing from kConverters and one listed without a converter name.
const char* IconvNameOfCodePage(int codePage) {
    for (const auto& converter : kConverters) {
        if (converter.codePage == codePage) return converter.iconvName;
    }
    return nullptr;
}

// Checks strict UTF-8. On success only, it stores the character count as bytes minus continuation
// bytes: "aé" as 61 C3 A9 gives 3 - 1 = 2. On failure, characters is left untouched.
bool IsValidUtf8(std::string_view bytes, std::size_t* characters) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    std::size_t continuation = 0;
    while (i < n) {
        // Runs of ASCII sixteen bytes at a time.
        for (std::uint64_t words[2]; n - i >= 16; i += 16) {
            // memcpy reads the 16 bytes without alignment demands. A byte with its top bit set
            // breaks out with i still at the chunk's start; the byte-wise path below handles that
            // chunk, and the outer loop then tries the fast path again.
            std::memcpy(words, bytes.data() + i, sizeof words);
            if (((words[0] | words[1]) & 0x8080808080808080ull) != 0) break;
        }
        if (i >= n) break;
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t code = 0;
        // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF would start
        // code points above U+10FFFF, so both are left out. Continuation bytes 80 to BF used as
        // leads also land in the failing else.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07u;
        } else {
            return false;
        }
        // The sequence needs extra more bytes after i. With n = 2, i = 0 and a three-byte lead
        // (extra 2), 2 <= 2 fails.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (d & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
        // Only accepted sequences add to this sum, and each adds its continuation bytes, which the
        // final subtraction removes from the byte count.
        continuation += extra;
    }
    if (characters != nullptr) *characters = n - continuation;
    return true;
}

namespace {

// UTF-8 is what profiles are written in, so it is decoded here rather than through iconv.
// Characters are made in a small block and appended a block at a time, so the text is written
// once, without a push per character; runs of ASCII take a short loop.
std::size_t DecodeUtf8(std::string_view bytes, std::wstring& out) {
    // Characters gather in this stack block and go into out in appends of up to kBlock units.
    constexpr std::size_t kBlock = 4096;
    wchar_t block[kBlock + 2];  // room for a surrogate pair past the mark
    std::size_t used = 0;
    std::size_t lost = 0;
    // Each input byte yields at most one wchar_t (a four-byte sequence gives at most two units),
    // so reserving the byte count covers the whole result.
    out.reserve(bytes.size());
    AdviseLargeBuffer(out.data(), out.capacity() * sizeof(wchar_t));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    // put has no bound check of its own. The flush at the loop's top and the run limit keep used
    // below kBlock before any non-ASCII character, so a pair written here ends at index kBlock at
    // most, inside the spare entries.
    auto put = [&](char32_t code) {
        if constexpr (sizeof(wchar_t) == 2) {
            if (code > 0xFFFF) {
                code -= 0x10000;
                block[used++] = static_cast<wchar_t>(0xD800 + (code >> 10));
                block[used++] = static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
                return;
            }
        }
        block[used++] = static_cast<wchar_t>(code);
    };
    while (i < n) {
        if (used >= kBlock) {
            out.append(block, used);
            used = 0;
        }
        // A run of ASCII up to the end of the block.
        const std::size_t runEnd = std::min(n, i + (kBlock - used));
        while (i < runEnd && p[i] < 0x80) block[used++] = static_cast<wchar_t>(p[i++]);
        // The ASCII run is cut at the block's free space, so it never overruns the block. Reaching
        // runEnd means the input ended or the block is full, and continue either ends the loop or
        // flushes at the top.
        if (i >= runEnd) continue;
        const unsigned char c = p[i];
        std::size_t extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1Fu;
            minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0Fu;
            minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07u;
            minimum = 0x10000;
        }
        // A byte outside the three lead ranges leaves extra at 0 and is invalid from the start.
        // The test n - i > extra makes sure the continuation bytes exist before they are read.
        bool valid = extra > 0 && n - i > extra;
        // The loop stops at the first byte that is not a continuation; code is then partial, but
        // valid is already false.
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const unsigned char d = p[i + k];
            valid = (d & 0xC0u) == 0x80u;
            code = (code << 6) | (d & 0x3Fu);
        }
        // minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and is refused.
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            put(0xFFFD);  // one replacement per undecodable byte
            ++lost;
            // Only the lead byte is consumed, so its trailing bytes come back as invalid leads: a
            // truncated E2 82 at the end yields two U+FFFD.
            ++i;
            continue;
        }
        put(code);
        i += extra + 1;
    }
    // Flushes what is left in the block after the last character.
    out.append(block, used);
    return lost;
}

}  // namespace

// Appends to out without clearing it. On a 16-bit wchar_t, a high surrogate followed by a low one
// joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The return
// value counts characters written as '?'.
std::size_t AppendUtf8(std::wstring_view text, std::string& out) {
    std::size_t lost = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto code = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // A high surrogate joins only when a low one follows. ++i then consumes the low unit
            // so it is not encoded again.
            if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
            }
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000 && !(code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code >= 0x10000 && code <= 0x10FFFF) {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back('?');  // a lone surrogate or no character at all
            ++lost;
        }
    }
    return lost;
}

// out is cleared first. ok stays false, with out empty, when the page has no converter name or
// iconv cannot open one. lost counts bytes replaced with U+FFFD, and UTF-8 is decoded directly.
ConversionResult DecodeCodePage(int codePage, std::string_view bytes, std::wstring& out) {
    ConversionResult result;
    out.clear();
    if (codePage == kCodePageUtf8) {
        result.ok = true;
        result.lost = DecodeUtf8(bytes, out);
        return result;
    }
    const char* name = IconvNameOfCodePage(codePage);
    if (name == nullptr) return result;
    Iconv cd(kWideName, name);
    if (!cd.valid()) return result;
    result.ok = true;
    // Each pass drains the buffer into out, so a buffer smaller than the result only costs extra
    // passes through the E2BIG path.
    std::vector<wchar_t> buffer(bytes.size() + 16);
    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (true) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = buffer.size() * sizeof(wchar_t);
        // With no input left, the null input pointer asks iconv to finish its shift state. For an
        // empty input this is the only call.
        const std::size_t rc = iconv(cd.get(), inLeft > 0 ? &in : nullptr, &inLeft, &outPtr, &outLeft);
        // errno is saved before out.append can disturb it. Output written before an error is kept
        // by that append.
        const int error = errno;
        out.append(buffer.data(), static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer.data()));
        if (rc != static_cast<std::size_t>(-1)) {
            // A successful call that left input goes round again from the updated in and inLeft.
            if (inLeft == 0) break;
            continue;
        }
        // E2BIG only means the buffer filled; iconv has already moved in and inLeft past what it
        // converted.
        if (error == E2BIG) continue;
        // An invalid or truncated sequence: one replacement character, then go on after the byte.
        if (inLeft == 0) break;
        AppendCodePoint(out, 0xFFFD);
        ++result.lost;
        ++in;
        --inLeft;
        // The all-null call returns the descriptor to its initial shift state, so decoding of a
        // stateful page such as ISO-2022-JP goes on from that state after the skipped byte.
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

// Mirrors DecodeCodePage. Wide text goes to iconv as raw bytes, so inLeft counts bytes,
// sizeof(wchar_t) per character, and lost counts characters written as '?'. UTF-8 is encoded
// directly.
ConversionResult EncodeCodePage(int codePage, std::wstring_view text, std::string& out) {
    ConversionResult result;
    out.clear();
    if (codePage == kCodePageUtf8) {
        result.ok = true;
        // A first guess of one and a quarter bytes per character; the string grows on append when
        // more is needed.
        out.reserve(text.size() + text.size() / 4);
        result.lost = AppendUtf8(text, out);
        return result;
    }
    const char* name = IconvNameOfCodePage(codePage);
    if (name == nullptr) return result;
    Iconv cd(name, kWideName);
    if (!cd.valid()) return result;
    result.ok = true;
    // Four bytes per character plus a margin per pass; any output beyond that goes through the
    // E2BIG path.
    std::vector<char> buffer(text.size() * 4 + 64);
    out.reserve(text.size());
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    bool flushed = false;
    while (true) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // Both input arguments are null once the input is used up, the form that only writes
        // closing output.
        const std::size_t rc = iconv(cd.get(), inLeft > 0 ? &in : nullptr, inLeft > 0 ? &inLeft : nullptr, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) {
                // The flag allows exactly one flush call after the input is used up before
                // leaving. With empty text, both calls are flush calls.
                if (flushed) break;
                flushed = true;  // one more call with no input writes any closing shift sequence
            }
            continue;
        }
        if (error == E2BIG) continue;
        // With less than one whole wchar_t left there is nothing to skip over, so the loop ends.
        if (inLeft < sizeof(wchar_t)) break;
        // A character the code page cannot hold: write '?' instead and go on after it.
        out.push_back('?');
        ++result.lost;
        in += sizeof(wchar_t);
        // The skip moves by one wchar_t, which is one character on a 32-bit wchar_t.
        inLeft -= sizeof(wchar_t);
    }
    return result;
}

// Clears out and copies the units one by one. On a 32-bit wchar_t, a valid surrogate pair becomes
// one code point and a lone surrogate is kept as its unit. On a 16-bit wchar_t every unit is
// copied unchanged. units must hold count entries.
void DecodeUtf16Units(const char16_t* units, std::size_t count, std::wstring& out) {
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        if constexpr (sizeof(wchar_t) == 4) {
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                const char32_t code = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
                out.push_back(static_cast<wchar_t>(code));
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(u));
    }
}

// Writes two bytes per UTF-16 unit in the chosen order, with no byte-order mark. U+1F600 becomes
// the pair D83D DE00, so D8 3D DE 00 big-endian or 3D D8 00 DE little-endian. Values past U+10FFFF
// become U+FFFD.
std::string EncodeUtf16(std::wstring_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](char32_t unit) {
        // put takes only the low 16 bits of the unit.
        const auto hi = static_cast<char>((unit >> 8) & 0xFF);
        const auto lo = static_cast<char>(unit & 0xFF);
        if (bigEndian) {
            out.push_back(hi);
            out.push_back(lo);
        } else {
            out.push_back(lo);
            out.push_back(hi);
        }
    };
    for (const wchar_t ch : text) {
        auto code = static_cast<char32_t>(ch);
        if (code > 0xFFFF && code <= 0x10FFFF) {
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code > 0x10FFFF ? 0xFFFD : code);
        }
    }
    return out;
}

// Maps the POSIX locale to a Windows ANSI code page. The first of LC_ALL, LC_CTYPE and LANG that
// is set and non-empty decides, in that order; an unlisted language or no variable at all gives
// 1252. LANG=zh_TW.UTF-8 lowers to zh_tw.utf-8 and gives 950, while zh_CN.GBK gives 936.
int LocaleAnsiCodePage() {
    // The language part of the locale picks the code page, as the Windows system locale does.
    struct LanguagePage {
        std::string_view prefix;
        int codePage;
    };
    // The first matching prefix wins, so the region-specific zh_tw, zh_hk and zh_mo must come
    // before the bare zh.
    static constexpr LanguagePage kPages[] = {
        {"zh_tw", 950}, {"zh_hk", 950}, {"zh_mo", 950}, {"zh", 936}, {"ja", 932}, {"ko", 949},
        {"th", 874},    {"ru", 1251},   {"uk", 1251},   {"be", 1251}, {"bg", 1251}, {"sr", 1251},
        {"mk", 1251},   {"pl", 1250},   {"cs", 1250},   {"sk", 1250}, {"hu", 1250}, {"sl", 1250},
        {"hr", 1250},   {"ro", 1250},   {"el", 1253},   {"tr", 1254}, {"he", 1255}, {"ar", 1256},
        {"fa", 1256},   {"et", 1257},   {"lv", 1257},   {"lt", 1257}, {"vi", 1258},
    };
    const char* variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        std::transform(locale.begin(), locale.end(), locale.begin(), AsciiLower);
        for (const auto& entry : kPages) {
            // rfind at position 0 is a starts-with test.
            if (locale.rfind(entry.prefix, 0) == 0) return entry.codePage;
        }
        // A set variable that matches no prefix ends the search here; later variables are not
        // consulted.
        return 1252;
    }
    return 1252;
}

}  // namespace qv
