// The main window's commands that reach the keyboard, the files or the desktop: the device
// jobs through the progress window, profiles and their 500 ms guard, exit, the notification
// icon, and the keyboard going away.
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include "app/main/TrayMenu.h"
#include "app/platform/QtPlatformServices.h"
#include "app/platform/QtTranslations.h"

#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;
using qv::MessageResult;

// Each test starts with the main window open and an empty temporary folder for profile files; the
// checks below read both the document `doc` and what the `platform` double recorded.
class MainCommandsTest : public ProgramTest {
protected:
    // ASSERT_TRUE inside SetUp aborts the test before its body runs, so no test runs against a
    // window that failed to open or without a usable folder.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
        ASSERT_TRUE(dir.isValid());
    }
    // Returns the array by value, so a snapshot taken before a command stays fixed and can be
    // compared with the document afterwards.
    std::array<int, kDocumentSlotCount> categories() const { return doc.Categories; }
    // The name may hold a subfolder, as in "文档/配置.pro" or "no/such/folder/keys.pro"; nothing is
    // created here, so a missing folder stays missing.
    QString PathOf(const char* name) const { return QDir(dir.path()).filePath(name); }
    // Builds a change that reports exactly one removed node; an empty string stands for a device
    // whose node is not known.
    static qv::DeviceChange Removal(const std::string& node) {
        qv::DeviceChange change;
        change.removed.push_back(node);
        return change;
    }

    // QTemporaryDir deletes the folder and everything written into it when the fixture is
    // destroyed, so tests never see each other's files.
    QTemporaryDir dir;
};

TEST_F(MainCommandsTest, WriteKeysThenReadAllEndsWithWhatTheKeyboardHolds) {
    SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
    SetSlot(32, LeftFN, ActionCategory::Macro, 0, {L"F1 Down", L"<100 ms>", L"F1 UP"});
    SetSlot(33, RightFN, ActionCategory::Mouse, 199);
    // Marked as modified so the check after the write can show that a successful write clears the
    // flag.
    doc.Modified = 1;
    const auto written = categories();

    Click(CMoraDlg::kWriteKeys);
    // ASSERT so that a failed write stops here instead of producing follow-on failures in the
    // read-back.
    ASSERT_EQ(MessageTexts(), std::vector<QString>{"OK!!"});
    EXPECT_EQ(doc.Modified, 0);
    EXPECT_FALSE(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 31)).empty());
    // The write runs inside the progress window, which is the first modal window recorded.
    EXPECT_EQ(platform.modalWindows.front(), "qv::CMoraDialogProgress");

    Click(CMoraDlg::kDefaults);
    // The defaults must differ from what was written; otherwise the equality after ReadAll would
    // prove nothing.
    EXPECT_NE(categories(), written);
    Click(CMoraDlg::kReadAll);
    EXPECT_EQ(MessageTexts().back(), "OK!!");
    EXPECT_EQ(categories(), written);
    EXPECT_EQ(doc.KeyActions[SlotOf(31, NoneFN)].Names(), (std::vector<std::wstring>{L"LCTRL", L"C"}));
    EXPECT_EQ(doc.KeyActions[SlotOf(32, LeftFN)].Names(), (std::vector<std::wstring>{L"F1", L"<100 ms>", L"F1"}));
    EXPECT_EQ(doc.AssignedHw[SlotOf(33, RightFN)], 199);
}

TEST_F(MainCommandsTest, AFailedWriteSaysSoAndKeepsModified) {
    doc.Modified = 1;
    // The write is made to fail, so the flag must stay at 1 for the user to write again later.
    keyboard->refuseWrite(5);
    Click(CMoraDlg::kWriteKeys);
    ASSERT_EQ(MessageTexts(), std::vector<QString>{"Failed!"});
    EXPECT_EQ(doc.Modified, 1);
}

