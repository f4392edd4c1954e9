// The write of the keys asks first when the keymap would lock a Fn layer away: No sends
// nothing and keeps Modified, Yes writes.
#include "core/model/FnLockout.h"

#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;
using qv::MessageResult;

class MainLockoutTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
    }
};

TEST_F(MainLockoutTest, AWriteThatLosesTheLeftFnLayerAsksFirst) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        doc.Categories[static_cast<std::size_t>(SlotOf(57, layer))] = static_cast<int>(ActionCategory::Single);
        doc.AssignedHw[static_cast<std::size_t>(SlotOf(57, layer))] = 43;
    }
    doc.Modified = 1;
    const auto reportsBefore = keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 57));

    platform.messageAnswers.push_back(MessageResult::No);
    Click(CMoraDlg::kWriteKeys);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, qv::MessageButtons::YesNo);
    EXPECT_TRUE(platform.messages[0].text.startsWith("左FN层有按键设置（按键 1 (ESC)")) << platform.messages[0].text.toStdString();
    EXPECT_TRUE(platform.messages[0].text.endsWith("仍然写入键盘？"));
    EXPECT_TRUE(platform.modalWindows.empty());  // no job ran
    EXPECT_EQ(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 57)), reportsBefore);
    EXPECT_EQ(doc.Modified, 1);

    platform.messageAnswers.push_back(MessageResult::Yes);
    Click(CMoraDlg::kWriteKeys);
    EXPECT_EQ(platform.messages.back().text, "OK!!");
    EXPECT_EQ(doc.Modified, 0);
}

}  // namespace
}  // namespace qvtest
