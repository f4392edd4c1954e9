// A key table holding a definition the keyboard's reports cannot carry is refused whole before
// the first report, naming the key, its layer and the limit; one just inside every limit goes.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "JobsFixture.h"
#include "core/jobs/Conversion.h"

namespace jobs::test {
namespace {

constexpr int kKey = 31;  // "A" on model 1
constexpr int kLayer = RightFN;

// A list of count copies of item, used for the combo and emulation key counts.
ActionList Repeated(const wchar_t* item, int count) {
    ActionList list;
    for (int i = 0; i < count; ++i) list.AppendItem(item);
    return list;
}

// steps "A Down" items with a delay item between each pair: 2 steps give A Down, delay, A Down;
// 16384 steps give 32767 items.
ActionList PairedMacro(int steps, const wchar_t* delay) {
    ActionList list;
    for (int i = 0; i < steps; ++i) {
        if (i > 0) list.AppendItem(delay);
        list.AppendItem(L"A Down");
    }
    return list;
}

// limit and value describe the expected refusal and are only checked when refused is true.
struct LimitCase {
    const char* label;
    ActionCategory category;
    int assignedHw;
    std::function<ActionList()> actions;
    bool refused;
    conversion::KeyLimit limit;
    long long value;
};

using L = conversion::KeyLimit;

const LimitCase kCases[] = {
    {"combo of 58 keys", ActionCategory::Combo, 0, [] { return Repeated(L"A", 58); }, false, L::Refused, 0},
    {"combo of 59 keys", ActionCategory::Combo, 0, [] { return Repeated(L"A", 59); }, true, L::ComboKeys, 59},
    {"emulation of 56 keys", ActionCategory::Emulation, 0, [] { return Repeated(L"A", 56); }, false, L::Refused, 0},
    {"emulation of 57 keys", ActionCategory::Emulation, 0, [] { return Repeated(L"A", 57); }, true, L::EmulationKeys, 57},
    {"emulation interval 70000 ms", ActionCategory::Emulation, 0,
     [] {
         ActionList list = Repeated(L"A", 2);
         list.Delay = 70000;
         return list;
     },
     true, L::Delay, 70000},
    {"macro played 255 times", ActionCategory::Macro, 0,
     [] {
         ActionList list = PairedMacro(2, L"<5 ms>");
         list.Cycles = 255;
         return list;
     },
     false, L::Refused, 0},
    {"macro played 300 times", ActionCategory::Macro, 0,
     [] {
         ActionList list = PairedMacro(2, L"<5 ms>");
         list.Cycles = 300;
         return list;
     },
     true, L::MacroCycles, 300},
    {"macro step delay 65535 ms", ActionCategory::Macro, 0, [] { return PairedMacro(2, L"<65535 ms>"); }, false,
     L::Refused, 0},
    {"macro step delay 70000 ms", ActionCategory::Macro, 0, [] { return PairedMacro(2, L"<70000 ms>"); }, true,
     L::Delay, 70000},
    {"macro of 16384 recorded steps", ActionCategory::Macro, 0, [] { return PairedMacro(16384, L"<1 ms>"); }, true,
     L::MacroSteps, 16384},
    {"single code 300", ActionCategory::Single, 300, [] { return ActionList(); }, true, L::KeyCode, 300},
};

// Each case gets its own fixture, so a fresh document and virtual keyboard.
class KeyLimits : public VirtualKeyboardTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(KeyLimits, TheWholeTableIsRefusedBeforeAnythingIsSent) {
    const LimitCase& c = GetParam();
    // SlotOf maps the key and layer to the index shared by Categories, AssignedHw and KeyActions.
    const auto slot = static_cast<std::size_t>(SlotOf(kKey, kLayer));
    doc->Categories[slot] = static_cast<int>(c.category);
    doc->AssignedHw[slot] = c.assignedHw;
    doc->KeyActions[slot] = c.actions();

    // Building the table alone must find the same refusal that the write reports.
    const auto found = conversion::BuildKeyTable(*doc).refusal;
    std::optional<conversion::KeyRefusal> refused;
    const bool written = conversion::WriteKeyTable(*doc, 0, &refused);
    EXPECT_EQ(written, !c.refused);
    EXPECT_EQ(found.has_value(), c.refused);
    if (!c.refused) {
        EXPECT_FALSE(refused);
        EXPECT_FALSE(keyboard->writtenReports().empty());
        return;
    }
    // A refusal stops everything before the first report, so the keyboard saw no writes.
    EXPECT_TRUE(keyboard->writtenReports().empty());
    ASSERT_TRUE(refused);
    ASSERT_TRUE(found);
    // Both refusals must name the same key, layer, limit and value.
    for (const conversion::KeyRefusal r : {*refused, *found}) {
        EXPECT_EQ(r.key, kKey);
        EXPECT_EQ(r.layer, kLayer);
        EXPECT_EQ(r.limit, c.limit);
        EXPECT_EQ(r.value, c.value);
    }
}

// Each test is named after its label with every non-alphanumeric character made '_', so "combo of
// 58 keys" becomes "combo_of_58_keys".
INSTANTIATE_TEST_SUITE_P(Limits, KeyLimits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitCase>& param) {
                             std::string name = param.param.label;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(KeyRefusalText, NamesTheKeyTheLayerAndTheLimitInBothLanguages) {
    auto doc = NewDefaultDocument(1);
    // The last two fields are the range the text reports, here 0 to 255.
    const conversion::KeyRefusal cycles{kKey, RightFN, conversion::KeyLimit::MacroCycles, 300, 0, 255};
    EXPECT_EQ(conversion::DescribeRefusal(*doc, cycles, qv::Language::English),
              L"Key 31 (A), layer RightFN: the macro's repeat count is 300, outside what the keyboard can carry "
              L"(0 to 255). Nothing was written to the keyboard.");
    EXPECT_EQ(conversion::DescribeRefusal(*doc, cycles, qv::Language::Chinese),
              L"按键 31（A），右FN层：宏的重复次数为 300，超出键盘可承载的范围（0 到 255）。未向键盘写入任何内容。");
    // A delay refusal shows its value and range in ms, with the layer by name.
    const conversion::KeyRefusal delay{1, LeftFN, conversion::KeyLimit::Delay, 70000, 0, 65535};
    EXPECT_EQ(conversion::DescribeRefusal(*doc, delay, qv::Language::English),
              L"Key 1 (ESC), layer LeftFN: a delay is 70000 ms, outside what the keyboard can carry "
              L"(0 to 65535 ms). Nothing was written to the keyboard.");
}

}  // namespace
}  // namespace jobs::test
