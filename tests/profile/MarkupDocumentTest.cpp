// MarkupDocument: lenient parsing and its log, navigation, in-place editing, attribute coding.

#include "core/profile/MarkupDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qv::MarkupDocument;

namespace {

// Names of the log entries, in order ("<name .../>" each).
std::vector<std::wstring> LogNames(const std::wstring& log) {
    std::vector<std::wstring> names;
    // Each name runs from just after a '<' to the first space or '/' after it, and the search then
    // resumes one character on, so every '<' in the log is taken as the start of an entry.
    for (std::size_t at = log.find(L'<'); at != std::wstring::npos; at = log.find(L'<', at + 1)) {
        const std::size_t end = log.find_first_of(L" /", at + 1);
        names.push_back(log.substr(at + 1, end - at - 1));
    }
    return names;
}

// One parse scenario: the text given to SetText, the log entry names expected in exactly this
// order and count, and the names FindElement must find at the top level.
struct ParseCase {
    const wchar_t* text;
    std::vector<std::wstring> log;         // entry names expected
    std::vector<std::wstring> topLevel;    // names found in turn at the top level
};

class ParseCases : public ::testing::TestWithParam<ParseCase> {};

// FindElement searches forward from the current element, so topLevel has to list names in document
// order; an empty list only checks the log.
TEST_P(ParseCases, LogsProblemsAndKeepsWhatItRecognised) {
    const ParseCase& c = GetParam();
    MarkupDocument doc;
    doc.SetText(c.text);
    EXPECT_EQ(LogNames(doc.ResultLog()), c.log) << doc.ResultLog();
    for (const auto& name : c.topLevel) {
        EXPECT_TRUE(doc.FindElement(name)) << "top-level " << std::string(name.begin(), name.end());
    }
}

// A tag name starting with a digit is logged and skipped, so b becomes top level and </1> closes
// nothing. Closing a over open b and c logs one unended entry for each. Both roots are kept when
// there are two, and empty text logs no_root_element. Declarations, comments, a DOCTYPE with an
// internal subset and CDATA are passed over without a log entry, and a '>' inside a quoted value
// does not end the tag.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseCases,
    ::testing::Values(
        ParseCase{L"<a><b/></a>", {}, {L"a"}},
        ParseCase{L"<1><b/></1>", {L"first_tag_syntax", L"lone_end_tag"}, {L"b"}},
        ParseCase{L"<a><b></a>", {L"unended_start_tag"}, {L"a"}},
        ParseCase{L"<a/><b/>", {L"root_has_sibling"}, {L"a", L"b"}},
        ParseCase{L"", {L"no_root_element"}, {}},
        ParseCase{L"<?xml version=\"1.0\"?>\r\n<!-- c --><!DOCTYPE r [<!ENTITY x \"y\">]><r><![CDATA[<no/>]]></r>", {}, {L"r"}},
        ParseCase{L"<r><!x></r>", {L"exclamation_tag_syntax"}, {L"r"}},
        ParseCase{L"<r><!-x></r>", {L"comment_tag_syntax"}, {L"r"}},
        ParseCase{L"<r><![CDAT x></r>", {L"cdata_section_syntax"}, {L"r"}},
        ParseCase{L"<r><!DOCX></r>", {L"doctype_tag_syntax"}, {L"r"}},
        ParseCase{L"<r/><!-- open", {L"unterminated_tag_syntax"}, {L"r"}},
        ParseCase{L"<r/><s a=\"1", {L"unterminated_tag_syntax"}, {L"r"}},
        ParseCase{L"<r/><", {L"unterminated_tag_syntax"}, {L"r"}},
        ParseCase{L"<r a=\"x>y\"><s/></r>", {}, {L"r"}},
        ParseCase{L"<a><b></b></c></a>", {L"lone_end_tag"}, {L"a"}},
        ParseCase{L"<a><b><c></a>", {L"unended_start_tag", L"unended_start_tag"}, {L"a"}},
        ParseCase{L"<a>", {L"unended_start_tag"}, {L"a"}}));

