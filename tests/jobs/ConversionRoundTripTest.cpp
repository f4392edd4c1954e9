// Every category written through the conversion to the virtual keyboard and read back.
#include <string>
#include <vector>

#include "core/jobs/Conversion.h"
#include "tests/jobs/JobsFixture.h"
#include "hwi/Models.h"

namespace jobs::test {
namespace {

using Items = std::vector<std::wstring>;

std::vector<std::wstring> ItemsOf(const ActionList& list) { return list.Names(); }

struct RoundTripCase {
    const char* name;
    ActionCategory category;
    int hw;
    Items items;
    bool autoInterval = false;
    int delay = 30;
    int playMode = 0;
    int cycles = 1;
    // What the keyboard gives back.
    ActionCategory readCategory;
    int readHw;             // checked for single-code categories
    Items readItems;        // checked for list categories
    std::vector<int> array; // the key configuration array written
};

class ConversionRoundTrip : public VirtualKeyboardTest, public ::testing::WithParamInterface<RoundTripCase> {};

constexpr int kKey = 5;
constexpr int kLayer = RightFN;

TEST_P(ConversionRoundTrip, WritesTheArrayAndReadsTheSameAssignmentBack) {
    const RoundTripCase& c = GetParam();
    const int slot = SlotOf(kKey, kLayer);
    doc->Categories[slot] = static_cast<int>(c.category);
    doc->AssignedHw[slot] = c.hw;
    ActionList list;
    list.SizeOfView = 9;
    for (const auto& item : c.items) list.SetNameOrAppend(kAppendRow, item);
    list.IsAutoInterval = c.autoInterval;
    list.Delay = c.delay;
    list.PlayMode = c.playMode;
    list.Cycles = c.cycles;
    doc->KeyActions[slot] = list;

    std::vector<int> array;
    conversion::BuildKeyConfig(*doc, doc->Categories[slot], c.hw, list, array);
    EXPECT_EQ(array, c.array);

    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));

    // Scribble over the slot so the read has to put everything back.
    doc->Categories[slot] = 99;
    doc->AssignedHw[slot] = 12345;
    doc->KeyActions[slot] = MakeList({L"stale"});
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));

    EXPECT_EQ(doc->Categories[slot], static_cast<int>(c.readCategory));
    const ActionList& back = doc->KeyActions[slot];
    switch (c.readCategory) {
    case ActionCategory::Combo:
    case ActionCategory::Macro:
    case ActionCategory::Emulation:
        EXPECT_EQ(ItemsOf(back), c.readItems);
        EXPECT_EQ(back.SizeOfView, c.readCategory == ActionCategory::Combo ? 6 : 9);
        break;
    case ActionCategory::NotSet:
        // Neither the code nor the list of an unset slot is touched.
        EXPECT_EQ(doc->AssignedHw[slot], 12345);
        EXPECT_EQ(ItemsOf(back), Items{L"stale"});
        break;
    default:
        EXPECT_EQ(doc->AssignedHw[slot], c.readHw);
        EXPECT_EQ(ItemsOf(back), Items{L"stale"});
        break;
    }
    if (c.readCategory == ActionCategory::Macro) {
        EXPECT_EQ(back.IsAutoInterval, c.autoInterval);
        EXPECT_EQ(back.PlayMode, c.playMode);
        EXPECT_EQ(back.Cycles, c.playMode == 0 ? c.cycles : 0);
        EXPECT_EQ(back.Delay, c.autoInterval ? c.delay : 0);
    }
    if (c.readCategory == ActionCategory::Emulation) {
        EXPECT_EQ(back.Delay, c.delay);
    }
}

