// Editing many keys at once in the main window: a key dragged onto another swaps (Ctrl copies),
// a short move is still a click, whole layers from the right-click menu, a Ctrl+click selection
// given one assignment by one OK; each edit one undo step.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include "app/keysettings/KeyMapSettingsWindow.h"
#include "app/main/LayerMenu.h"
#include "app/main/UndoHistory.h"
#include "core/model/DocumentState.h"

#include "ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

// Key indices shared by the tests; KeyCentre turns index k into item kFirstKey + k - 1, so key 1
// is the first key item.
constexpr int kKeyA = 31, kKeyC = 46, kKeyD = 33;

class MainEditingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
    }
    QPoint KeyCentre(int key) { return CentreOf(CMoraDlg::kFirstKey + key - 1); }
    // Press and move report the left button as held and a release reports none, as Qt does for
    // real events; sendEvent delivers the event before it returns.
    void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const bool release = type == QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, window->mapToGlobal(at), Qt::LeftButton, release ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
        QApplication::sendEvent(window.get(), &e);
    }
    // A press on one point, moves to `to` in a few steps, and a release there.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, from, modifiers);
        for (int step = 1; step <= 4; ++step) Mouse(QEvent::MouseMove, from + (to - from) * step / 4, modifiers);
        Mouse(QEvent::MouseButtonRelease, to, modifiers);
    }
    // Only a right-button release is sent, over key 10; that release alone opens the context menu.
    void RightClick() {
        const QPoint at = KeyCentre(10);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    void CtrlClickKey(int key) {
        Mouse(QEvent::MouseButtonPress, KeyCentre(key), Qt::ControlModifier);
        Mouse(QEvent::MouseButtonRelease, KeyCentre(key), Qt::ControlModifier);
    }
    // A slot's meaning here is its category and assigned value, e.g. {Combo, 0}, taken from the
    // shown layer's slot.
    std::pair<int, int> Meaning(int key, int layer) const {
        const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
        return {doc.Categories[slot], doc.AssignedHw[slot]};
    }
    DocumentState Now() const { return DocumentState::Capture(doc); }
    qv::UndoHistory& history() { return window->History(); }
};

TEST_F(MainEditingTest, DragSwapsCtrlDragCopiesEachOneUndoStep) {
    Click(CMoraDlg::kRightFnLayer);
    SetSlot(kKeyA, RightFN, ActionCategory::Macro, 0, {L"A Down", L"<50 ms>"});
    const auto a = Meaning(kKeyA, RightFN), c = Meaning(kKeyC, RightFN);
    const auto aNoFn = Meaning(kKeyA, NoneFN);
    const DocumentState start = Now();

    Drag(KeyCentre(kKeyA), KeyCentre(kKeyC));
    EXPECT_TRUE(platform.modalWindows.empty());  // a drag opens no key settings
    EXPECT_EQ(Meaning(kKeyC, RightFN), a);
    EXPECT_EQ(Meaning(kKeyA, RightFN), c);
    // The macro's two items travel with the key, not just its category.
    EXPECT_EQ(doc.KeyActions[static_cast<std::size_t>(SlotOf(kKeyC, RightFN))].ItemCount(), 2);
    EXPECT_EQ(Meaning(kKeyA, NoneFN), aNoFn);  // only the layer shown
    EXPECT_EQ(doc.Modified, 1);
    EXPECT_EQ(history().Count(), 1);
    EXPECT_EQ(history().UndoText(qv::Language::English), "Swap keys");
    const DocumentState swapped = Now();

    // After the swap key C holds A's old meaning, and Ctrl copies it onto D while C keeps it.
    Drag(KeyCentre(kKeyC), KeyCentre(kKeyD), Qt::ControlModifier);
    EXPECT_EQ(Meaning(kKeyD, RightFN), a);
    EXPECT_EQ(Meaning(kKeyC, RightFN), a);
    EXPECT_EQ(history().Count(), 2);
    EXPECT_EQ(history().UndoText(qv::Language::English), "Copy key");

    // Each undo goes back exactly one step, and the last one also restores the starting Modified
    // value.
    history().Undo();
    EXPECT_TRUE(Now().SameConfiguration(swapped));
    history().Undo();
    EXPECT_TRUE(Now().SameConfiguration(start));
    EXPECT_EQ(doc.Modified, start.Modified);
}