TEST_F(MainCommandsTest, AKeyTheKeyboardCannotCarryIsNamedAndNothingIsWritten) {
    // 59 copies of "A" are one more than the 0 to 58 the warning quotes, so validation refuses the
    // key.
    SetSlot(31, RightFN, ActionCategory::Combo, 0, std::vector<std::wstring>(59, L"A"));
    doc.Modified = 1;
    const std::size_t reportsBefore = keyboard->writtenReports().size();  // the version query
    for (bool english : {false, true}) {
        // The first pass runs in the starting language, Chinese; the second clicks the language
        // button first and expects the English text.
        if (english) Click(CMoraDlg::kLanguage);
        // Cleared on each pass so the size check sees only this write's message.
        platform.messages.clear();
        Click(CMoraDlg::kWriteKeys);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
        EXPECT_EQ(platform.messages[0].text,
                  english ? "Key 31 (A), layer RightFN: the number of keys in the combo is 59, outside what the "
                            "keyboard can carry (0 to 58). Nothing was written to the keyboard."
                          : "按键 31（A），右FN层：组合键的按键数为 59，超出键盘可承载的范围（0 到 58）。"
                            "未向键盘写入任何内容。");
    }
    // Validation happens before any job starts, so neither pass opened a progress window or sent a
    // report.
    EXPECT_TRUE(platform.modalWindows.empty());  // no progress window was opened
    EXPECT_EQ(keyboard->writtenReports().size(), reportsBefore);
    EXPECT_EQ(doc.Modified, 1);
}

// Counter index i belongs to key i + 1, as the inline notes show; key 42 with 9 presses is the
// most pressed, and key 4 with 2 is the least, so keys with no presses are not counted as least.
TEST_F(MainCommandsTest, CountersFillTheInfoTextWithoutAConfirmation) {
    hwi::VirtualKeyboard::CounterValues counters{};
    counters[1] = 5;   // key 2
    counters[3] = 2;   // key 4
    counters[41] = 9;  // key 42
    keyboard->setCounters(counters);
    Click(CMoraDlg::kReadCounters);
    // Reading the counters shows no message box; the result only goes into the document and the
    // info text.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(doc.PressCounts[42], 9);
    EXPECT_EQ(doc.MostPressedKey, 42);
    EXPECT_EQ(doc.LeastPressedKey, 4);
    // The info text is rebuilt on request, so it is refreshed before it is searched.
    window->UpdateInfoText();
    EXPECT_NE(window->InfoText().find(L"高频键：Enter  低频键：3 "), std::wstring::npos);
}

TEST_F(MainCommandsTest, CancelDuringAJobStopsAndWaitsForTheWorker) {
    keyboard->stopAnswering(true);  // the read would otherwise wait for every answer
    // The handler stands in for the modal run: 50 ms after the progress window opens, it clicks
    // inside item 93's rectangle, horizontally centred and 3 px below its top. The timer is
    // parented to the dialog, so it cannot fire after the dialog is gone.
    platform.modalHandler = [this](QDialog* dialog) {
        auto* progress = qobject_cast<qv::CMoraDialogProgress*>(dialog);
        QTimer::singleShot(50, dialog, [progress] {
            const auto* cancel = progress->ItemById(93);
            progress->ClickAt(QPoint((cancel->rect.left + cancel->rect.right) / 2, cancel->rect.top + 3));
        });
        // exec runs the dialog's own event loop, which is where the queued click fires.
        return dialog->exec();
    };
    const auto before = categories();
    Click(CMoraDlg::kReadAll);
    EXPECT_TRUE(platform.messages.empty());  // cancelled: no "OK!!", no failure either
    EXPECT_EQ(categories(), before);
    // After a cancel the document's progress-window field is back to 0, and the next write below
    // succeeds, so the worker has released the device.
    EXPECT_EQ(doc.ProgressWindow, 0u);
    // The device is usable again for the next job.
    keyboard->stopAnswering(false);
    // Without this reset the next write would be cancelled by the same handler.
    platform.modalHandler = nullptr;
    Click(CMoraDlg::kWriteKeys);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"OK!!"});
}