const RoundTripCase kCases[] = {
    {"Single", ActionCategory::Single, 4, {}, false, 30, 0, 1, ActionCategory::Single, 4, {}, {0, 1, 4}},
    {"SingleNoKey", ActionCategory::Single, 0, {}, false, 30, 0, 1, ActionCategory::Single, 0, {}, {0, 1, 0}},
    {"Multimedia", ActionCategory::Multimedia, 110, {}, false, 30, 0, 1, ActionCategory::Multimedia, 110, {}, {0, 1, 110}},
    {"Mouse", ActionCategory::Mouse, 128, {}, false, 30, 0, 1, ActionCategory::Mouse, 128, {}, {0, 1, 128}},
    {"MouseUnitPixel", ActionCategory::Mouse, 157, {}, false, 30, 0, 1, ActionCategory::Mouse, 157, {}, {0, 1, 157}},
    {"LeftDoubleClick", ActionCategory::Mouse, 199, {}, false, 30, 0, 1, ActionCategory::Mouse, 199, {}, {0, 2, 0x82, 0x82}},
    {"Function", ActionCategory::Function, 150, {}, false, 30, 0, 1, ActionCategory::Function, 150, {}, {0, 1, 150}},
    {"Power", ActionCategory::Power, 76, {}, false, 30, 0, 1, ActionCategory::Power, 76, {}, {0, 1, 76}},
    // A single-code category read back goes by the code, whatever category wrote it.
    {"SingleOfAFunctionCode", ActionCategory::Single, 166, {}, false, 30, 0, 1, ActionCategory::Function, 166, {}, {0, 1, 166}},
    {"NotSet", ActionCategory::NotSet, 4, {}, false, 30, 0, 1, ActionCategory::NotSet, 0, {}, {}},
    {"Combo", ActionCategory::Combo, 0, {L"LCTRL", L"LALT", L"DEL"}, false, 30, 0, 1, ActionCategory::Combo, 0,
     {L"LCTRL", L"LALT", L"DEL"}, {0, 3, 67, 69, 84}},
    {"Emulation", ActionCategory::Emulation, 0, {L"A", L"B"}, false, 30, 0, 1, ActionCategory::Emulation, 0,
     {L"A", L"B"}, {1, 30, 2, 43, 60}},
    {"MacroRecordedDelays", ActionCategory::Macro, 0, {L"F1 Down", L"<100 ms>", L"F1 UP"}, false, 30, 0, 3,
     ActionCategory::Macro, 0, {L"F1", L"<100 ms>", L"F1"}, {2, 0, 3, 1, 0, 2, 2, 100, 2, 0}},
    {"MacroEvenItems", ActionCategory::Macro, 0, {L"A Down", L"<20 ms>", L"A UP", L"<7 ms>"}, false, 30, 1, 5,
     ActionCategory::Macro, 0, {L"A", L"<20 ms>", L"A"}, {2, 1, 0, 1, 0, 2, 43, 20, 43, 7}},
    {"MacroAutoInterval", ActionCategory::Macro, 0, {L"A", L"B", L"C", L"D"}, true, 50, 0, 2, ActionCategory::Macro, 0,
     {L"A", L"B", L"C", L"D"}, {2, 0, 2, 0, 50, 4, 43, 60, 58, 45}},
    {"MacroPressToggle", ActionCategory::Macro, 0, {L"Mouse Key Left"}, true, 10, 2, 9, ActionCategory::Macro, 0,
     {L"Mouse Key Left"}, {2, 2, 0, 0, 10, 1, 130}},
    // Empty lists do nothing: the keyboard gets an empty definition for the slot.
    {"EmptyMacro", ActionCategory::Macro, 0, {}, true, 30, 0, 1, ActionCategory::NotSet, 0, {}, {}},
    {"EmptyCombo", ActionCategory::Combo, 0, {}, false, 30, 0, 1, ActionCategory::NotSet, 0, {}, {0, 0}},
    // The ISO key is named "<>|": its items are keys, not delays.
    {"MacroOfTheIsoKey", ActionCategory::Macro, 0, {L"<>| Down", L"<30 ms>", L"<>| UP", L"<50 ms>"}, false, 30, 0, 1,
     ActionCategory::Macro, 0, {L"<>|", L"<30 ms>", L"<>|"}, {2, 0, 1, 1, 0, 2, 204, 30, 204, 50}},
    // A delay's number never goes out as a key code: a list of delays only is no macro, a
    // delay with no key before it has no step, and delays in a row add up.
    {"MacroOfAClosingDelayOnly", ActionCategory::Macro, 0, {L"<50 ms>"}, false, 30, 0, 1, ActionCategory::NotSet, 0, {}, {}},
    {"MacroStartingWithADelay", ActionCategory::Macro, 0, {L"<30 ms>", L"A Down", L"<20 ms>", L"A UP"}, false, 30, 0, 1,
     ActionCategory::Macro, 0, {L"A", L"<20 ms>", L"A"}, {2, 0, 1, 1, 0, 2, 43, 20, 43, 0}},
    {"MacroWithDelaysInARow", ActionCategory::Macro, 0, {L"A Down", L"<10 ms>", L"<20 ms>", L"A UP", L"<5 ms>"}, false,
     30, 0, 1, ActionCategory::Macro, 0, {L"A", L"<30 ms>", L"A"}, {2, 0, 1, 1, 0, 2, 43, 30, 43, 5}},
    {"MacroWithKeysInARow", ActionCategory::Macro, 0, {L"A Down", L"B Down", L"<5 ms>", L"A UP"}, false, 30, 0, 1,
     ActionCategory::Macro, 0, {L"A", L"<0 ms>", L"B", L"<5 ms>", L"A"}, {2, 0, 1, 1, 0, 3, 43, 0, 60, 5, 43, 0}},
    {"AutoIntervalMacroHoldingDelays", ActionCategory::Macro, 0, {L"<9 ms>", L"A Down", L"<5 ms>", L"A UP"}, true, 50, 0,
     1, ActionCategory::Macro, 0, {L"A", L"A"}, {2, 0, 1, 0, 50, 2, 43, 43}},
    {"ComboHoldingADelay", ActionCategory::Combo, 0, {L"A", L"<5 ms>", L"B"}, false, 30, 0, 1, ActionCategory::Combo, 0,
     {L"A", L"B"}, {0, 2, 43, 60}},
    {"EmulationHoldingADelay", ActionCategory::Emulation, 0, {L"<5 ms>", L"A"}, false, 30, 0, 1,
     ActionCategory::Emulation, 0, {L"A"}, {1, 30, 1, 43}},
};

