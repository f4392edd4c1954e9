// Comparing a configuration with what the virtual keyboard holds after a write and a read:
// equal when the keyboard keeps everything (names a read gives back differently do not
// count), each changed key, macro and colour named, and a keyboard that silently drops a slot
// caught by the read-back.
#include "app/jobs/ConversionDiff.h"

#include <functional>

#include "app/jobs/Conversion.h"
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
    const auto chinese = conversion::CompareConfigurations(*doc, profile, DocumentState::Capture(*doc), true);
    ASSERT_EQ(chinese.size(), 3u);
    const conversion::DifferenceWording wording{true, L"当前配置", L"键盘"};
    EXPECT_EQ(conversion::DescribeDifference(*doc, chinese[1], wording),
              L"按键 32 (S) 左FN层：当前配置 宏键 F1 Down <150 ms> F1 UP (模式 0，1 次)，键盘 宏键 F1 <100 ms> F1 (模式 0，1 次)");
    EXPECT_EQ(conversion::DescribeDifference(*doc, chinese[2], wording), L"按键 5 (4) 颜色：当前配置 #000000，键盘 #FF0010");
}

TEST_F(ConversionDiff, AKeyboardThatSilentlyDropsASlotIsCaught) {
    Set(40, NoneFN, ActionCategory::Combo, 0, MakeList({L"LSHIFT", L"A"}));
    keyboard->dropDefinitionsOf(hwi::VirtualKeyboard::SlotOf(1, 40));
    const auto lines = WriteReadCompare();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(L"key 40 (", 0), 0u);
    EXPECT_NE(lines[0].find(L"NoneFN: profile Combo LSHIFT A, keyboard "), std::wstring::npos)
        << std::string(lines[0].begin(), lines[0].end());
}

}  // namespace
}  // namespace jobs::test