TEST_F(MainEditingTest, AShortMoveIsAClickAndADropOffTheKeysDoesNothing) {
    const DocumentState start = Now();
    // Moves shorter than Qt's start-drag distance count as a click; the distance must be above 1
    // so distance - 1 is a real move.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    ASSERT_GT(distance, 1);
    // The key settings window is rejected at once, so the click changes nothing.
    platform.modalHandler = [](QDialog*) { return int(QDialog::Rejected); };
    Drag(KeyCentre(kKeyA), KeyCentre(kKeyA) + QPoint(distance - 1, 0));
    EXPECT_EQ(platform.modalWindows.size(), 1u);  // the key settings window, as a click
    EXPECT_FALSE(window->Dragging());

    // Off the keys, back onto the key itself, and onto a button: no change, no step.
    for (const QPoint to : {QPoint(5, 5), KeyCentre(kKeyA) + QPoint(0, 1), CentreOf(CMoraDlg::kSaveProfile)}) {
        Mouse(QEvent::MouseButtonPress, KeyCentre(kKeyA));
        Mouse(QEvent::MouseMove, KeyCentre(kKeyA) + QPoint(0, distance + 2));
        EXPECT_TRUE(window->Dragging());
        EXPECT_EQ(window->DragTarget(), -1);  // still over the key dragged
        Mouse(QEvent::MouseButtonRelease, to);
        EXPECT_FALSE(window->Dragging());
    }
    EXPECT_EQ(history().Count(), 0);
    EXPECT_EQ(platform.modalWindows.size(), 1u);
    EXPECT_TRUE(Now().SameConfiguration(start));
    platform.modalHandler = nullptr;
}

TEST_F(MainEditingTest, WhileDraggingTheTargetIsLitAndTheLabelFollows) {
    Mouse(QEvent::MouseButtonPress, KeyCentre(kKeyA));
    Mouse(QEvent::MouseMove, KeyCentre(kKeyC));
    ASSERT_TRUE(window->Dragging());
    EXPECT_EQ(window->Items()[static_cast<std::size_t>(window->DragTarget())].keyIndex, kKeyC);
    const QImage during = window->ComposeCanvas();
    // The label sits on the pointer: the canvas there differs from the key C at rest.
    Mouse(QEvent::MouseButtonRelease, CentreOf(CMoraDlg::kSaveProfile) + QPoint(0, 300));
    history().Clear();
    const QImage after = window->ComposeCanvas();
    const QPointF p = window->DragPoint();
    // DragPoint is in design units and is scaled by the canvas width ratio alone: with a canvas
    // twice the design width, a point at (100, 50) reads pixel (200, 100).
    EXPECT_NE(during.pixel(p.toPoint() * during.width() / window->DesignSize().width()),
              after.pixel(p.toPoint() * after.width() / window->DesignSize().width()));
}

TEST_F(MainEditingTest, LayerCopySwapAndClearFromTheMenuWithUndoAndTheLockoutCheck) {
    SetSlot(kKeyA, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
    const DocumentState start = Now();
    // An ASSERT inside this lambda leaves only the lambda, not the test; each call clears old
    // menus, queues one answer and right-clicks, and the layer entry is the last one, with five
    // subentries.
    const auto layerMenu = [&](int command) {
        platform.menus.clear();
        platform.menuAnswers.push_back(command);
        RightClick();
        ASSERT_EQ(platform.menus.size(), 1u);
        const qv::MenuEntry& entry = platform.menus[0].back();
        ASSERT_EQ(entry.submenu.size(), 5u);
    };
    // Layer commands are a base plus the target layer, so + RightFN copies the shown layer onto
    // RightFN.
    layerMenu(qv::kMenuCopyLayerTo + RightFN);
    EXPECT_EQ(platform.menus[0].back().caption, "当前层（无FN层）");
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) EXPECT_EQ(Meaning(key, RightFN), Meaning(key, NoneFN)) << key;
    EXPECT_EQ(history().Count(), 1);

    Click(CMoraDlg::kLanguage);
    // English and LeftFN make the entry caption and the swap text below English and name the
    // LeftFN layer.
    Click(CMoraDlg::kLeftFnLayer);
    const auto leftA = Meaning(kKeyA, LeftFN);
    layerMenu(qv::kMenuSwapLayerWith + NoneFN);
    EXPECT_EQ(platform.menus[0].back().caption, "Layer LeftFN");
    EXPECT_EQ(platform.menus[0].back().submenu[2].caption, "Swap with NoneFN");
    EXPECT_EQ(Meaning(kKeyA, NoneFN), leftA);
    // After the swap LeftFN holds NoneFN's old key A, the Combo set at the start with value 0.
    EXPECT_EQ(Meaning(kKeyA, LeftFN), (std::pair{int(ActionCategory::Combo), 0}));
    EXPECT_EQ(history().UndoText(qv::Language::English), "Swap layers");

    layerMenu(qv::kMenuClearLayer);
    // Clearing sets every key of the shown layer to {0, 0}, and it is the third undo step.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) EXPECT_EQ(Meaning(key, LeftFN), (std::pair{0, 0})) << key;
    EXPECT_EQ(history().Count(), 3);

    // The NoneFN layer now holds the left Fn layer's old keys: no key reaches the right Fn
    // layer any more, and the write asks first.
    platform.messageAnswers.push_back(qv::MessageResult::No);
    // Answering No to the question stops the write before any progress window opens.
    Click(CMoraDlg::kWriteKeys);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, qv::MessageButtons::YesNo);
    EXPECT_TRUE(platform.modalWindows.empty());

    // Three undos, one per layer command, bring back the start.
    for (int i = 0; i < 3; ++i) history().Undo();
    EXPECT_TRUE(Now().SameConfiguration(start));
}

