// The on-screen keyboard: one key in mode 1, up to six in order in mode 2.
#include <gtest/gtest.h>

#include <algorithm>

#include <QPlainTextEdit>

#include "tests/ui/KeySettingsFixture.h"

namespace qvtest {
namespace {

namespace vk = qv::layout::vk_ids;

class VirtualKeyTest : public KeySettingsTest {
protected:
    std::unique_ptr<qv::MoraDialogVirtual> Make(int mode) {
        qv::skin::SkinImages images;
        QString error;
        EXPECT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::VirtualKeyboard, 1, &images, &error));
        return std::make_unique<qv::MoraDialogVirtual>(doc, mode, std::move(images));
    }
    std::vector<int> Picked() const {
        return {doc.PickedKeys.begin(), doc.PickedKeys.begin() + doc.PickedCount};
    }
    // The keys the window shows as chosen, by key number.
    static std::vector<int> CheckedKeys(const qv::MoraDialogVirtual& w) {
        std::vector<int> hw;
        for (const auto& item : w.Items())
            if (item.id >= vk::kFirstKey && item.checked) hw.push_back(item.keyIndex);
        std::sort(hw.begin(), hw.end());
        return hw;
    }
};

TEST_F(VirtualKeyTest, ModeOneChoosesMovesAndClearsOneKey) {
    doc.PickedKey = 43;  // A, the caller's key
    auto w = Make(qv::MoraDialogVirtual::kSingleKey);
    auto checkedKeys = [&] { return CheckedKeys(*w); };
    EXPECT_EQ(checkedKeys(), std::vector<int>{43});
    EXPECT_EQ(w->ResultText(), QStringLiteral("单键：A"));
    w->ClickKey(60);
    EXPECT_EQ(doc.PickedKey, 60);
    EXPECT_EQ(checkedKeys(), std::vector<int>{60});
    w->ClickKey(60);  // the chosen key again clears the choice
    EXPECT_EQ(doc.PickedKey, 0);
    EXPECT_TRUE(checkedKeys().empty());
    doc.Language = qv::Language::English;
    EXPECT_EQ(w->ResultText(), QStringLiteral("Single:-- --"));
    w->ComposeCanvas();
    EXPECT_EQ(w->TextBox(vk::kResultBox)->toPlainText(), QStringLiteral("Single:-- --"));
    w->Click(vk::kOk);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(doc.PickedKey, 0);
}

TEST_F(VirtualKeyTest, ModeOneDoubleClickChoosesAndCloses) {
    doc.PickedKey = 0;
    auto w = Make(qv::MoraDialogVirtual::kSingleKey);
    w->DoubleClickKey(70);  // Space: the first click chooses it, the second press closes
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(doc.PickedKey, 70);
    // Mode 2: a double click is one click, nothing more.
    auto combo = Make(qv::MoraDialogVirtual::kCombination);
    combo->DoubleClickKey(70);
    EXPECT_EQ(combo->result(), 0);
    EXPECT_EQ(Picked(), std::vector<int>{70});
}

TEST_F(VirtualKeyTest, ModeTwoKeepsSixKeysInOrderAndClosesGaps) {
    doc.PickedCount = 3;  // a previous choice never carries over
    doc.PickedKeys = {1, 2, 3, 0, 0, 0};
    auto w = Make(qv::MoraDialogVirtual::kCombination);
    EXPECT_TRUE(Picked().empty());
    for (int hw : {67, 55, 43, 44, 45, 46}) w->ClickKey(hw);
    EXPECT_EQ(Picked(), (std::vector<int>{67, 55, 43, 44, 45, 46}));
    w->ClickKey(47);  // a seventh stays unchosen, in the list and on the picture
    EXPECT_EQ(Picked(), (std::vector<int>{67, 55, 43, 44, 45, 46}));
    EXPECT_EQ(CheckedKeys(*w), (std::vector<int>{43, 44, 45, 46, 55, 67}));
    w->ClickKey(55);  // the second goes, the later ones move up
    EXPECT_EQ(Picked(), (std::vector<int>{67, 43, 44, 45, 46}));
    EXPECT_EQ(doc.PickedKeys[5], 0);
    doc.Language = qv::Language::English;
    EXPECT_EQ(w->ResultText(), QStringLiteral("Combo:LCTRL+A+S+D+F"));
}

TEST_F(VirtualKeyTest, LabelsNeverTakeClicksAtAnyScale) {
    doc.UiScale = 2.0f;
    auto w = Make(qv::MoraDialogVirtual::kCombination);
    // Labels keep design coordinates; at scale 2 theirs fall on other places of the window.
    for (const auto& item : w->Items()) {
        if (!item.textOnly) continue;
        const QPoint centre((item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2);
        const int hit = w->ItemAt(centre);
        if (hit >= 0) {
            EXPECT_FALSE(w->Items()[static_cast<std::size_t>(hit)].textOnly);
        }
    }
    EXPECT_EQ(w->HitTest(QPoint(940, 54)), qv::skin::HitZone::Caption);  // on the title: drags
    w->Click(vk::kCancel);
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace qvtest