TEST_F(MainCommandsTest, ProgressWindowBarAndCodesThatAreNoJob) {
    qv::skin::SkinImages images;
    QString error;
    // Loads the skin images for the progress window; on failure `error` receives the reason and
    // the test stops.
    ASSERT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Progress, 1, &images, &error));
    qv::CMoraDialogProgress none(doc, 0, images);
    // Job code 0 starts nothing, so the window closes as Rejected; codes 5 and 1 below run to
    // completion and are Accepted.
    EXPECT_EQ(none.exec(), QDialog::Rejected);

    qv::CMoraDialogProgress counters(doc, 5, images);
    EXPECT_EQ(counters.exec(), QDialog::Accepted);
    // Percent is not capped at 100: after job code 5 it stands at 200, with a bar 460 wide.
    EXPECT_EQ(counters.Percent(), 200);  // one notice of 150
    EXPECT_EQ(counters.BarWidth(), 460);

    qv::CMoraDialogProgress write(doc, 1, images);
    EXPECT_EQ(write.exec(), QDialog::Accepted);
    EXPECT_EQ(write.Percent(), 131);  // the last slot's notice
}

TEST_F(MainCommandsTest, TheProgressWindowSpeaksTheDocumentsLanguage) {
    // Every skinned window takes its language from the document, not only the main window.
    qv::skin::SkinImages images;
    QString error;
    ASSERT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Progress, 1, &images, &error));
    // A new progress window is built for each call, so it takes whatever language is on the
    // document at that moment; the copy cuts a 291 × 122 area at (42, 13) out of the composed
    // canvas.
    auto captionsOf = [&](qv::Language language) {
        doc.Language = language;
        qv::CMoraDialogProgress progress(doc, 1, images);
        EXPECT_EQ(progress.CurrentLanguage(), language);
        return progress.ComposeCanvas().copy(42, 13, 291, 122);  // title to warning line
    };
    const QImage zh = captionsOf(qv::Language::Chinese);
    const QImage en = captionsOf(qv::Language::English);
    EXPECT_NE(zh, en);
    // Rendering English twice gives the same pixels, so the difference on the previous line comes
    // from the language and not from unstable drawing.
    EXPECT_EQ(en, captionsOf(qv::Language::English));
}

TEST_F(MainCommandsTest, SaveThenOpenAProfileRestoresTheConfiguration) {
    // Names outside ASCII reach the file system as Qt encodes them, whatever the C++ locale.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("文档")));
    for (const char* name : {"keys.pro", "文档/配置.pro"}) {
        SCOPED_TRACE(name);
        const QString path = PathOf(name);
        SetSlot(31, NoneFN, ActionCategory::Emulation, 0, {L"A", L"B"});
        const auto saved = categories();
        // The file dialog double answers with queued paths in order, one per dialog.
        platform.fileAnswers.push_back(path);
        Click(CMoraDlg::kSaveProfile);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_TRUE(platform.messages.empty());

        Click(CMoraDlg::kDefaults);
        platform.fileAnswers.push_back(path);
        Click(CMoraDlg::kOpenProfile);
        // Opening starts the 500 ms guard; firing its timer ends the guard so the next pass's
        // clicks are not ignored.
        platform.fireTimer(CMoraDlg::kGuardTimer);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(categories(), saved);
        EXPECT_EQ(doc.KeyActions[SlotOf(31, NoneFN)].Names(), (std::vector<std::wstring>{L"A", L"B"}));
    }
}