// FindElement looks only at siblings after the current element, EnterElement moves among the
// current element's children, and LeaveElement makes the parent current again while remembering
// the child position.
TEST(MarkupDocument, NavigatesIntoAndOutOfElements) {
    MarkupDocument doc;
    doc.SetText(L"<a><b/><c><d/></c><b x=\"2\"/></a>");
    ASSERT_TRUE(doc.FindElement(L"a"));
    doc.EnterElement();
    ASSERT_TRUE(doc.FindElement(L"b"));
    ASSERT_TRUE(doc.FindElement(L"b"));  // the next b, after the current one
    EXPECT_EQ(doc.GetAttribute(L"x"), L"2");
    EXPECT_FALSE(doc.FindElement(L"c"));  // nothing after the second b
    EXPECT_EQ(doc.GetAttribute(L"x"), L"2");  // a failed find leaves the position
    doc.LeaveElement();
    EXPECT_EQ(doc.GetTagName(), L"a");
    doc.EnterElement();  // back to the child position that was left
    EXPECT_EQ(doc.GetTagName(), L"b");
}

// The two failed finds consume nothing, so the third still finds List as the first element.
TEST(MarkupDocument, FindMatchesWholeCaseSensitiveNames) {
    MarkupDocument doc;
    doc.SetText(L"<List/>");
    EXPECT_FALSE(doc.FindElement(L"Lis"));
    EXPECT_FALSE(doc.FindElement(L"list"));
    EXPECT_TRUE(doc.FindElement(L"List"));
}

// At the top, LeaveElement has no parent to move to and both positions stay 0; with no current
// element every read comes back empty and SetAttribute returns false.
TEST(MarkupDocument, LeaveAndEnterAtTheTopAreHarmless) {
    MarkupDocument doc;
    doc.SetText(L"<a/>");
    doc.LeaveElement();
    EXPECT_EQ(doc.ParentPos(), 0);
    EXPECT_EQ(doc.CurrentPos(), 0);
    doc.EnterElement();  // nothing current
    EXPECT_EQ(doc.ParentPos(), 0);
    EXPECT_FALSE(doc.FindElement(L"b"));
    EXPECT_EQ(doc.GetAttribute(L"x"), L"");
    EXPECT_FALSE(doc.SetAttribute(L"x", L"1"));
}

// The whole string a(b).c-d has to match as one name, so the name must not end at the parenthesis,
// dot or hyphen.
TEST(MarkupDocument, ParenthesesAndPunctuationBelongToTagNames) {
    MarkupDocument doc;
    doc.SetText(L"<r><a(b).c-d/></r>");
    doc.FindElement(L"r");
    doc.EnterElement();
    EXPECT_TRUE(doc.FindElement(L"a(b).c-d"));
}

// AddElement places the new element after the current one, or as the first child right after
// EnterElement, and SetAttribute writes to the element just added. Entering b and adding c turns
// <b/> into <b>...</b>, and each tag goes on its own line ending in CR LF.
TEST(MarkupDocument, BuildsOneElementPerLineWithCrLf) {
    MarkupDocument doc;
    doc.SetText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    ASSERT_TRUE(doc.AddElement(L"root"));
    doc.EnterElement();
    doc.AddElement(L"a");
    doc.SetAttribute(L"n", 1);
    doc.SetAttribute(L"m", L"two");
    doc.AddElement(L"b");
    doc.EnterElement();
    doc.AddElement(L"c");
    doc.LeaveElement();
    doc.AddElement(L"d");
    EXPECT_EQ(doc.Text(),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n<a n=\"1\" m=\"two\"/>\r\n<b>\r\n<c/>\r\n"
              L"</b>\r\n<d/>\r\n</root>\r\n");
}

