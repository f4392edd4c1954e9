// Comparing a configuration with what the virtual keyboard holds after a write and a read:
// equal when the keyboard keeps everything (names a read gives back differently do not
// count), each changed key, macro and colour named, and a keyboard that silently drops a slot
// caught by the read-back.
#include "core/jobs/ConversionDiff.h"

#include <functional>

#include "core/jobs/Conversion.h"
#include "JobsFixture.h"

namespace jobs::test {
namespace {

class ConversionDiff : public VirtualKeyboardTest {
protected:
    void Set(int key, int layer, ActionCategory kind, int hw, ActionList list = {}) {
        const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
        doc->Categories[slot] = static_cast<int>(kind);
        doc->AssignedHw[slot] = hw;
        doc->KeyActions[slot] = list;
    }
    // Writes the document, reads the keyboard back, and compares with what was written.
    std::vector<std::wstring> WriteReadCompare(const std::function<void()>& between = nullptr) {
        const DocumentState sent = DocumentState::Capture(*doc);
        EXPECT_TRUE(conversion::WriteKeyTable(*doc, 0));
        EXPECT_TRUE(conversion::WriteLightColours(*doc));
        if (between) between();
        EXPECT_TRUE(conversion::ReadKeyTable(*doc, 0));
        EXPECT_TRUE(conversion::ReadLightColours(*doc));
        std::vector<std::wstring> lines;
        for (const auto& d : conversion::CompareConfigurations(*doc, sent, DocumentState::Capture(*doc)))
            lines.push_back(conversion::DescribeDifference(*doc, d));
        return lines;
    }
};

TEST_F(ConversionDiff, AKeyboardHoldingEverythingIsEqual) {
    Set(31, NoneFN, ActionCategory::Combo, 0, MakeList({L"LCTRL", L"C"}));
    Set(32, LeftFN, ActionCategory::Macro, 0, MakeList({L"F1 Down", L"<100 ms>", L"F1 UP"}));
    Set(33, RightFN, ActionCategory::Mouse, 199);
    doc->LightColours[5] = {255, 0, 16};
    EXPECT_EQ(WriteReadCompare(), std::vector<std::wstring>{});
}

// Recorded macros end with the delay after their last release and name keys with " Down" and
// " UP"; the keyboard keeps neither, and an empty combo or emulation comes back as no key. All
// of that is what the keyboard holds, so none of it may count as a difference.
TEST_F(ConversionDiff, EveryKindOnEveryLayerReadsBackEqual) {
    auto with = [](ActionList list, auto&& set) {
        set(list);
        return list;
    };
    for (int layer : {NoneFN, RightFN, LeftFN}) {
        Set(1, layer, ActionCategory::Macro, 0, MakeList({L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"}));
        Set(2, layer, ActionCategory::Macro, 0,
            with(MakeList({L"LSHIFT Down", L"<15 ms>", L"B Down", L"<40 ms>", L"B UP", L"<10 ms>", L"LSHIFT UP",
                           L"<30 ms>", L"Mouse Key Left", L"<50 ms>"}),
                 [](ActionList& l) {
                     l.PlayMode = 1;
                     l.Cycles = 3;
                 }));
        Set(3, layer, ActionCategory::Macro, 0, with(MakeList({L"C", L"D", L"E"}), [](ActionList& l) {
                l.IsAutoInterval = true;
                l.Delay = 40;
                l.Cycles = 7;
            }));
        Set(4, layer, ActionCategory::Combo, 0, MakeList({L"LCTRL", L"LALT", L"DEL"}, 6));
        Set(5, layer, ActionCategory::Emulation, 0, with(MakeList({L"H", L"I"}), [](ActionList& l) { l.Delay = 25; }));
        Set(6, layer, ActionCategory::Combo, 0, MakeList({}, 6));
        Set(7, layer, ActionCategory::Emulation, 0, MakeList({}));
        Set(8, layer, ActionCategory::Multimedia, 110);
        Set(9, layer, ActionCategory::Mouse, 128);
        Set(10, layer, ActionCategory::Mouse, 199);
        Set(11, layer, ActionCategory::Function, 140);
        Set(12, layer, ActionCategory::Power, 76);
        Set(13, layer, ActionCategory::Single, 4);
        Set(14, layer, ActionCategory::NotSet, 0);
    }
    EXPECT_EQ(WriteReadCompare(), std::vector<std::wstring>{});
    // Reading twice changes nothing either: the keyboard's side is already in its own form.
    const DocumentState once = DocumentState::Capture(*doc);
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    EXPECT_TRUE(conversion::CompareConfigurations(*doc, once, DocumentState::Capture(*doc)).empty());
}

TEST_F(ConversionDiff, KeysMacrosAndColoursThatDifferAreNamed) {
    const auto sent = [&] {
        Set(31, NoneFN, ActionCategory::Combo, 0, MakeList({L"LCTRL", L"C"}));
        Set(32, LeftFN, ActionCategory::Macro, 0, MakeList({L"F1 Down", L"<100 ms>", L"F1 UP"}));
        doc->LightColours[5] = {255, 0, 16};
    };
    sent();
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    ASSERT_TRUE(conversion::WriteLightColours(*doc));
    // The profile now differs from the keyboard in a key, a macro's delay and a colour.
    Set(31, NoneFN, ActionCategory::Single, 43);
    Set(32, LeftFN, ActionCategory::Macro, 0, MakeList({L"F1 Down", L"<150 ms>", L"F1 UP"}));
    doc->LightColours[5] = {0, 0, 0};
    const DocumentState profile = DocumentState::Capture(*doc);
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    ASSERT_TRUE(conversion::ReadLightColours(*doc));
    std::vector<std::wstring> lines;
    for (const auto& d : conversion::CompareConfigurations(*doc, profile, DocumentState::Capture(*doc)))
        lines.push_back(conversion::DescribeDifference(*doc, d));
    EXPECT_EQ(lines, (std::vector<std::wstring>{
                         L"key 31 (A) NoneFN: profile Single A, keyboard Combo LCTRL C",
                         L"key 32 (S) LeftFN: profile Macro F1 Down <150 ms> F1 UP (mode 0, 1x), "
                         L"keyboard Macro F1 <100 ms> F1 (mode 0, 1x)",
                         L"key 5 (4) colour: profile #000000, keyboard #FF0010",
                     }));
    // The main window tells them in Chinese when it shows Chinese.
    const auto chinese = conversion::CompareConfigurations(*doc, profile, DocumentState::Capture(*doc), qv::Language::Chinese);
    ASSERT_EQ(chinese.size(), 3u);
    const conversion::DifferenceWording wording{qv::Language::Chinese, L"当前配置", L"键盘"};
    EXPECT_EQ(conversion::DescribeDifference(*doc, chinese[1], wording),
              L"按键 32 (S) 左FN层：当前配置 宏键 F1 Down <150 ms> F1 UP (模式 0，1 次)，键盘 宏键 F1 <100 ms> F1 (模式 0，1 次)");
    EXPECT_EQ(conversion::DescribeDifference(*doc, chinese[2], wording), L"按键 5 (4) 颜色：当前配置 #000000，键盘 #FF0010");
}

TEST_F(ConversionDiff, ARecordedMacroThatDiffersOnlyInADelayIsNamed) {
    Set(20, RightFN, ActionCategory::Macro, 0, MakeList({L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"}));
    ASSERT_TRUE(conversion::WriteKeyTable(*doc, 0));
    Set(20, RightFN, ActionCategory::Macro, 0, MakeList({L"A Down", L"<125 ms>", L"A UP", L"<50 ms>"}));
    const DocumentState profile = DocumentState::Capture(*doc);
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    std::vector<std::wstring> lines;
    for (const auto& d : conversion::CompareConfigurations(*doc, profile, DocumentState::Capture(*doc)))
        lines.push_back(conversion::DescribeDifference(*doc, d));
    EXPECT_EQ(lines, (std::vector<std::wstring>{
                         L"key 20 (R) RightFN: profile Macro A Down <125 ms> A UP <50 ms> (mode 0, 1x), "
                         L"keyboard Macro A <120 ms> A (mode 0, 1x)",
                     }));
}

TEST_F(ConversionDiff, AKeyboardThatSilentlyDropsASlotIsCaught) {
    Set(40, NoneFN, ActionCategory::Combo, 0, MakeList({L"LSHIFT", L"A"}));
    keyboard->dropDefinitionsOf(hwi::VirtualKeyboard::SlotOf(1, 40));
    const auto lines = WriteReadCompare();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(L"key 40 (", 0), 0u);
    EXPECT_NE(lines[0].find(L"NoneFN: profile Combo LSHIFT A, keyboard "), std::wstring::npos)
        << std::string(lines[0].begin(), lines[0].end());

    // A recorded macro the keyboard loses is caught as well, among keys it keeps.
    keyboard->dropDefinitionsOf(hwi::VirtualKeyboard::SlotOf(3, 41));
    Set(41, LeftFN, ActionCategory::Macro, 0, MakeList({L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"}));
    Set(42, LeftFN, ActionCategory::Macro, 0, MakeList({L"B Down", L"<60 ms>", L"B UP", L"<50 ms>"}));
    const auto macro = WriteReadCompare();
    ASSERT_EQ(macro.size(), 1u);
    EXPECT_EQ(macro[0].rfind(L"key 41 (", 0), 0u);
    EXPECT_NE(macro[0].find(L"LeftFN: profile Macro A Down <120 ms> A UP <50 ms> (mode 0, 1x), keyboard "),
              std::wstring::npos)
        << std::string(macro[0].begin(), macro[0].end());
}

}  // namespace
}  // namespace jobs::test