TEST_F(MainCommandsTest, OpeningHoldsClicksOffFor500MsEvenWhenCancelled) {
    // With no queued file answer the open dialog counts as cancelled, and the guard is still set.
    Click(CMoraDlg::kOpenProfile);  // the dialog is cancelled
    EXPECT_EQ(doc.LoadGuard, 1);
    EXPECT_TRUE(platform.timerRunning(CMoraDlg::kGuardTimer));
    EXPECT_EQ(platform.timerPeriod(CMoraDlg::kGuardTimer), 500);
    Click(CMoraDlg::kLeftFnLayer);
    EXPECT_EQ(doc.CurrentLayer, NoneFN);  // ignored

    // Firing the timer by hand clears the guard and stops the timer, so it acts only once.
    platform.fireTimer(CMoraDlg::kGuardTimer);
    EXPECT_EQ(doc.LoadGuard, 0);
    EXPECT_FALSE(platform.timerRunning(CMoraDlg::kGuardTimer));
    Click(CMoraDlg::kLeftFnLayer);
    EXPECT_EQ(doc.CurrentLayer, LeftFN);
}

TEST_F(MainCommandsTest, AProfileThatCannotBeReadIsReportedAndChangesNothing) {
    SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"A"});
    const auto before = categories();
    // A folder whose name ends in .pro passes as a profile name but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pro"));
    for (const char* name : {"missing.pro", "folder.pro"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        platform.fileAnswers.push_back(PathOf(name));
        Click(CMoraDlg::kOpenProfile);
        // The guard is released on each pass, otherwise the next Open click would be swallowed.
        platform.fireTimer(CMoraDlg::kGuardTimer);
        EXPECT_EQ(categories(), before);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
        EXPECT_TRUE(platform.messages[0].text.startsWith("无法读取配置文件"));
    }
}

TEST_F(MainCommandsTest, AFailedSaveIsReported) {
    // The nested folders do not exist, so the save fails and is reported with a message.
    platform.fileAnswers.push_back(PathOf("no/such/folder/keys.pro"));
    Click(CMoraDlg::kSaveProfile);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith("配置文件保存失败"));
}

TEST_F(MainCommandsTest, ExitAsksAboutUnwrittenChangesThenAboutSaving) {
    int finished = 0;
    // Counts finished signals, so it can tell whether the window really ended.
    QObject::connect(window.get(), &QDialog::finished, [&finished] { ++finished; });
    doc.Modified = 1;
    // Answers are used in order; a single No ends the exit at the first question.
    platform.messageAnswers = {MessageResult::No};
    Click(CMoraDlg::kExit);
    EXPECT_EQ(platform.messages.size(), 1u);  // No: nothing else is asked and the window stays
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(platform.messages[0].text, "配置未写入，是否继续退出??");

    platform.messages.clear();
    // The first Yes answers the unwritten-changes question; the second accepts the save, which
    // then takes the queued path.
    platform.messageAnswers = {MessageResult::Yes, MessageResult::Yes};
    platform.fileAnswers.push_back(PathOf("at-exit.pro"));
    Click(CMoraDlg::kExit);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, "是否保存按键配置文件??");
    EXPECT_EQ(platform.messages[1].buttons, qv::MessageButtons::YesNo);
    EXPECT_TRUE(QFile::exists(PathOf("at-exit.pro")));
    EXPECT_EQ(finished, 1);
}

