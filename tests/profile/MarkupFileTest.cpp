// MarkupDocument file reading and writing: byte-order marks, declared encodings, UTF-8
// detection, NUL removal, code page conversion and file errors.

#include "core/profile/CodePages.h"
#include "core/profile/MarkupDocument.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

using qv::MarkupDocument;

namespace {

const std::wstring kChinese = L"\u65B0\u5B8F";  // two CJK characters
// The two characters of kChinese as GBK bytes and, on the next line, as UTF-8 bytes; the reads
// expect each to decode to kChinese.
const std::string kChineseGbk = "\xD0\xC2\xBA\xEA";
const std::string kChineseUtf8 = "\xE6\x96\xB0\xE5\xAE\x8F";

// One read scenario: a label for messages, the raw file bytes, the text the read must produce, and
// a fragment of one log entry that shows which decoding path was taken.
struct ReadCase {
    const char* label;
    std::string bytes;
    std::wstring text;
    const wchar_t* logged;  // an entry the log must hold
};

// The cases add any byte-order mark themselves in front of this.
std::string Utf16(const std::wstring& text, bool big) { return qv::EncodeUtf16(text, big); }

class ReadCases : public ::testing::TestWithParam<ReadCase> {};

// The ANSI code page set before each read matters to the undeclared, non-UTF-8 case, which falls
// back to it and logs CP1252.
TEST_P(ReadCases, DecodesTheFile) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "in.xml";
    TempFolder::Write(file, c.bytes);
    MarkupDocument::SetAnsiCodePage(1252);
    MarkupDocument doc;
    std::wstring text;
    ASSERT_TRUE(doc.ReadFileText(file, text)) << c.label;
    EXPECT_EQ(text, c.text) << c.label;
    EXPECT_NE(doc.ResultLog().find(c.logged), std::wstring::npos) << c.label << " " << std::string(doc.ResultLog().begin(), doc.ResultLog().end());
}

// A byte-order mark decides over any declaration. Without one, a declared or HTML meta charset is
// used in any letter case. Undeclared text starting with '<' is read as UTF-8, and other
// undeclared text is read as UTF-8 only if it is valid, else by the ANSI code page. A declared
// UTF-16 without a mark is read as 8-bit, and an empty file still reads, giving empty text.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReadCases,
    ::testing::Values(
        ReadCase{"utf8 bom", "\xEF\xBB\xBF<a t=\"" + kChineseUtf8 + "\"/>", L"<a t=\"" + kChinese + L"\"/>", L"<bom encoding=\"UTF-8\""},
        // The mark wins over what the text declares.
        ReadCase{"utf16le bom", "\xFF\xFE" + Utf16(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"" + kChinese + L"\"/>", false),
                 L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"" + kChinese + L"\"/>", L"<bom encoding=\"UTF-16LE\""},
        ReadCase{"utf16be bom", "\xFE\xFF" + Utf16(L"<a t=\"" + kChinese + L"\"/>", true), L"<a t=\"" + kChinese + L"\"/>",
                 L"<endian_swap"},
        ReadCase{"utf16 surrogate pair", "\xFF\xFE" + Utf16(std::wstring(L"<a/>") + static_cast<wchar_t>(0x1F600), false),
                 std::wstring(L"<a/>") + static_cast<wchar_t>(0x1F600), L"<bom"},
        ReadCase{"declared gbk", "<?xml version=\"1.0\" encoding=\"GBK\"?><a t=\"" + kChineseGbk + "\"/>",
                 L"<?xml version=\"1.0\" encoding=\"GBK\"?><a t=\"" + kChinese + L"\"/>", L"<read encoding=\"GBK\""},
        ReadCase{"declared gb2312 any case", "<?xml version='1.0' encoding='Gb2312'?><a t=\"" + kChineseGbk + "\"/>",
                 L"<?xml version='1.0' encoding='Gb2312'?><a t=\"" + kChinese + L"\"/>", L"<converted_to"},
        ReadCase{"html meta charset",
                 "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"></head><p>\xA4\xA4</p></html>",
                 L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"></head><p>\u4E2D</p></html>",
                 L"<read encoding=\"big5\""},
        ReadCase{"undeclared utf8 starting with <", "<a t=\"" + kChineseUtf8 + "\"/>", L"<a t=\"" + kChinese + L"\"/>",
                 L"<read encoding=\"UTF-8\""},
        ReadCase{"undeclared valid utf8", " <a t=\"" + kChineseUtf8 + "\"/>", L" <a t=\"" + kChinese + L"\"/>",
                 L"<utf8_detection encoding=\"UTF-8\""},
        ReadCase{"undeclared not utf8 uses ansi", " <a t=\"\xE9\"/>", L" <a t=\"\u00E9\"/>", L"<utf8_detection encoding=\"CP1252\""},
        ReadCase{"nulls removed", std::string("<a\0/>\0", 6), L"<a/>", L"<nulls_removed count=\"2\""},
        ReadCase{"declared utf-16 without a mark is 8-bit", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
                 L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", L"<read encoding=\"UTF-8\""},
        ReadCase{"empty file", "", L"", L"<utf8_detection"}));

