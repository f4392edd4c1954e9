// The library pages of the key settings window (combo half of page 1, Macro, Emulate):
// recording through the keyboard hook seam, list and content rows, the row editor, the
// insert menu, the edits, the scroll bars, and the result sent to the key and written.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "core/jobs/Conversion.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "core/keyedit/MacroEditor.h"
#include "core/keyedit/MacroRecorder.h"
#include "core/layout/ItemIds.h"
#include "app/platform/QtKeyboardHook.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

namespace ids = qv::layout::ks_ids;
using Names = std::vector<std::wstring>;

// X key codes are evdev codes + 8.
constexpr quint32 kEvA = 30, kEvB = 48, kEvC = 46, kEvLeftShift = 42, kEvKeypadEnter = 96, kEvEnter = 28;

class LibraryPagesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        doc.DeviceModel = 1;
        QString error;
        app = std::make_unique<qv::CMoraApp>(doc);
        ASSERT_TRUE(app->LoadArtwork(QString::fromLatin1(qv::CMoraApp::kArtworkLibrary), &error))
            << error.toStdString();
        app->CreateBrushAndFonts();
        BuildKeyTables(doc);
        doc.Language = qv::Language::English;
        doc.CurrentKey = 31;
        doc.CurrentLayer = 0;
        hwi::SetKeyboardHookPlatform(&hook);
    }
    void TearDown() override {
        ks.reset();
        hwi::SetKeyboardHookPlatform(nullptr);
        ProgramTest::TearDown();
    }

    void Open() {
        qv::skin::SkinImages images;
        QString error;
        ASSERT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::KeySettings, doc.DeviceModel,
                                                            &images, &error, 1));
        ks = std::make_unique<qv::CMoraDialogKeyMapSettings>(doc, std::move(images));
        ks->show();
        QCoreApplication::processEvents();
    }

    int Slot() const { return SlotOf(doc.CurrentKey, doc.CurrentLayer); }
    void Click(int id) {
        ks->Click(id);
        QCoreApplication::processEvents();
    }
    void RightClick(int id) {
        const auto* item = ks->ItemById(id);
        ASSERT_NE(item, nullptr);
        const QPointF at((item->rect.left + item->rect.right) / 2.0, (item->rect.top + item->rect.bottom) / 2.0);
        QMouseEvent release(QEvent::MouseButtonRelease, at, ks->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(ks.get(), &release);
        QCoreApplication::processEvents();
    }
    // A left click as the mouse makes it: press, then release, at the item's centre.
    void MouseClick(int id) {
        const auto* item = ks->ItemById(id);
        ASSERT_NE(item, nullptr);
        const QPointF at((item->rect.left + item->rect.right) / 2.0, (item->rect.top + item->rect.bottom) / 2.0);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, ks->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ks.get(), &event);
        }
        QCoreApplication::processEvents();
    }
    int FocusedId() const { return ks->FocusItem() < 0 ? -1 : ks->Items()[static_cast<std::size_t>(ks->FocusItem())].id; }
    // A key event from the desktop, through the capture and the hook to the window.
    void Key(quint32 evdev, bool press) {
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, 0, Qt::NoModifier, evdev + 8, 0, 0);
        hook.deliver(event);
        QCoreApplication::processEvents();
    }
    void Tap(quint32 evdev) {
        Key(evdev, true);
        Key(evdev, false);
    }
    QLineEdit* Edit(int id) const { return ks->Edit(id); }
    void CommitEditorWithEnter() {
        QLineEdit* editor = Edit(ids::kRowEditor);
        ASSERT_NE(editor, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
    }
    std::wstring Caption(int id) {
        ks->repaint();  // rows take their text when painted
        const auto* item = ks->ItemById(id);
        return item ? item->caption(doc.Language).toStdWString() : L"?";
    }
    bool Visible(int id) { return ks->ItemById(id) && ks->ItemById(id)->visible; }
    qv::keysettings::WorkingSet& Work() { return ks->Working(); }
    static int DelayOf(const std::wstring& item) { return std::stoi(item.substr(1)); }

    qv::QtKeyboardHook hook;
    std::unique_ptr<qv::CMoraDialogKeyMapSettings> ks;
};