INSTANTIATE_TEST_SUITE_P(AllCategories, ConversionRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

using Payload = hwi::VirtualKeyboard::Payload;

Payload PayloadOf(std::initializer_list<int> bytes) {
    Payload p{};
    std::size_t i = 0;
    for (int b : bytes) p[i++] = static_cast<unsigned char>(b);
    return p;
}

using ConversionBytes = VirtualKeyboardTest;

TEST_F(ConversionBytes, RecordedMacroReachesTheKeyboardAsOneReportWithPerStepDelays) {
    const int slot = SlotOf(kKey, kLayer);
    doc->Categories[slot] = static_cast<int>(ActionCategory::Macro);
    doc->AssignedHw[slot] = 0;
    doc->KeyActions[slot] = MakeList({L"F1 Down", L"<100 ms>", L"F1 UP"});
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    // Wire layer 2 (RightFN), key 5, type 2; cycles 1, step format 1, interval 0, body 8 bytes.
    const auto reports = keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(2, kKey));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], PayloadOf({0x00, 0xF0, 0x02, 0x05, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08,
                                     0x02, 0xC8, 0x00, 0x64, 0x02, 0xC8, 0x00, 0x00}));
}

// A macro without steps would send nothing for its slot, leaving the keyboard's old
// definition in place; it is sent as an empty slot instead.
TEST_F(ConversionBytes, EmptyMacroClearsWhatTheKeyboardHeld) {
    const int slot = SlotOf(kKey, kLayer);
    doc->Categories[slot] = static_cast<int>(ActionCategory::Macro);
    doc->KeyActions[slot] = MakeList({L"A Down", L"<5 ms>", L"A UP"});
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    doc->KeyActions[slot].Clear();
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    EXPECT_EQ(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(2, kKey)),
              std::vector<Payload>{PayloadOf({0x00, 0xF0, 0x02, 0x05})});
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    EXPECT_EQ(doc->Categories[slot], 0);
}

TEST_F(ConversionBytes, LongMacroSpansSeveralReportsAndComesBackWhole) {
    const int slot = SlotOf(kKey, kLayer);
    ActionList macro;
    macro.SizeOfView = 9;
    macro.IsAutoInterval = true;
    Items expected;
    for (int i = 0; i < 60; ++i) {
        const std::wstring name(1, static_cast<wchar_t>(L'A' + i % 26));
        macro.SetNameOrAppend(kAppendRow, name);
        expected.push_back(name);
    }
    doc->Categories[slot] = static_cast<int>(ActionCategory::Macro);
    doc->KeyActions[slot] = macro;
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    EXPECT_EQ(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(2, kKey)).size(), 2u);

    doc->KeyActions[slot].Clear();
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    const ActionList& back = doc->KeyActions[slot];
    EXPECT_EQ(ItemsOf(back), expected);
    // Built by appending, as the editors do: the view ends on the last item.
    EXPECT_EQ(back.ViewStartAt, 60 - 9);
    EXPECT_EQ(back.CursorPos, 8);
}