// Every edit moves the text after it, so the stored positions of later elements have to move with
// it. SetText on the edited result must return true, and the text must match exactly.
TEST(MarkupDocument, EditsKeepTheIndexInStepWithTheText) {
    MarkupDocument doc;
    doc.SetText(L"<r>\r\n<a/>\r\n<b>\r\n<c/>\r\n</b>\r\n<d></d>\r\n<e>text</e>\r\n</r>\r\n");
    doc.FindElement(L"r");
    doc.EnterElement();
    doc.FindElement(L"a");
    doc.SetAttribute(L"x", L"long value");       // shifts b, c, d, e
    doc.AddElement(L"a2");                       // after a
    doc.FindElement(L"b");
    doc.SetAttribute(L"y", L"1");                // shifts its child c
    doc.FindElement(L"d");
    doc.EnterElement();
    doc.AddElement(L"d1");                       // into an element with an end tag
    doc.LeaveElement();
    doc.FindElement(L"e");
    doc.EnterElement();
    doc.AddElement(L"e1");
    doc.LeaveElement();
    // LeaveElement made e current again, so x goes on e and not on its child e1.
    doc.SetAttribute(L"x", L"changed");
    doc.SetAttribute(L"x", L"again");            // replaces, does not repeat
    const std::wstring edited = doc.Text();

    MarkupDocument again;
    EXPECT_TRUE(again.SetText(edited)) << again.ResultLog();
    EXPECT_EQ(edited,
              L"<r>\r\n<a x=\"long value\"/>\r\n<a2/>\r\n<b y=\"1\">\r\n<c/>\r\n</b>\r\n<d>\r\n<d1/>\r\n</d>\r\n"
              L"<e x=\"again\">text\r\n<e1/>\r\n</e>\r\n</r>\r\n");
}

// The document is navigated and read after the edits with no SetText in between, so the stored
// offsets of b, c and the end of r must already have been shifted by both attribute inserts.
TEST(MarkupDocument, EditedIndexFindsEveryElementWithoutReparsing) {
    MarkupDocument doc;
    doc.SetText(L"<r>\r\n<a/>\r\n<b>\r\n<c/>\r\n</b>\r\n</r>\r\n");
    doc.FindElement(L"r");
    doc.EnterElement();
    doc.FindElement(L"a");
    doc.SetAttribute(L"x", L"a value that moves everything after it");
    doc.FindElement(L"b");
    doc.SetAttribute(L"q", L"&<>");
    doc.EnterElement();
    ASSERT_TRUE(doc.FindElement(L"c"));
    doc.SetAttribute(L"z", L"3");
    EXPECT_EQ(doc.GetAttribute(L"z"), L"3");
    doc.LeaveElement();
    // The encoded form of &<> is longer than the value, yet reading decodes it back to the three
    // characters.
    EXPECT_EQ(doc.GetAttribute(L"q"), L"&<>");
    doc.LeaveElement();
    EXPECT_EQ(doc.GetTagName(), L"r");
    // Entering r again returns to b, the child last current, not to the first child a.
    doc.EnterElement();
    EXPECT_EQ(doc.GetTagName(), L"b");
}

// Each value must read back exactly, so the & in &amp; has to be encoded itself rather than passed
// through as a reference.
TEST(MarkupDocument, AttributeValuesRoundTripThroughEncoding) {
    const std::wstring values[] = {L"<120 ms>", L"<>|", L"'", L"Ctrl&Caps Exchange", L"\"q\"", L"&amp;", L"\u4E2D\u6587"};
    for (const auto& value : values) {
        MarkupDocument doc;
        doc.AddElement(L"x");
        doc.SetAttribute(L"t1", value);
        EXPECT_EQ(doc.GetAttribute(L"t1"), value);
    }
    MarkupDocument doc;
    doc.AddElement(L"x");
    doc.SetAttribute(L"t1", L"<120 ms>");
    EXPECT_EQ(doc.Text(), L"<x t1=\"&lt;120 ms&gt;\"/>\r\n");
    // All five special characters become named references, the apostrophe too.
    EXPECT_EQ(MarkupDocument::EncodeAttribute(L"<&>\"'"), L"&lt;&amp;&gt;&quot;&apos;");
}

