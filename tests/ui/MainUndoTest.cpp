// Undo and redo in the main window: every kind of step (a key settings window closed with OK,
// Default, opening a profile, reading from the keyboard), Modified put back, the shortcuts,
// the keyboard picture's right-click menu, and the history forgotten when the keyboard goes.
#include <QAction>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/main/MainContextMenu.h"
#include "app/main/UndoHistory.h"

#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

class MainUndoTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
        ASSERT_TRUE(dir.isValid());
    }
    // What undo must give back: the key assignments, one colour, the libraries' size, Modified.
    struct State {
        std::array<int, kDocumentSlotCount> categories;
        std::array<int, kDocumentSlotCount> hw;
        RgbColour colour;
        int macros;
        int modified;
        bool operator==(const State&) const = default;
    };
    State Now() const { return {doc.Categories, doc.AssignedHw, doc.LightColours[5], doc.MacroLibrary.ItemCount(), doc.Modified}; }
    // A key settings window closed with OK after the edit (or Cancel).
    void KeySettings(int key, std::function<void()> edit, bool ok = true) {
        platform.modalHandler = [edit, ok](QDialog*) {
            if (edit) edit();
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
        ClickKey(key);
        platform.modalHandler = nullptr;
    }
    void RightClickKey(int key) {
        const QPoint at = CentreOf(CMoraDlg::kFirstKey + key - 1);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    qv::UndoHistory& history() { return window->History(); }

    QTemporaryDir dir;
};

TEST_F(MainUndoTest, EveryKindOfStepUndoesAndRedoesWithModified) {
    const QString path = QDir(dir.path()).filePath("keys.pro");
    struct Step {
        std::function<void()> before;  // changes made outside any step (edits, a save, a write)
        std::function<void()> act;
    };
    const std::vector<Step> steps{
        {nullptr, [&] { KeySettings(31, [&] { SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"}); }); }},
        {[&] {
             doc.MacroLibrary.AppendItem(L"m");
             doc.LightColours[5] = {1, 2, 3};
             platform.fileAnswers.push_back(path);
             Click(CMoraDlg::kSaveProfile);
             Click(CMoraDlg::kWriteKeys);  // Modified back to 0 by a write: no step of its own
         },
         [&] { Click(CMoraDlg::kDefaults); }},
        {nullptr, [&] { Click(CMoraDlg::kReadAll); }},
        {nullptr, [&] { KeySettings(40, [&] { SetSlot(40, LeftFN, ActionCategory::Mouse, 199); }); }},
        {nullptr,
         [&] {
             platform.fileAnswers.push_back(path);
             Click(CMoraDlg::kOpenProfile);
             platform.fireTimer(CMoraDlg::kGuardTimer);
         }},
    };
    std::vector<State> before, after;
    for (const Step& step : steps) {
        if (step.before) step.before();
        before.push_back(Now());
        step.act();
        after.push_back(Now());
        EXPECT_EQ(history().Count(), static_cast<int>(after.size()));
        EXPECT_NE(after.back(), before.back()) << "step " << after.size();
    }
    EXPECT_EQ(MessageTexts(), (std::vector<QString>{"OK!!", "OK!!"}));  // the write and the read

    for (std::size_t i = steps.size(); i-- > 0;) {
        ASSERT_TRUE(history().CanUndo());
        history().Undo();
        EXPECT_EQ(Now(), before[i]) << "undo of step " << i;
    }
    EXPECT_FALSE(history().CanUndo());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        history().Redo();
        EXPECT_EQ(Now(), after[i]) << "redo of step " << i;
    }
    EXPECT_FALSE(history().CanRedo());
}

TEST_F(MainUndoTest, WindowsThatChangeNothingMakeNoStep) {
    KeySettings(31, nullptr, /*ok=*/false);
    Click(CMoraDlg::kReadCounters);
    Click(CMoraDlg::kLeftFnLayer);
    Click(CMoraDlg::kLanguage);
    Click(CMoraDlg::kOpenProfile);  // cancelled
    platform.fireTimer(CMoraDlg::kGuardTimer);
    EXPECT_EQ(history().Count(), 0);
    // OK with nothing changed still marks the keys unwritten: that alone is a step.
    KeySettings(31, nullptr);
    EXPECT_EQ(history().Count(), 1);
    history().Undo();
    EXPECT_EQ(doc.Modified, 0);
}

TEST_F(MainUndoTest, ShortcutsAndTheRightClickMenu) {
    auto* undo = window->findChild<QAction*>("undoAction");
    auto* redo = window->findChild<QAction*>("redoAction");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));

    // Nothing to undo or redo: both listed, greyed, and choosing one does nothing.
    platform.menuAnswers.push_back(qv::kMenuUndo);
    RightClickKey(10);
    ASSERT_EQ(platform.menus.size(), 1u);
    ASSERT_EQ(platform.menus[0].size(), 8u);  // model 1 also offers the keymap with its colours
    EXPECT_EQ(platform.menus[0][0].caption, "撤销\tCtrl+Z");
    EXPECT_EQ(platform.menus[0][1].caption, "重做\tCtrl+Y");
    EXPECT_FALSE(platform.menus[0][0].enabled);
    EXPECT_FALSE(platform.menus[0][1].enabled);
    EXPECT_EQ(platform.menus[0][2].command, qv::kMenuCompare);
    EXPECT_TRUE(platform.menus[0][2].enabled);
    EXPECT_EQ(platform.menus[0][5].caption, "导出键位表…");
    EXPECT_EQ(platform.menus[0][6].command, qv::kMenuExportKeymapColours);
    platform.menus.clear();

    const State before = Now();
    KeySettings(31, [&] { SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"A"}); });
    const State after = Now();
    undo->trigger();
    EXPECT_EQ(Now(), before);
    redo->trigger();
    EXPECT_EQ(Now(), after);

    platform.menuAnswers.push_back(qv::kMenuUndo);
    RightClickKey(10);
    ASSERT_EQ(platform.menus.size(), 1u);
    ASSERT_EQ(platform.menus[0].size(), 8u);  // model 1 also offers the keymap with its colours
    EXPECT_EQ(platform.menus[0][0].caption, "撤销 按键设置\tCtrl+Z");
    EXPECT_TRUE(platform.menus[0][0].enabled);
    EXPECT_FALSE(platform.menus[0][1].enabled);
    EXPECT_EQ(Now(), before);

    Click(CMoraDlg::kLanguage);
    platform.menuAnswers.push_back(qv::kMenuRedo);
    RightClickKey(10);
    ASSERT_EQ(platform.menus.size(), 2u);
    ASSERT_EQ(platform.menus[1].size(), 8u);
    EXPECT_EQ(platform.menus[1][0].caption, "Undo\tCtrl+Z");
    // The step is named in the language shown now, not the one it was made in.
    EXPECT_EQ(platform.menus[1][1].caption, "Redo Key settings\tCtrl+Y");
    EXPECT_EQ(platform.menus[1][2].caption, "Compare with keyboard…");
    EXPECT_EQ(platform.menus[1][3].caption, "Press heatmap…");
    EXPECT_EQ(platform.menus[1][4].caption, "Export press counts as CSV…");
    EXPECT_EQ(Now(), after);
}