// The encoding follows the declaration and defaults to UTF-8. No byte-order mark is written, not
// even for UTF-16, which comes out little-endian.
TEST(MarkupFile, WritesTheDeclaredEncodingWithoutAMark) {
    TempFolder folder;
    struct Case {
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {L"<a t=\"" + kChinese + L"\"/>\r\n", "<a t=\"" + kChineseUtf8 + "\"/>\r\n"},
        {L"<?xml version=\"1.0\"?>\r\n<a t=\"" + kChinese + L"\"/>", "<?xml version=\"1.0\"?>\r\n<a t=\"" + kChineseUtf8 + "\"/>"},
        {L"<?xml version=\"1.0\" encoding=\"gbk\"?><a t=\"" + kChinese + L"\"/>",
         "<?xml version=\"1.0\" encoding=\"gbk\"?><a t=\"" + kChineseGbk + "\"/>"},
        {L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", Utf16(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false)},
    };
    for (const auto& c : cases) {
        MarkupDocument doc;
        const auto file = folder / "out.xml";
        ASSERT_TRUE(doc.WriteFileText(file, c.text));
        EXPECT_EQ(TempFolder::Read(file), c.bytes);
        std::wstring back;
        // The UTF-16 output has no mark, and a read without one treats the bytes as 8-bit, so only
        // files starting with '<' are read back.
        if (c.bytes.substr(0, 1) == "<") {  // 8-bit files read back unchanged
            ASSERT_TRUE(doc.ReadFileText(file, back));
            EXPECT_EQ(back, c.text);
        }
    }
}

// Each of the two characters us-ascii cannot hold is written as '?', the write still returns true,
// and the loss is logged.
TEST(MarkupFile, CharactersWithoutARepresentationAreReported) {
    TempFolder folder;
    MarkupDocument doc;
    const auto file = folder / "out.xml";
    ASSERT_TRUE(doc.WriteFileText(file, L"<?xml version=\"1.0\" encoding=\"us-ascii\"?><a t=\"" + kChinese + L"\"/>"));
    EXPECT_EQ(TempFolder::Read(file), "<?xml version=\"1.0\" encoding=\"us-ascii\"?><a t=\"??\"/>");
    EXPECT_NE(doc.ResultLog().find(L"<conversion_loss"), std::wstring::npos);
}

// A failed read empties the output text and logs the system message, which FileError also returns.
// Writing into a folder that does not exist fails as well.
TEST(MarkupFile, FileErrorsAreLoggedAndReturnFalse) {
    TempFolder folder;
    MarkupDocument doc;
    std::wstring text = L"kept?";
    EXPECT_FALSE(doc.ReadFileText(folder / "missing.xml", text));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(doc.ResultLog().find(L"<file_error msg=\"No such file or directory\""), std::wstring::npos) << std::string(doc.ResultLog().begin(), doc.ResultLog().end());
    EXPECT_EQ(doc.FileError(), L"No such file or directory");
    EXPECT_FALSE(doc.WriteFileText(folder / "no-folder" / "out.xml", L"<a/>"));
    EXPECT_FALSE(doc.FileError().empty());
    EXPECT_FALSE(doc.ReadFileText(folder / "", text));  // a folder is not a readable file
}

// Lookup ignores letter case and maps aliases to one number, as the four UTF-16 spellings and GBK
// with gb2312 show. An empty or unknown name gives 0.
TEST(CodePages, NamesAndAliasesMatchCaseInsensitively) {
    struct Case {
        const char* name;
        int codePage;
    };
    const Case cases[] = {
        {"utf-8", 65001}, {"UTF-16", 1200}, {"utf-16le", 1200}, {"Unicode", 1200}, {"ucs-2", 1200},
        {"utf-16BE", 1201}, {"utf-32", 12000}, {"US-ASCII", 20127}, {"windows-1252", 1252}, {"gb2312", 936},
        {"GBK", 936}, {"big5", 950}, {"Shift_JIS", 932}, {"euc-kr", 51949}, {"koi8-r", 20866}, {"latin1", 28591},
        {"", 0}, {"no-such-charset", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::CodePageFromName(c.name), c.codePage) << c.name;
}

// Each name must map to a code page the running system can decode with, checked by turning abc
// into the same wide text.
TEST(CodePages, EveryNamedCodePageConvertsOnThisSystem) {
    for (const char* name : {"utf-8", "us-ascii", "windows-1250", "windows-1251", "windows-1252", "gbk", "big5", "shift_jis",
                             "ks_c_5601-1987", "iso-8859-15", "koi8-u", "euc-jp", "gb18030", "utf-7"}) {
        std::wstring text;
        EXPECT_TRUE(qv::DecodeCodePage(qv::CodePageFromName(name), "abc", text).ok) << name;
        EXPECT_EQ(text, L"abc") << name;
    }
}

// Only well-formed UTF-8 passes: overlong forms, encoded surrogates and sequences that are cut
// short are rejected.
TEST(CodePages, Utf8Validation) {
    EXPECT_TRUE(qv::IsValidUtf8("plain"));
    EXPECT_TRUE(qv::IsValidUtf8(kChineseUtf8));
    EXPECT_FALSE(qv::IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(qv::IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(qv::IsValidUtf8("\xE6\x96"));          // cut short
    // The GBK bytes of kChinese fail, so detection does not read such a file as UTF-8.
    EXPECT_FALSE(qv::IsValidUtf8(kChineseGbk));
}

}  // namespace