TEST_F(MainCommandsTest, HideUsesTheNotificationAreaAndNeverLosesTheWindow) {
    window->show();
    // No notification area: the window is minimised, not hidden.
    platform.trayPresent = false;
    Click(CMoraDlg::kHide);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(window->HiddenToTray());
    window->showNormal();

    // With one: hidden while the modal run goes on, back on a double click on the icon.
    platform.trayPresent = true;
    bool stillRunningWhileHidden = false;
    QTimer::singleShot(0, window.get(), [&] {
        Click(CMoraDlg::kHide);
        QTimer::singleShot(20, window.get(), [&] {
            stillRunningWhileHidden = window->HiddenToTray() && !window->isVisible() && platform.trayShown;
            hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, 77, qv::kTrayDoubleClick);  // not ours
            hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, 128, qv::kTrayDoubleClick);
            QTimer::singleShot(20, window.get(), [&] {
                EXPECT_TRUE(window->isVisible());
                EXPECT_FALSE(platform.trayShown);
                // The icon's menu ends the program at once, asking nothing.
                doc.Modified = 1;
                platform.menuAnswers = {qv::tray::kExitCommand};
                hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, 128, qv::kTrayRightButtonUp);
            });
        });
    });
    // Ending from the tray menu closes the window as Rejected.
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_TRUE(stillRunningWhileHidden);
    ASSERT_EQ(platform.menus.size(), 1u);
    // The profiles of the profiles folder come first, then its opener, Show and Exit.
    const auto& menu = platform.menus[0];
    // The size must be at least 3 first, or size() - 3 would wrap around as an unsigned value.
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(menu[menu.size() - 3].caption, "打开配置文件夹");
    EXPECT_EQ(menu[menu.size() - 2].caption, "显示");
    EXPECT_EQ(menu[menu.size() - 1].caption, "关闭");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MainCommandsTest, ASingleActivationOrTheMenusShowBringsTheWindowBack) {
    // The activation reasons as Qt reports them: status-notifier trays send only Trigger.
    using R = QSystemTrayIcon::ActivationReason;
    // Qt's activation reasons map onto the same mouse messages as the native path; MiddleClick
    // maps to nothing, so it is ignored.
    EXPECT_EQ(qv::TrayMouseMessageOf(R::Trigger), qv::kTrayLeftButtonUp);
    EXPECT_EQ(qv::TrayMouseMessageOf(R::DoubleClick), qv::kTrayDoubleClick);
    EXPECT_EQ(qv::TrayMouseMessageOf(R::Context), qv::kTrayRightButtonUp);
    EXPECT_FALSE(qv::TrayMouseMessageOf(R::MiddleClick));

    platform.trayPresent = true;
    window->show();
    // Each call hides the window and sends one icon message; processEvents delivers the posted
    // message before the checks run.
    const auto hideThen = [&](std::intptr_t mouseMessage) {
        Click(CMoraDlg::kHide);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(platform.trayShown);
        hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, 128, mouseMessage);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->HiddenToTray());
        EXPECT_FALSE(platform.trayShown);
    };
    hideThen(*qv::TrayMouseMessageOf(R::Trigger));
    // Switching to English gives the tray menu English captions, checked below.
    Click(CMoraDlg::kLanguage);  // English captions in the menu
    // A right click opens the menu, whose queued answer, Show, restores the window.
    platform.menuAnswers = {qv::tray::kShowCommand};
    hideThen(qv::kTrayRightButtonUp);
    // Only the right click opened a menu; the single Trigger did not.
    ASSERT_EQ(platform.menus.size(), 1u);
    const auto& menu = platform.menus[0];
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(menu[menu.size() - 3].caption, "Open profiles folder");
    EXPECT_EQ(menu[menu.size() - 2].caption, "Show");
    EXPECT_EQ(menu[menu.size() - 1].caption, "Exit");
}