TEST_F(LibraryPagesTest, MacroRecordedThroughTheHookReachesTheKeyboard) {
    Open();
    Click(ids::kFirstTab + 1);
    Click(ids::kNewMacro);
    QLineEdit* editor = Edit(ids::kRowEditor);
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->text(), "New Macro 1");
    EXPECT_TRUE(Work().renameActive);
    CommitEditorWithEnter();
    EXPECT_FALSE(Work().renameActive);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Caption(ids::kFirstMacroRow), L"New Macro 1");

    Click(ids::kRecordMacro);
    EXPECT_TRUE(hook.installed());
    EXPECT_TRUE(ks->IsChecked(ids::kRecordMacro));
    EXPECT_FALSE(Visible(ids::kRecordMacroCaption));
    EXPECT_TRUE(Visible(ids::kRecordMacroStopCaption));
    Key(kEvLeftShift, true);
    Key(kEvA, true);
    Key(kEvA, true);  // auto-repeat: one press item, and the release is timed from it
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Key(kEvA, false);
    Key(kEvLeftShift, false);
    Tap(kEvKeypadEnter);
    Tap(kEvEnter);
    Key(kEvB, true);  // still held when the recording stops
    Click(ids::kRecordMacro);
    EXPECT_FALSE(hook.installed());
    EXPECT_TRUE(Visible(ids::kRecordMacroCaption));
    EXPECT_FALSE(Visible(ids::kRecordMacroStopCaption));

    const ActionList& content = Work().macroContent;
    Names keys;
    for (int i = 0; i < content.ItemCount(); i += 2) keys.push_back(content.NameAt(i));
    EXPECT_EQ(keys, (Names{L"LSHIFT Down", L"A Down", L"A UP", L"LSHIFT UP", L"(Enter) Down", L"(Enter) UP",
                           L"ENTER Down", L"ENTER UP", L"B Down", L"B UP"}));
    ASSERT_EQ(content.ItemCount(), 20);
    EXPECT_GE(DelayOf(content.NameAt(3)), 40);  // from the first press of A to its release
    EXPECT_EQ(content.NameAt(19), L"<50 ms>");  // the closing delay

    // Back to the top with the content bar, then the insert menu over the first row: a left
    // click before it.
    auto* bar = ks->ScrollBar(ids::kContentScrollBar);
    ASSERT_NE(bar, nullptr);
    emit bar->scrolled(qv::skin::kThumbTrack, 0);
    EXPECT_EQ(Work().macroContent.ViewStartAt, 0);
    EXPECT_EQ(Caption(ids::kFirstMacroItemRow), L"LSHIFT Down");
    platform.menuAnswers.push_back(qv::keys::kMenuLeftClick);
    RightClick(ids::kFirstMacroItemRow);
    ASSERT_FALSE(platform.menus.empty());
    ASSERT_EQ(platform.menus.back().size(), 5u);
    EXPECT_EQ(platform.menus.back()[0].caption, "Left Click");
    EXPECT_EQ(platform.menus.back()[0].submenu[2].caption, "Click");
    EXPECT_EQ(Work().macroContent.ItemCount(), 24);
    EXPECT_EQ(Work().macroContent.NameAt(0), L"Mouse Key Left");
    EXPECT_EQ(Work().macroList.ChildAt(0).ItemCount(), 24);  // stored at once

    Click(ids::kOk);
    const auto slot = static_cast<std::size_t>(Slot());
    EXPECT_EQ(doc.Categories[slot], static_cast<int>(ActionCategory::Macro));
    ASSERT_EQ(doc.KeyActions[slot].Names(), Work().macroContent.Names());
    EXPECT_EQ(doc.MacroLibrary.NameAt(0), L"New Macro 1");

    // Written to the keyboard and read back: one step per key item with the delay after it.
    const ActionList written = doc.KeyActions[slot];
    ASSERT_TRUE(doc.Device.__createDev());
    ASSERT_TRUE(conversion::WriteKeyTable(doc, 0));
    EXPECT_FALSE(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(doc.CurrentLayer + 1, doc.CurrentKey)).empty());
    doc.KeyActions[slot].Clear();
    ASSERT_TRUE(conversion::ReadKeyTable(doc, 0));
    const ActionList& read = doc.KeyActions[slot];
    ASSERT_EQ(read.ItemCount(), written.ItemCount() - 1);  // the last step's delay is not kept
    for (int i = 0; i < read.ItemCount(); ++i) {
        std::wstring expected = written.NameAt(i);
        for (const std::wstring suffix : {L" Down", L" UP"})
            if (expected.ends_with(suffix)) expected.resize(expected.size() - suffix.size());
        EXPECT_EQ(read.NameAt(i), expected) << i;
    }
}