TEST(MarkupDocument, DecodesReferences) {
    struct Case {
        const wchar_t* raw;
        std::wstring decoded;
    };
    // Decimal and hex numeric references are decoded. A bare &, an unknown name, and a number that
    // is empty, unterminated, too large, a surrogate or zero are all left as written. &#x1F600; is
    // expected as a single wchar_t.
    const Case cases[] = {
        {L"&#65;&#x42;", L"AB"},
        {L"a & b", L"a & b"},
        {L"&unknown; &;", L"&unknown; &;"},
        {L"&lt;&gt;&amp;&quot;&apos;", L"<>&\"'"},
        {L"&AMP;&Lt;", L"&<"},                        // names compare lowered
        {L"&eacute;&Eacute;&copy;&nbsp;", L"\u00E9\u00E9\u00A9\u00A0"},  // lowered: both é
        {L"&dArr;&THORN;&Sigma;&OElig;", L"\u2193\u00FE\u03C3\u0153"},
        {L"&thetasym;&frac12;", L"\u03D1\u00BD"},
        {L"&abcdefghij;", L"&abcdefghij;"},            // longer than 9: not a name
        {L"&#x1F600;", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {L"&#;&#x;&#65&#99999999999;&#xD800;&#0;", L"&#;&#x;&#65&#99999999999;&#xD800;&#0;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkupDocument::DecodeAttribute(c.raw), c.decoded) << std::wstring(c.raw).size();
    }
}

// The parser accepts spaces around '=', single quotes, a name with no value (read as empty) and an
// unquoted value.
TEST(MarkupDocument, ReadsSingleQuotedAndOddlySpacedAttributes) {
    MarkupDocument doc;
    doc.SetText(L"<a b = 'x' c=\"y\" d e=f/>");
    doc.FindElement(L"a");
    EXPECT_EQ(doc.GetAttribute(L"b"), L"x");
    EXPECT_EQ(doc.GetAttribute(L"c"), L"y");
    EXPECT_EQ(doc.GetAttribute(L"e"), L"f");
    EXPECT_EQ(doc.GetAttribute(L"d"), L"");
    // The replacement stays inside b's single quotes and keeps its spacing, so the apostrophe has
    // to be written as &apos;.
    doc.SetAttribute(L"b", L"'");
    // d had no value, so ="1" is added right after its name and the order of attributes does not
    // change.
    doc.SetAttribute(L"d", L"1");
    EXPECT_EQ(doc.Text(), L"<a b = '&apos;' c=\"y\" d=\"1\" e=f/>");
}

// Each tag is read both ways and the results must agree for every name, including an empty name
// and a missing one. The values start as stale, so a slot GetAttributes left untouched would show.
TEST(MarkupDocument, ReadingSeveralAttributesAtOnceGivesWhatEachReadGives) {
    const wchar_t* tags[] = {
        L"<a b = 'x' c=\"y\" d e=f/>",
        L"<a b=\"1\" b=\"2\" c=\"&lt;3&gt;&#65;&amp\"/>",           // the first of a repeated name counts
        L"<a \"stray b=\" c='r' = d=\"s\"/>",                    // a stray quote hides what it spans
        L"<a bb=\"long\" b=\"short\" cb=\"x\" ID=\"7\" t1=\"&#x1F600; &unknown;\"/>",
        L"<a b= \"spaced\" c= d/>",
        L"<a/>",
    };
    const std::vector<std::wstring_view> names = {L"b", L"c", L"d", L"e", L"ID", L"t1", L"bb", L"", L"missing"};
    for (const wchar_t* tag : tags) {
        MarkupDocument doc;
        doc.SetText(tag);
        ASSERT_TRUE(doc.FindElement(L"a")) << tag;
        std::vector<std::wstring> values(names.size(), L"stale");
        doc.GetAttributes(names, values);
        for (std::size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(values[k], doc.GetAttribute(names[k])) << tag << " / " << std::wstring(names[k]);
        }
    }
    // With no element current, the value is cleared to empty rather than left stale.
    MarkupDocument none;  // no current element: every value empty
    std::vector<std::wstring> values(1, L"stale");
    none.GetAttributes(names, values);
    EXPECT_EQ(values[0], L"");
}

// Each of the 500 lone end tags would be logged. The log may pass kResultLogLimit but by fewer
// than 200 characters, so entries stop being added soon after the limit.
TEST(MarkupDocument, ResultLogStopsGrowingPastItsLimit) {
    std::wstring text;
    for (int i = 0; i < 500; ++i) text += L"</x>";
    MarkupDocument doc;
    doc.SetText(text);
    EXPECT_GT(doc.ResultLog().size(), MarkupDocument::kResultLogLimit);
    EXPECT_LT(doc.ResultLog().size(), MarkupDocument::kResultLogLimit + 200);
}

// Nesting deeper than kMaxDepth is cut off: exactly kMaxDepth elements are kept and depth_limit is
// logged. The walk enters a at each level in turn and must reach kMaxDepth levels before
// FindElement fails.
TEST(MarkupDocument, DeepNestingIsBoundedNotRecursive) {
    std::wstring text;
    for (int i = 0; i < 100000; ++i) text += L"<a>";
    for (int i = 0; i < 100000; ++i) text += L"</a>";
    MarkupDocument doc;
    doc.SetText(text);
    EXPECT_EQ(doc.ElementCount(), static_cast<std::size_t>(MarkupDocument::kMaxDepth));
    EXPECT_NE(doc.ResultLog().find(L"depth_limit"), std::wstring::npos);
    int depth = 0;
    while (doc.FindElement(L"a")) {
        doc.EnterElement();
        ++depth;
    }
    EXPECT_EQ(depth, MarkupDocument::kMaxDepth);
}

// A name that is empty or holds a space or '/' is refused, as is an attribute name with '=' or a
// quote. A refusal leaves the text unchanged, so only <a/> remains.
TEST(MarkupDocument, RefusesNamesThatWouldBreakTheMarkup) {
    MarkupDocument doc;
    EXPECT_FALSE(doc.AddElement(L""));
    EXPECT_FALSE(doc.AddElement(L"a b"));
    EXPECT_FALSE(doc.AddElement(L"a/"));
    ASSERT_TRUE(doc.AddElement(L"a"));
    EXPECT_FALSE(doc.SetAttribute(L"x=\"", L"1"));
    EXPECT_EQ(doc.Text(), L"<a/>\r\n");
}

}  // namespace

namespace {

TEST(MarkupDocument, StrayQuotesInATagDoNotHideAttributesSetLater) {
    // The parser saw "x=" as a quoted span; attribute lookup must see the same spans.
    MarkupDocument doc;
    // Even with the quoted span "x=" in the way, b still reads as c and & reads as 2.
    doc.SetText(L"<a 1y \"x=\"&='2' b=c\"d e\">");
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"b"), L"c");
    // The new attribute fz goes into the same tag, and it and the earlier ones must all still be
    // found afterwards.
    ASSERT_TRUE(doc.SetAttribute(L"fz", L"v"));
    EXPECT_EQ(doc.GetAttribute(L"fz"), L"v");
    EXPECT_EQ(doc.GetAttribute(L"&"), L"2");

    doc.SetText(L"<l version= w=\"1\" v = 'x'>");
    ASSERT_TRUE(doc.FindElement(L"l"));
    EXPECT_EQ(doc.GetAttribute(L"w"), L"1");
    EXPECT_EQ(doc.GetAttribute(L"v"), L"x");
    // version= has no value before w; setting it fills in the quoted value right after the '=' and
    // leaves w and v as written.
    ASSERT_TRUE(doc.SetAttribute(L"version", L"2"));
    EXPECT_EQ(doc.Text(), L"<l version=\"2\" w=\"1\" v = 'x'>");
}

}  // namespace
