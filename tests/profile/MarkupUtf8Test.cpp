// MarkupDocument holds its text in UTF-8: what goes in wide comes back unchanged, the log counts
// characters rather than bytes, attributes read after edits see the edits (and those of tags too
// long or too crowded for the parser's notes are read all the same), and a file read as UTF-8
// gives the document the wide read gives it.

#include "core/profile/MarkupDocument.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

using qv::MarkupDocument;

namespace {

TEST(MarkupUtf8, EveryWideCharacterComesBackUnchanged) {
    std::wstring text = L"<a t=\"";
    // Beyond ASCII, a lone surrogate, past U+10FFFF and with the top bit set.
    for (const unsigned value : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD800u, 0xFFFFu, 0x10000u, 0x10FFFFu, 0x110000u,
                                 0x3FFFFFFu, 0x4000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        text += static_cast<wchar_t>(value);
    }
    text += L"\"/>";
    MarkupDocument doc;
    doc.SetText(text);
    EXPECT_EQ(doc.Text(), text);
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"t"), text.substr(6, text.size() - 9));
}

TEST(MarkupUtf8, LoggedOffsetsCountCharacters) {
    struct Case {
        const wchar_t* text;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {L"<r>\u4E2D\u6587</x></r>", L"offset=\"5\""},                   // lone end tag after two CJK characters
        {L"<r t=\"\U0001F600\"><s></r>", L"offset=\"9\""},                 // unended s after a four-byte character
        {L"<r>\u00E9<1/></r>", L"<first_tag_syntax offset=\"4\""},
    };
    for (const auto& c : cases) {
        MarkupDocument doc;
        doc.SetText(c.text);
        EXPECT_NE(doc.ResultLog().find(c.logged), std::wstring::npos) << doc.ResultLog();
    }
}

TEST(MarkupUtf8, AttributesReadAfterEditsSeeTheEdits) {
    MarkupDocument doc;
    doc.SetText(L"<r><p a=b//><q x=\"1\" y='2'/></r>");
    doc.FindElement(L"r");
    doc.EnterElement();

    // An element written "<p .../>" loses its last '/' when a child is added: "b/" becomes "b".
    ASSERT_TRUE(doc.FindElement(L"p"));
    doc.EnterElement();
    doc.AddElement(L"c");
    doc.LeaveElement();
    const std::array<std::wstring_view, 1> a = {L"a"};
    std::array<std::wstring, 1> value;
    doc.GetAttributes(a, value);
    EXPECT_EQ(value[0], L"b");
    EXPECT_EQ(doc.GetAttribute(L"a"), L"b");

    const std::array<std::wstring_view, 3> names = {L"x", L"y", L"z"};
    std::array<std::wstring, 3> values;
    ASSERT_TRUE(doc.FindElement(L"q"));
    doc.GetAttributes(names, values);
    EXPECT_EQ(values, (std::array<std::wstring, 3>{L"1", L"2", L""}));
    doc.SetAttribute(L"x", L"\u4E2D & more");
    doc.SetAttribute(L"z", 3);
    doc.GetAttributes(names, values);
    EXPECT_EQ(values, (std::array<std::wstring, 3>{L"\u4E2D & more", L"2", L"3"}));
}

TEST(MarkupUtf8, AttributesOfLongAndCrowdedTagsAreRead) {
    std::wstring text = L"<r><a";
    for (int i = 0; i < 20000; ++i) text += L" x=\"" + std::to_wstring(i) + L"\"";  // far past 64 KB
    text += L" t=\"v\"/>";
    for (int i = 0; i < 5000; ++i) text += L"<b c d e f g h i j k l m n o p q/>";  // an attribute per two bytes
    text += L"<b c d e=\"1\"/></r>";
    MarkupDocument doc;
    doc.SetText(text);
    doc.FindElement(L"r");
    doc.EnterElement();
    const std::array<std::wstring_view, 2> names = {L"t", L"x"};
    std::array<std::wstring, 2> values;
    ASSERT_TRUE(doc.FindElement(L"a"));
    doc.GetAttributes(names, values);
    EXPECT_EQ(values, (std::array<std::wstring, 2>{L"v", L"0"}));
    const std::array<std::wstring_view, 2> last = {L"e", L"d"};
    while (doc.FindElement(L"b")) {
    }
    doc.GetAttributes(last, values);
    EXPECT_EQ(values, (std::array<std::wstring, 2>{L"1", L""}));
}

TEST(MarkupUtf8, FileReadAsUtf8GivesTheDocumentTheWideReadGives) {
    const std::string files[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r t=\"\xE6\x96\xB0\"><x/></r>",  // kept as it is
        "\xEF\xBB\xBF<r t=\"\xE6\x96\xB0\"/>",                                          // the mark dropped
        "<r t=\"\xFF\xE6\x96\"><x/></r>",                                               // bytes that are not UTF-8
        std::string("<r\0/>", 5),                                                        // NULs dropped
        "\xFF\xFE<\0r\0/\0>\0",                                                          // UTF-16
    };
    for (const auto& bytes : files) {
        TempFolder folder;
        const auto file = folder / "in.xml";
        TempFolder::Write(file, bytes);
        MarkupDocument wide;
        std::wstring wideText;
        ASSERT_TRUE(wide.ReadFileText(file, wideText));
        wide.SetText(wideText);
        MarkupDocument narrow;
        std::string text;
        ASSERT_TRUE(narrow.ReadFileText(file, text));
        const std::wstring readLog = narrow.ResultLog();
        narrow.AdoptText(std::move(text));
        EXPECT_EQ(narrow.Text(), wide.Text());
        EXPECT_EQ(narrow.ResultLog(), wide.ResultLog());
        MarkupDocument reader;
        std::wstring ignored;
        reader.ReadFileText(file, ignored);
        EXPECT_EQ(readLog, reader.ResultLog());
        EXPECT_EQ(narrow.FindElement(L"r"), wide.FindElement(L"r"));
        EXPECT_EQ(narrow.GetAttribute(L"t"), wide.GetAttribute(L"t"));
    }
}

}  // namespace