// A recording that caught no key (or only releases of keys pressed before it) is nothing:
// the key is left unset, keeping its code, as OK with no choice does.
TEST_F(LibraryPagesTest, AnEmptyRecordingLeavesTheKeyUnset) {
    const auto slot = static_cast<std::size_t>(Slot());
    doc.Categories[slot] = static_cast<int>(ActionCategory::Single);
    doc.AssignedHw[slot] = 4;
    Open();
    Click(ids::kFirstTab + 1);
    Click(ids::kNewMacro);
    CommitEditorWithEnter();
    Click(ids::kRecordMacro);
    ASSERT_TRUE(hook.installed());
    Key(kEvB, false);  // pressed before the recording
    Click(ids::kRecordMacro);
    EXPECT_EQ(Work().macroContent.ItemCount(), 0);
    EXPECT_EQ(Work().macroList.ChildAt(0).ItemCount(), 0);
    Click(ids::kOk);
    EXPECT_EQ(doc.Categories[slot], static_cast<int>(ActionCategory::NotSet));
    EXPECT_EQ(doc.AssignedHw[slot], 4);
}

// Record, Stop, OK, and the key opened again: it finds its own entry, however often.
TEST_F(LibraryPagesTest, ARecordedKeyReopensOnItsOwnEntry) {
    Open();
    Click(ids::kFirstTab + 1);
    Click(ids::kNewMacro);
    CommitEditorWithEnter();
    Click(ids::kRecordMacro);
    Tap(kEvA);
    Click(ids::kRecordMacro);
    EXPECT_EQ(Work().macroList.ChildAt(0).Names(), Work().macroContent.Names());
    Click(ids::kOk);
    const auto slot = static_cast<std::size_t>(Slot());
    ASSERT_EQ(doc.Categories[slot], static_cast<int>(ActionCategory::Macro));
    ASSERT_EQ(doc.KeyActions[slot].Names().back(), L"<50 ms>");
    for (int reopen = 0; reopen < 2; ++reopen) {
        Open();
        EXPECT_EQ(Work().macroList.ItemCount(), 1) << reopen;
        EXPECT_EQ(Work().macroList.ViewStartAt + Work().macroList.CursorPos, 0) << reopen;
        Click(ids::kOk);
        EXPECT_EQ(doc.MacroLibrary.ItemCount(), 1) << reopen;
        EXPECT_EQ(doc.MacroLibrary.NameAt(0), L"New Macro 1") << reopen;
    }
}