TEST_F(MainCommandsTest, EscapeAndTheWindowManagersCloseAskAsExitDoes) {
    int finished = 0;
    QObject::connect(window.get(), &QDialog::finished, [&finished] { ++finished; });
    window->show();
    doc.Modified = 1;
    // Kept in an array so the same No-answer checks run once for Escape and once for close().
    const std::function<void()> ways[] = {
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &escape);
        },
        [&] { window->close(); },
    };
    for (const auto& way : ways) {
        // No: the window stays, nothing else is asked.
        platform.messages.clear();
        platform.messageAnswers = {MessageResult::No};
        way();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "配置未写入，是否继续退出??");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(finished, 0);
    }
    // Yes, then the save question; the window ends.
    platform.messages.clear();
    // Yes continues, No declines saving, so no file path is needed and the window finishes.
    platform.messageAnswers = {MessageResult::Yes, MessageResult::No};
    window->close();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, "是否保存按键配置文件??");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainCommandsTest, AQuickUnplugAndReplugReopensTheKeyboardAndKeepsTheConfiguration) {
    SetSlot(31, NoneFN, ActionCategory::Emulation, 0, {L"A", L"B"});
    doc.Modified = 1;
    // Another device going away leaves the connection alone.
    platform.raiseDeviceChange(Removal("/dev/hidraw97"));
    EXPECT_EQ(window->Reopens(), 0);

    keyboard->unplug();
    keyboard->replug();  // one burst: the watcher reports it once, as a removal
    // The removal names the path the device last failed to open, the node of the keyboard that
    // just went away.
    platform.raiseDeviceChange(Removal(doc.Device.LastOpenFailure().path));
    EXPECT_FALSE(window->EndedByUnplug());
    EXPECT_TRUE(platform.messages.empty());
    // The removal of the keyboard's own node leads to exactly one reopen, with no end and no
    // message; the document and its unwritten flag are kept.
    EXPECT_EQ(window->Reopens(), 1);
    EXPECT_EQ(doc.Modified, 1);
    EXPECT_EQ(doc.Categories[SlotOf(31, NoneFN)], static_cast<int>(ActionCategory::Emulation));

    // The keyboard answers on the new connection: the unwritten keys go out.
    Click(CMoraDlg::kWriteKeys);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"OK!!"});
    EXPECT_EQ(doc.Modified, 0);
    EXPECT_FALSE(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 31)).empty());
}

TEST_F(MainCommandsTest, AnotherModelPluggedInInsideTheDebounceEndsAsAnUnplug) {
    keyboard->unplug();
    // Model 2 now answers where model 1 did, so the reopen does not find the keyboard the window
    // was built for.
    UseKeyboard(2);  // its window and configuration are model 1's
    platform.raiseDeviceChange(Removal(""));  // a device whose node is not known
    EXPECT_TRUE(window->EndedByUnplug());
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Keyboard is not connected"});
}

TEST_F(MainCommandsTest, UnplugEndsTheProgramAndOtherDeviceChangesDoNothing) {
    bool survivedUnrelatedChange = false;
    QTimer::singleShot(0, window.get(), [&] {
        platform.raiseDeviceChange();  // something else came or went
        survivedUnrelatedChange = window->isVisible() && platform.messages.empty();
        keyboard->unplug();
        platform.raiseDeviceChange();
    });
    window->exec();
    EXPECT_TRUE(survivedUnrelatedChange);
    EXPECT_TRUE(window->EndedByUnplug());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Keyboard is not connected");
    EXPECT_EQ(platform.messages[0].title, "39QV(XRGB)Ble");
}

TEST_F(MainCommandsTest, StandardDialogsSpeakTheProgramsLanguage) {
    // Qt's own Chinese catalogue must be installed, or this test cannot tell the languages apart.
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        << "Qt's translations are missing: install qt6-translations-l10n";
    // A new message box each time, so its standard buttons take the translator installed at that
    // moment; the two texts are joined with "|".
    const auto buttonTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text() + "|" + box.button(QMessageBox::No)->text();
    };
    // The program starts in Chinese; the language button switches Qt's own texts both ways.
    EXPECT_TRUE(qv::QtTranslationInstalled(qv::Language::Chinese));
    const QString chinese = buttonTexts();
    EXPECT_TRUE(chinese.contains(QStringLiteral("是"))) << chinese.toStdString();
    Click(CMoraDlg::kLanguage);
    EXPECT_FALSE(qv::QtTranslationInstalled(qv::Language::Chinese));
    // Without the Chinese catalogue, Qt's untranslated texts include the "&" mnemonic markers.
    EXPECT_EQ(buttonTexts(), "&Yes|&No");
    Click(CMoraDlg::kLanguage);
    EXPECT_TRUE(qv::QtTranslationInstalled(qv::Language::Chinese));
    // Switching back must give exactly the texts seen at start, so the catalogue is installed
    // again and not just left out.
    EXPECT_EQ(buttonTexts(), chinese);
}

}  // namespace
}  // namespace qvtest
