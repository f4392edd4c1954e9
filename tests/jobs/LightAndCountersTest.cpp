// Colours and press counters between the document and the virtual keyboard.
#include <array>

#include "core/jobs/Conversion.h"
#include "tests/jobs/JobsFixture.h"

namespace jobs::test {
namespace {

using LightAndCounters = VirtualKeyboardTest;

TEST_F(LightAndCounters, ColoursGoOutInKeyOrderAndComeBackIntoKeysOneTo66) {
    for (int key = 0; key < kKeyIndexCount; ++key) doc->LightColours[key] = {key, 2 * key, 255 - key};
    ASSERT_TRUE(conversion::WriteLightColours(*doc));
    const auto area = keyboard->lightArea();
    EXPECT_EQ(area[0], 1);
    EXPECT_EQ(area[1], 2);
    EXPECT_EQ(area[2], 254);
    EXPECT_EQ(area[195], 66);
    EXPECT_EQ(area[196], 132);
    EXPECT_EQ(area[197], 189);

    hwi::VirtualKeyboard::LightBytes changed{};
    for (std::size_t i = 0; i < changed.size(); ++i) changed[i] = static_cast<unsigned char>(i);
    keyboard->setLightArea(changed);
    doc->LightColours[0] = {7, 8, 9};
    ASSERT_TRUE(conversion::ReadLightColours(*doc));
    EXPECT_EQ(doc->LightColours[1], (RgbColour{0, 1, 2}));
    EXPECT_EQ(doc->LightColours[66], (RgbColour{195, 196, 197}));
    EXPECT_EQ(doc->LightColours[0], (RgbColour{7, 8, 9}));  // key 0 is no key
}

std::array<std::uint32_t, 66> Counts(std::initializer_list<std::uint32_t> first) {
    std::array<std::uint32_t, 66> counts{};
    std::size_t i = 0;
    for (auto c : first) counts[i++] = c;
    return counts;
}

TEST_F(LightAndCounters, CountersGiveTheMostAndLeastPressedKeys) {
    struct Case {
        std::array<std::uint32_t, 66> counts;
        int most;
        int least;
    };
    auto late = Counts({0, 5});
    late[65] = 1;  // a single press on the last key
    const Case cases[] = {
        {Counts({0, 5, 5, 2, 0}), 2, 4},  // ties keep the lower key
        {Counts({}), -1, -1},
        {Counts({3}), 1, 1},
        {late, 2, 66},
    };
    for (const Case& c : cases) {
        keyboard->setCounters(c.counts);
        ASSERT_TRUE(conversion::ReadPressCounts(*doc));
        EXPECT_EQ(doc->MostPressedKey, c.most);
        EXPECT_EQ(doc->LeastPressedKey, c.least);
        for (int key = 1; key <= 66; ++key) EXPECT_EQ(doc->PressCounts[key], static_cast<int>(c.counts[key - 1]));
    }
}

// A transfer that fails is reported, and a failed read leaves the document as it was.
TEST_F(LightAndCounters, FailedTransfersAreReportedAndChangeNothing) {
    doc->LightColours[3] = {1, 2, 3};
    keyboard->unplug();
    EXPECT_FALSE(conversion::WriteLightColours(*doc));
    EXPECT_FALSE(conversion::ReadLightColours(*doc));
    EXPECT_EQ(doc->LightColours[3], (RgbColour{1, 2, 3}));
    EXPECT_FALSE(conversion::ReadPressCounts(*doc));
    EXPECT_LT(doc->PressCounts[1], 0);  // still "not read"
    EXPECT_EQ(doc->MostPressedKey, -1);
}

using KeyTableFailures = VirtualKeyboardTest;

TEST_F(KeyTableFailures, RefusedWriteAtAnyPointIsAFailure) {
    // The begin report, a slot in the middle, the end report (1 + 198 + 1 reports).
    for (int k : {1, 100, 200}) {
        keyboard->refuseWrite(k);
        EXPECT_FALSE(conversion::WriteKeyTable(*doc, 0)) << "report " << k;
    }
    EXPECT_TRUE(conversion::WriteKeyTable(*doc, 0));
}

TEST_F(KeyTableFailures, ReadThatNeverCompletesLeavesTheDocumentAsItWas) {
    // Write a table, then make the keyboard answer nonsense that never ends.
    const int slot = SlotOf(9, 0);
    doc->Categories[slot] = static_cast<int>(ActionCategory::Combo);
    doc->KeyActions[slot] = MakeList({L"A", L"B"}, 6);
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    const auto categories = doc->Categories;
    const auto codes = doc->AssignedHw;
    doc->KeyActions[slot] = MakeList({L"C"}, 6);

    keyboard->answerGarbage(true);
    EXPECT_FALSE(conversion::ReadKeyTable(*doc, 0));
    EXPECT_EQ(doc->Categories, categories);
    EXPECT_EQ(doc->AssignedHw, codes);
    EXPECT_EQ(doc->KeyActions[slot].Names(), std::vector<std::wstring>{L"C"});
}

}  // namespace
}  // namespace jobs::test