// A menu command while a key is held during a recording keeps the room for its release;
// nothing leaves the macro above its limit.
TEST_F(LibraryPagesTest, AMenuCommandDuringARecordingKeepsRoomForTheReleases) {
    Open();
    Click(ids::kFirstTab + 1);
    Click(ids::kNewMacro);
    CommitEditorWithEnter();
    Click(ids::kRecordMacro);
    Key(kEvB, true);  // held through everything below
    for (int i = 0; i < 210; ++i) Tap(kEvA);
    const ActionList& content = Work().macroContent;
    ASSERT_GE(content.ItemCount(), qv::keys::MacroItemLimit(content) - 4);
    auto* bar = ks->ScrollBar(ids::kContentScrollBar);
    ASSERT_NE(bar, nullptr);
    emit bar->scrolled(qv::skin::kThumbTrack, 0);
    platform.menuAnswers.push_back(qv::keys::kMenuLeftClick);
    RightClick(ids::kFirstMacroItemRow);
    EXPECT_EQ(content.NameAt(0), L"Mouse Key Left");
    EXPECT_LE(content.ItemCount(), 799);
    Key(kEvB, false);
    EXPECT_LE(content.ItemCount(), 799);
    EXPECT_EQ(content.Names().back(), L"B UP");
    Key(kEvC, true);  // no room for C and its release: not taken
    Click(ids::kRecordMacro);
    EXPECT_LE(content.ItemCount(), 799);
    EXPECT_LE(Work().macroList.ChildAt(0).ItemCount(), 799);
    int down = 0;
    for (const std::wstring& item : content.Names()) down += item.ends_with(L" Down") ? 1 : item.ends_with(L" UP") ? -1 : 0;
    EXPECT_EQ(down, 0);
}

TEST_F(LibraryPagesTest, DelaysEditInPlaceAndTheEditsClamp) {
    ActionList macro;
    for (const wchar_t* item : {L"A Down", L"<120 ms>", L"A UP"}) macro.AppendItem(item);
    doc.MacroLibrary.SizeOfView = 9;
    doc.MacroLibrary.AppendItem(L"m");
    doc.MacroLibrary.SetChildAtRow(0, macro);
    Open();
    Click(ids::kFirstTab + 1);
    Click(ids::kFirstMacroItemRow + 1);  // selects the delay
    Click(ids::kFirstMacroItemRow + 1);  // opens the editor on it
    QLineEdit* editor = Edit(ids::kRowEditor);
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->text(), "120");
    EXPECT_TRUE(Work().delayEditActive);
    editor->setText("70000");
    Click(ids::kFirstMacroItemRow);  // a click commits and does nothing else
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(Work().delayEditActive);
    EXPECT_EQ(Work().macroContent.NameAt(1), L"<65535 ms>");
    EXPECT_EQ(Work().macroContent.CursorPos, 1);
    EXPECT_EQ(Work().macroList.ChildAt(0).NameAt(1), L"<65535 ms>");

    struct Case {
        int edit;
        const char* typed;
        const char* shown;
    };
    for (const Case c : {Case{ids::kValueEdit, "300", "255"}, Case{ids::kValueEdit, "0", "1"},
                         Case{ids::kIntervalEdit, "70000", "60000"}}) {
        Edit(c.edit)->setText(c.typed);
        EXPECT_EQ(Edit(c.edit)->text(), c.shown) << c.typed;
    }
    EXPECT_EQ(Work().macroList.ChildAt(0).Cycles, 1);
    EXPECT_EQ(Work().macroList.ChildAt(0).Delay, 60000);

    // Fixed interval and back; the radio of the mode in force changes nothing.
    Edit(ids::kIntervalEdit)->setText("30");
    Click(ids::kMacroRecordedDelaysRadio);
    EXPECT_EQ(Work().macroContent.ItemCount(), 3);
    Click(ids::kMacroFixedIntervalRadio);
    EXPECT_EQ(Work().macroContent.Names(), (Names{L"A Down", L"A UP"}));
    EXPECT_TRUE(Edit(ids::kIntervalEdit)->isEnabled());
    Click(ids::kMacroFixedIntervalRadio);
    EXPECT_EQ(Work().macroContent.ItemCount(), 2);
    Click(ids::kMacroRecordedDelaysRadio);
    EXPECT_EQ(Work().macroContent.Names(), (Names{L"A Down", L"<30 ms>", L"A UP"}));
    EXPECT_FALSE(Edit(ids::kIntervalEdit)->isEnabled());
}