TEST_F(MainEditingTest, ThreeSelectedKeysGetOneMacroByOneOk) {
    CtrlClickKey(kKeyA);
    CtrlClickKey(kKeyC);
    CtrlClickKey(kKeyD);
    // Clicking C a second time takes it out, and the third click adds it again at the end, giving
    // A, D, C.
    CtrlClickKey(kKeyC);  // out again
    CtrlClickKey(kKeyC);
    EXPECT_EQ(window->SelectedKeys(), (std::vector<int>{kKeyA, kKeyD, kKeyC}));
    // A key with nothing assigned shows the checked look while selected.
    SetSlot(kKeyD, NoneFN, ActionCategory::NotSet, 0);
    window->ComposeCanvas();
    EXPECT_TRUE(window->ItemById(CMoraDlg::kFirstKey + kKeyD - 1)->checked);
    EXPECT_TRUE(platform.modalWindows.empty());  // Ctrl+click opens nothing

    QString title;
    // The handler edits only the key being edited, and the one OK then spreads that macro to every
    // selected key.
    platform.modalHandler = [&](QDialog* dialog) {
        title = dialog->windowTitle();
        SetSlot(doc.CurrentKey, NoneFN, ActionCategory::Macro, 0, {L"B Down", L"<20 ms>", L"B UP"});
        return int(QDialog::Accepted);
    };
    ClickKey(kKeyD);
    platform.modalHandler = nullptr;
    EXPECT_EQ(title, "按键设置（3 个按键）");
    for (const int key : {kKeyA, kKeyC, kKeyD}) {
        EXPECT_EQ(Meaning(key, NoneFN), (std::pair{int(ActionCategory::Macro), 0})) << key;
        EXPECT_EQ(doc.KeyActions[static_cast<std::size_t>(SlotOf(key, NoneFN))].ItemCount(), 3) << key;
    }
    // The key next to D was not selected and is still Single.
    EXPECT_EQ(Meaning(kKeyD + 1, NoneFN).first, int(ActionCategory::Single));
    EXPECT_TRUE(window->SelectedKeys().empty());
    EXPECT_EQ(history().Count(), 1);
    // One undo reverts all three keys at once; C is back to Single.
    history().Undo();
    EXPECT_EQ(Meaning(kKeyC, NoneFN).first, int(ActionCategory::Single));
}

TEST_F(MainEditingTest, EscapeOrAPlainClickClearsTheSelection) {
    CtrlClickKey(kKeyA);
    CtrlClickKey(kKeyC);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape with a selection only clears it; it does not start the exit question.
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_TRUE(window->SelectedKeys().empty());
    EXPECT_TRUE(platform.messages.empty());  // no question about exiting

    CtrlClickKey(kKeyA);
    Click(CMoraDlg::kLeftFnLayer);
    EXPECT_TRUE(window->SelectedKeys().empty());

    // A plain click on a key outside the selection: it alone is edited.
    CtrlClickKey(kKeyA);
    // The dialog opened for the plain click must not carry the multi-key title, so only key C is
    // edited.
    platform.modalHandler = [&](QDialog* dialog) {
        EXPECT_TRUE(dialog->windowTitle().isEmpty() || !dialog->windowTitle().contains("个按键"));
        return int(QDialog::Rejected);
    };
    ClickKey(kKeyC);
    platform.modalHandler = nullptr;
    EXPECT_TRUE(window->SelectedKeys().empty());
}

}  // namespace
}  // namespace qvtest
