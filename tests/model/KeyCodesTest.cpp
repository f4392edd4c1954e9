/*
 * Tests the key tables that BuildKeyTables fills into a ConfigDocument: names per code, the
 * CodeToHw and HwToCode maps between codes and key numbers, reading a step's text back to a key
 * number, and category names. The fixture builds the tables before each test, and one test checks
 * that lookups on an unbuilt document give the "-- --" placeholder or 0. A code plus 512 stands
 * for the key's release and is named with " UP", where the plain code gets " Down". CategoryOfHw
 * needs no tables and is checked on its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/model/ActionList.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace {

class KeyTables : public ::testing::Test {
protected:
    // A failed build stops the test here, so no lookup runs on empty tables.
    void SetUp() override { ASSERT_TRUE(BuildKeyTables(doc)); }
    ConfigDocument doc;
};

TEST(KeyTablesBeforeBuild, LookupsFindNothing) {
    ConfigDocument doc;
    EXPECT_TRUE(doc.KeyNames.empty());
    EXPECT_EQ(KeyNameOf(doc, 65, true), L"-- --");
    EXPECT_EQ(KeyNameOfHw(doc, 1), L"-- --");
    EXPECT_EQ(HwFromStepText(doc, L"A"), 0);
    EXPECT_EQ(doc.Language, qv::kDefaultLanguage);
}

// Building also switches the language to Chinese, and a second build gives equal tables rather
// than adding to them.
TEST_F(KeyTables, BuildFillsEveryTableAndSetsChinese) {
    EXPECT_EQ(doc.KeyNames.size(), 254u);
    EXPECT_EQ(doc.Language, qv::Language::Chinese);
    EXPECT_EQ(doc.CategoryNames.zh[3], L"宏键");
    EXPECT_EQ(doc.CategoryNames.en[8], L"Power");
    EXPECT_EQ(doc.KeyNames.at(220), L"\\");
    EXPECT_EQ(doc.KeyNames.at(226), L"<>|");
    EXPECT_EQ(doc.KeyNames.at(433), L"Key Scan Peroid");
    // Building twice gives the same tables.
    const auto names = doc.KeyNames;
    const auto hwToCode = doc.HwToCode;
    BuildKeyTables(doc);
    EXPECT_EQ(doc.KeyNames, names);
    EXPECT_EQ(doc.HwToCode, hwToCode);
}

// Only codes with a name get a direction. An unnamed code such as 7, and codes outside the table
// such as 1023 or -1, give the bare placeholder either way.
TEST_F(KeyTables, KeyNameOfAddsDirectionOnlyToNamedCodes) {
    struct Case {
        int code;
        bool withDirection;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {65, true, L"A Down"},        {512 + 65, true, L"A UP"},   {65, false, L"A"},
        {512 + 65, false, L"A"},      {7, true, L"-- --"},         {7, false, L"-- --"},
        {512 + 7, true, L"-- --"},    {269, false, L"(Enter)"},    {512 + 269, true, L"(Enter) UP"},
        {160, true, L"LSHIFT Down"},  {1023, true, L"-- --"},      {-1, false, L"-- --"},
        {96, false, L"(0)"},          {135, false, L"F24"},        {421, false, L"Backlight Record6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyNameOf(doc, c.code, c.withDirection), c.expected) << c.code;
}

// Any key number outside the table, from INT_MIN to INT_MAX, and a key number with no code, such
// as 178, gives the placeholder.
TEST_F(KeyTables, KeyNameOfHwIsBoundedAndNamesEveryKey) {
    struct Case {
        int hw;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, L"-- --"},   {-1, L"-- --"},           {1, L"ESC"},           {156, L"RightFN"},
        {166, L"LeftFN"}, {107, L"(Enter)"},       {204, L"<>|"},          {199, L"Left Double Click"},
        {178, L"-- --"}, {1023, L"-- --"},         {1024, L"-- --"},      {INT_MAX, L"-- --"},
        {INT_MIN, L"-- --"}, {77, L"Power"},      {130, L"Mouse Key Left"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNameOfHw(doc, c.hw), c.expected) << c.hw;
}

// Each of the 181 codes with a key number must read back through HwToCode, and each key number
// with a code must read back through CodeToHw.
TEST_F(KeyTables, CodeToHwAndHwToCodeAreInverse) {
    int mapped = 0;
    for (int code = 0; code < kKeyCodeTableSize; ++code) {
        const int hw = doc.CodeToHw[static_cast<std::size_t>(code)];
        if (hw == 0) continue;
        ++mapped;
        EXPECT_EQ(doc.HwToCode[static_cast<std::size_t>(hw)], code) << code;
        EXPECT_NE(KeyNameOfHw(doc, hw), L"-- --") << hw;  // every key number has a name
    }
    EXPECT_EQ(mapped, 181);
    for (int hw = 1; hw < kKeyCodeTableSize; ++hw) {
        const int code = doc.HwToCode[static_cast<std::size_t>(hw)];
        if (code != 0) {
            EXPECT_EQ(doc.CodeToHw[static_cast<std::size_t>(code)], hw) << hw;
        }
    }
    // The highest code without a key number overwrites entry 0.
    EXPECT_EQ(doc.HwToCode[0], 1023);
    // Key numbers no code maps to.
    for (int hw : {178, 179, 182, 198, 200, 203, 205, 1023}) EXPECT_EQ(doc.HwToCode[static_cast<std::size_t>(hw)], 0);
    EXPECT_EQ(doc.CodeToHw[999], 0);  // so "Power" (77) reads back as 333
    EXPECT_EQ(doc.HwToCode[77], 333);
    // A key number far outside the table gives code 0. HwOfCode also takes a release code, so 512
    // + 65 gives A's key number 43.
    EXPECT_EQ(CodeOfHw(doc, 5000), 0);
    EXPECT_EQ(HwOfCode(doc, 512 + 65), 43);
}

TEST_F(KeyTables, SpotChecksOfTheKeyNumbering) {
    const std::pair<int, int> hwToCode[] = {{1, 27},   {2, 112},  {13, 123}, {24, 48},  {54, 13},
                                            {74, 163}, {75, 331}, {107, 269}, {108, 364}, {177, 433},
                                            {180, 436}, {181, 437}, {199, 455}, {204, 226}};
    for (const auto& [hw, code] : hwToCode) {
        EXPECT_EQ(doc.HwToCode[static_cast<std::size_t>(hw)], code) << hw;
        EXPECT_EQ(doc.CodeToHw[static_cast<std::size_t>(code)], hw) << code;
    }
}

// A text gives a delay only in the whole "<N ms>" form with N made of digits, and the value
// saturates at INT_MAX when too large. Any other text must match a name exactly, case and spaces
// included, with at most a " Down" or " UP" suffix.
TEST_F(KeyTables, HwFromStepTextReadsDelaysAndNames) {
    struct Case {
        const wchar_t* text;
        int expected;
    };
    const Case cases[] = {
        {L"<250 ms>", 250},       {L"<0 ms>", 0},          {L"<65535 ms>", 65535},
        {L"<x ms>", 0},           {L"ms>", 0},             {L"<ms>", 0},
        {L"<99999999999 ms>", INT_MAX},
        // Only a whole delay item gives its number; anything else is looked up as a name.
        {L"< -5 ms>", 0},         {L"<5 ms>x", 0},         {L"A Down <5 ms>", 0},
        {L"<>| Down", 204},       {L"<>| UP", 204},        {L"<>|", 204},
        {L"F1 Down", 2},          {L"F1", 2},              {L"F1 UP", 2},
        {L"f1", 0},               {L"F1 down", 0},         {L"F1 Down ", 0},
        {L"Sleep Down", 0},       {L"Sleep", 0},           {L"Reserved", 0},
        {L"A UP", 43},            {L"(Enter) Down", 107},  {L"ENTER", 54},
        {L"Mouse Key Left", 130}, {L"Power", 77},          {L"Ctrl&Caps Exchange", 152},
        {L"", 0},                 {L"-- --", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HwFromStepText(doc, c.text), c.expected) << std::wstring(c.text).size();
    // Delay items made by MakeDelayItem read back as their millisecond value.
    for (int ms : {0, 1, 30, 50, 120, 60000}) EXPECT_EQ(HwFromStepText(doc, MakeDelayItem(ms)), ms);
}

TEST_F(KeyTables, EveryKeyNameReadsBackToItsKeyNumber) {
    // Names shared with a lower code resolve to that code; "Sleep" (76) is the one key
    // number this affects.
    const std::set<int> sharedName = {76};
    // For every key number with a code, its name, its Down form and its UP form must all read back
    // to it.
    for (int hw = 1; hw < kKeyCodeTableSize; ++hw) {
        if (doc.HwToCode[static_cast<std::size_t>(hw)] == 0) continue;
        const int code = doc.HwToCode[static_cast<std::size_t>(hw)];
        const int expected = sharedName.count(hw) ? 0 : hw;
        EXPECT_EQ(HwFromStepText(doc, KeyNameOfHw(doc, hw)), expected) << hw;
        EXPECT_EQ(HwFromStepText(doc, KeyNameOf(doc, code, true)), expected) << hw;
        EXPECT_EQ(HwFromStepText(doc, KeyNameOf(doc, code + kReleaseFlag, true)), expected) << hw;
    }
}

// CategoryOfHw maps fixed ranges of key numbers to categories. The cases sit on both sides of
// range edges, for example 74 Single and 75 Power, or 156 Function and 157 Mouse.
TEST(CategoryOfHw, FollowsTheKeyNumberRanges) {
    const std::pair<int, ActionCategory> cases[] = {
        {0, ActionCategory::NotSet},       {1, ActionCategory::Single},      {74, ActionCategory::Single},
        {75, ActionCategory::Power},       {76, ActionCategory::Power},      {77, ActionCategory::Power},
        {78, ActionCategory::Single},      {107, ActionCategory::Single},    {108, ActionCategory::Multimedia},
        {125, ActionCategory::Multimedia}, {126, ActionCategory::Mouse},     {134, ActionCategory::Mouse},
        {135, ActionCategory::Function},   {156, ActionCategory::Function},  {157, ActionCategory::Mouse},
        {158, ActionCategory::Mouse},      {160, ActionCategory::Function},  {173, ActionCategory::Mouse},
        {198, ActionCategory::Function},   {199, ActionCategory::Single},    {204, ActionCategory::Single},
    };
    for (const auto& [hw, category] : cases) EXPECT_EQ(CategoryOfHw(hw), category) << hw;
}

// Indexes outside the category table, such as 9 or -1, give an empty name.
TEST_F(KeyTables, CategoryNameIsBoundedByCategory) {
    EXPECT_EQ(CategoryName(doc, qv::Language::Chinese, 0), L"未设置");
    EXPECT_EQ(CategoryName(doc, qv::Language::English, 4), L"Emulation");
    EXPECT_EQ(CategoryName(doc, qv::Language::English, 9), L"");
    EXPECT_EQ(CategoryName(doc, qv::Language::English, -1), L"");
}

}  // namespace