TEST_F(LibraryPagesTest, InsertMenuInChinese) {
    doc.Language = qv::Language::Chinese;
    ActionList macro;
    macro.AppendItem(L"A Down");
    doc.MacroLibrary.SizeOfView = 9;
    doc.MacroLibrary.AppendItem(L"m");
    doc.MacroLibrary.SetChildAtRow(0, macro);
    Open();
    Click(ids::kFirstTab + 1);
    RightClick(ids::kFirstMacroItemRow + 1);  // no item under it: no menu
    EXPECT_TRUE(platform.menus.empty());
    RightClick(ids::kFirstMacroItemRow);
    ASSERT_EQ(platform.menus.size(), 1u);
    const auto& menu = platform.menus[0];
    std::vector<QString> titles;
    for (const auto& entry : menu) titles.push_back(entry.caption);
    EXPECT_EQ(titles, (std::vector<QString>{"鼠标左键", "鼠标右键", "鼠标中键", "滚轮", "删除"}));
    EXPECT_EQ(menu[3].submenu[1].caption, "后翻");
    EXPECT_EQ(menu[4].command, qv::keys::kMenuDelete);
    EXPECT_EQ(Work().macroContent.ItemCount(), 1);  // nothing chosen
}

TEST_F(LibraryPagesTest, ComboRecordingAndTheListMechanism) {
    for (const wchar_t* name : {L"c0", L"c1", L"c2", L"c3", L"c4", L"c5", L"c6", L"c7"}) {
        ActionList combo;
        combo.AppendItem(std::wstring(name) + L"key");
        doc.ComboLibrary.AppendItem(name);
        doc.ComboLibrary.SetChildAtRow(doc.ComboLibrary.ItemCount() - 1, combo);
    }
    Open();
    Click(ids::kNewCombo);  // single mode: nothing
    EXPECT_EQ(Work().comboList.ItemCount(), 8);
    Click(ids::kFirstComboRow + 3);  // the list rows select in either mode
    EXPECT_EQ(Work().comboContent.Names(), (Names{L"c3key"}));
    Click(ids::kComboRadio);
    Click(ids::kNewCombo);
    EXPECT_EQ(Work().comboList.ItemCount(), 9);
    EXPECT_EQ(Edit(ids::kRowEditor)->text(), "New Combo 1");
    Edit(ids::kRowEditor)->setText("mine");
    Click(ids::kRecordCombo);  // commits the name; the click goes no further
    EXPECT_FALSE(hook.installed());
    EXPECT_EQ(Work().comboList.NameAt(8), L"mine");

    Click(ids::kRecordCombo);
    ASSERT_TRUE(hook.installed());
    Key(kEvLeftShift, true);
    Key(kEvLeftShift, true);  // held: once
    Key(kEvA, true);
    Key(kEvA, false);
    Key(kEvLeftShift, false);
    Tap(kEvA);
    Click(ids::kVirtualCombo);  // leaves the recording running
    EXPECT_TRUE(hook.installed());
    for (quint32 ev : {kEvB, kEvC, kEvEnter, kEvKeypadEnter}) Tap(ev);
    EXPECT_EQ(Work().comboContent.Names(), (Names{L"LSHIFT", L"A", L"A", L"B", L"C", L"ENTER"}));
    EXPECT_EQ(ks->TextBox(ids::kComboText)->toPlainText(), "LSHIFT + A + A + B + C + ENTER");
    Click(ids::kFirstComboRow);  // stops, stores; the click goes no further
    EXPECT_FALSE(hook.installed());
    EXPECT_EQ(Work().comboList.ChildAt(8).ItemCount(), 6);
    EXPECT_EQ(Work().comboList.ViewStartAt + Work().comboList.CursorPos, 8);

    // Dragging the list bar's thumb selects the entry at its position and shows it.
    auto* bar = ks->ScrollBar(ids::kListScrollBar);
    ASSERT_NE(bar, nullptr);
    emit bar->scrolled(qv::skin::kThumbTrack, 2);
    EXPECT_EQ(Work().comboList.ViewStartAt + Work().comboList.CursorPos, 2);
    EXPECT_EQ(Work().comboContent.Names(), (Names{L"c2key"}));
    emit bar->scrolled(qv::skin::kPageDown, 0);
    EXPECT_EQ(Work().comboList.ViewStartAt + Work().comboList.CursorPos, 8);

    // Remove the selected last entry: the one before it is selected and shown.
    Click(ids::kDeleteCombo);
    EXPECT_EQ(Work().comboList.ItemCount(), 8);
    EXPECT_EQ(Work().comboContent.Names(), (Names{L"c7key"}));

    // Keys picked on the virtual keyboard replace the combo; the entry gets them at the next
    // list click.
    platform.modalHandler = [this](QDialog*) {
        doc.PickedKeys = {HwOfCode(doc, 'Q'), -1, HwOfCode(doc, 'W'), 0, 0, 0};
        doc.PickedCount = 3;
        return static_cast<int>(QDialog::Accepted);
    };
    Click(ids::kVirtualCombo);
    EXPECT_EQ(Work().comboContent.Names(), (Names{L"Q", L"-- --", L"W"}));
    EXPECT_EQ(Work().comboList.ChildAt(7).Names(), (Names{L"c7key"}));
    Click(ids::kFirstComboRow);
    EXPECT_EQ(Work().comboList.ChildAt(7).Names(), (Names{L"Q", L"-- --", L"W"}));
}