// The whole default key map of every model survives a write and a read into another document.
class DefaultKeymapRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(DefaultKeymapRoundTrip, EverySlotComesBack) {
    const int model = GetParam();
    auto keyboard = std::make_shared<hwi::VirtualKeyboard>(model);
    hwi::test::ScopedHidBackend backend(keyboard);
    auto writer = NewDefaultDocument(model);
    ASSERT_TRUE(writer->Device.__createDev());
    ASSERT_TRUE(conversion::WriteKeyTable(*writer, 0));
    writer->Device.__closeDev();

    auto reader = NewDefaultDocument(model);
    for (int slot = 0; slot < kDocumentSlotCount; ++slot) {
        reader->Categories[slot] = -1;
        reader->AssignedHw[slot] = -1;
    }
    ASSERT_TRUE(reader->Device.__createDev());
    RecordingWindow window;
    ASSERT_TRUE(conversion::ReadKeyTable(*reader, window.handle()));
    EXPECT_EQ(window.wParams(hwi::WM_TRANSFER_PROGRESS).size(), 198u);

    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int slot = SlotOf(key, layer);
            SCOPED_TRACE(::testing::Message() << "key " << key << " layer " << layer);
            EXPECT_EQ(reader->Categories[slot], writer->Categories[slot]);
            const int expectedHw = writer->Categories[slot] != 0 ? writer->AssignedHw[slot] : -1;
            EXPECT_EQ(reader->AssignedHw[slot], expectedHw);
        }
    }
    // Key 0 belongs to no key and is never read.
    EXPECT_EQ(reader->Categories[SlotOf(0, 0)], -1);
}

INSTANTIATE_TEST_SUITE_P(Models, DefaultKeymapRoundTrip, ::testing::ValuesIn(hwi::ModelValues()));

// Arrays from the keyboard carry counts that may exceed what the array holds.
TEST(DecodeKeyConfig, CountsBeyondTheArrayAreCutToIt) {
    auto doc = NewDefaultDocument(1);
    struct Case {
        std::vector<int> values;
        ActionCategory category;
        std::size_t items;
    };
    const Case cases[] = {
        {{0, 1000, 4, 5, 6}, ActionCategory::Combo, 3},
        {{0, -3, 4}, ActionCategory::NotSet, 0},
        {{1, 30, 999, 43}, ActionCategory::Emulation, 1},
        {{2, 0, 1, 0, 30, 70000, 43, 44}, ActionCategory::Macro, 2},
        {{2, 0, 1, 1, 0, 70000, 43, 100, 44}, ActionCategory::Macro, 1},
        {{2, 0, 1, 1, 0, 70000, 43, 100, 44, 5}, ActionCategory::Macro, 3},
        {{7, 1, 4}, ActionCategory::NotSet, 0},
        {{0}, ActionCategory::NotSet, 0},
    };
    for (const Case& c : cases) {
        ActionList list;
        const auto result = conversion::DecodeKeyConfig(*doc, c.values.data(), static_cast<int>(c.values.size()), list);
        EXPECT_EQ(result.category, static_cast<int>(c.category)) << c.values[0] << " " << c.values.size();
        EXPECT_EQ(list.Names().size(), c.items) << c.values[0] << " " << c.values.size();
    }
}

// A delay word the keyboard sends back negative (its top bit set) is still a delay: it reads as
// 0 ms, and the macro built from it again keeps its steps instead of taking the text for a key.
TEST(DecodeKeyConfig, NegativeDelayReadsAsZeroAndKeepsTheSteps) {
    auto doc = NewDefaultDocument(1);
    const std::vector<int> values{2, 0, 1, 1, 0, 2, 4, -1, 5, 50};
    ActionList list;
    const auto first = conversion::DecodeKeyConfig(*doc, values.data(), static_cast<int>(values.size()), list);
    ASSERT_EQ(list.Names().size(), 3u);
    EXPECT_EQ(list.Names()[1], L"<0 ms>");
    std::vector<int> rebuilt;
    conversion::BuildKeyConfig(*doc, first.category, first.assignedHw, list, rebuilt);
    ActionList again;
    conversion::DecodeKeyConfig(*doc, rebuilt.data(), static_cast<int>(rebuilt.size()), again);
    EXPECT_EQ(again.Names(), list.Names());
}

}  // namespace
}  // namespace jobs::test