TEST_F(MainUndoTest, CompareWithKeyboardListsTheDifferencesAndChangesNothing) {
    const auto compare = [&] {
        platform.messages.clear();
        platform.menuAnswers.push_back(qv::kMenuCompare);
        RightClickKey(10);
        return MessageTexts();
    };
    Click(CMoraDlg::kLanguage);  // English
    // A recorded macro reads back without " Down", " UP" and its closing delay: no difference.
    SetSlot(32, LeftFN, ActionCategory::Macro, 0, {L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"});
    Click(CMoraDlg::kWriteKeys);
    ASSERT_EQ(MessageTexts(), std::vector<QString>{"OK!!"});
    SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
    doc.Modified = 1;
    const State before = Now();
    const int steps = history().Count();
    const auto texts = compare();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "key 31 (A) NoneFN: this configuration Combo LCTRL C, keyboard Single A");
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(history().Count(), steps);
    // In Chinese, every word of the list is.
    Click(CMoraDlg::kLanguage);
    const auto chinese = compare();
    ASSERT_EQ(chinese.size(), 1u);
    EXPECT_EQ(chinese[0], "按键 31 (A) 无FN层：当前配置 组合键 LCTRL C，键盘 单键 A") << chinese[0].toStdString();
}

TEST_F(MainUndoTest, AnUnplugForgetsTheHistory) {
    Click(CMoraDlg::kDefaults);
    KeySettings(31, [&] { SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"A"}); });
    ASSERT_EQ(history().Count(), 1);  // Default on the defaults changed nothing
    keyboard->unplug();
    keyboard->replug();
    qv::DeviceChange change;
    change.removed = {doc.Device.LastOpenFailure().path};
    platform.raiseDeviceChange(change);
    ASSERT_FALSE(window->EndedByUnplug());
    EXPECT_EQ(history().Count(), 0);
    EXPECT_EQ(doc.Categories[SlotOf(31, NoneFN)], static_cast<int>(ActionCategory::Combo));  // the edit stays
}

}  // namespace
}  // namespace qvtest