TEST_F(LibraryPagesTest, EmulationIntervalRecordingAndClosingReleasesTheKeyboard) {
    doc.Language = qv::Language::Chinese;
    Open();
    Click(ids::kFirstTab + 2);
    Click(ids::kRecordEmu);  // no entry to record into
    EXPECT_FALSE(hook.installed());
    Click(ids::kNewEmu);
    EXPECT_EQ(Edit(ids::kRowEditor)->text(), "模拟击键1");
    CommitEditorWithEnter();
    Edit(ids::kValueEdit)->setText("7000");
    EXPECT_EQ(Edit(ids::kValueEdit)->text(), "6000");
    EXPECT_EQ(Work().emuList.ChildAt(0).Delay, 6000);

    Click(ids::kRecordEmu);
    ASSERT_TRUE(hook.installed());
    Key(kEvA, true);
    Key(kEvA, true);
    Key(kEvA, false);
    Tap(kEvB);
    ks->done(QDialog::Rejected);  // the window closes while recording
    EXPECT_FALSE(hook.installed());
    EXPECT_EQ(Work().emuContent.Names(), (Names{L"A", L"B"}));
}

// A capture or recording started with the mouse shows the focus ring where the keys now go,
// as one started from the keyboard does.
TEST_F(LibraryPagesTest, ACaptureStartedByTheMouseShowsTheRingOnItsButton) {
    const struct {
        int tab, button;
        bool newRow;
    } cases[] = {{0, ids::kCaptureKey, false}, {1, ids::kRecordMacro, true}, {2, ids::kRecordEmu, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Open();
        Click(ids::kFirstTab + c.tab);
        if (c.newRow) {
            Click(c.tab == 1 ? ids::kNewMacro : ids::kNewEmu);
            CommitEditorWithEnter();
        }
        MouseClick(c.button);
        ASSERT_TRUE(ks->Capturing());
        EXPECT_TRUE(ks->FocusShown());
        EXPECT_EQ(FocusedId(), c.button);
        ks->done(QDialog::Rejected);
        EXPECT_FALSE(hook.installed());
    }
}

// A screen reader finds the rows of a library inside a list, not loose in the window.
TEST_F(LibraryPagesTest, LibraryRowsAreTheChildrenOfAList) {
    Open();
    Click(ids::kFirstTab + 1);
    for (int i = 0; i < 2; ++i) {
        Click(ids::kNewMacro);
        CommitEditorWithEnter();
    }
    ks->repaint();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(ks.get());
    QAccessibleInterface* list = nullptr;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_NE(child->role(), QAccessible::ListItem) << child->text(QAccessible::Name).toStdString();
        if (child->role() == QAccessible::List && !list) list = child;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog->indexOfChild(list) >= 0, true);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->parent(), list);
        EXPECT_EQ(list->indexOfChild(row), i);
        names << row->text(QAccessible::Name);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("New Macro 1"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("New Macro 2"))) << names.join(u',').toStdString();
    EXPECT_TRUE(list->rect().contains(list->child(0)->rect()));
}

}  // namespace
}  // namespace qvtest
