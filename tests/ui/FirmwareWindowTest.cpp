// The firmware update window on the virtual keyboard, with the file dialog scripted: the
// model's file names, the download on its worker, the bar, the completion messages, and that
// nothing closes the window or talks to the keyboard while a download runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/progress/FirmwareWindow.h"
#include "core/jobs/JobCore.h"
#include "core/jobs/FactoryState.h"
#include "app/platform/PlatformServices.h"
#include "core/layout/ItemIds.h"
#include "tests/hwi/IntelHexText.h"
#include "tests/ui/ProgramFixture.h"
#include "tests/ui/WindowTestHelpers.h"

namespace {

namespace ids = qv::layout::firmware_ids;
using qv::CMoraDialogFirmwareUpdate;

// Each test uses its own temporary directory and its own state directory, and both are removed at
// teardown.
class FirmwareWindow : public qvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The process id in the directory name keeps concurrent test processes from sharing files.
        dir = std::filesystem::temp_directory_path() / ("fw-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Backups go under the test's own state directory.
        if (const char* state = std::getenv("XDG_STATE_HOME")) savedState = state;
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    }
    void TearDown() override {
        if (savedState) setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else unsetenv("XDG_STATE_HOME");
        // Removes the chosen files along with the backups written under state.
        std::filesystem::remove_all(dir);
        ProgramTest::TearDown();
    }

    std::unique_ptr<CMoraDialogFirmwareUpdate> Open() {
        // The main window is opened only once per test. Each call then builds a new firmware
        // window, initialises it and shows it.
        if (!app) {
            EXPECT_TRUE(OpenMainWindow());
        }
        qv::skin::SkinImages images;
        QString error;
        EXPECT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Firmware, doc.DeviceModel, &images,
                                                            &error));
        auto w = std::make_unique<CMoraDialogFirmwareUpdate>(doc, std::move(images));
        w->Initialise();
        w->show();
        return w;
    }
    QString File(const std::string& name, const std::string& text) {
        // Writes the text byte for byte under the test directory and returns its full path, which
        // is what the file dialog answers with.
        std::ofstream(dir / name, std::ios::binary) << text;
        return QString::fromStdString((dir / name).string());
    }
    // Open with the file chosen in the dialog.
    void Choose(CMoraDialogFirmwareUpdate& w, const QString& path) {
        // Queues the path as the file dialog's answer, and the Open click then consumes it.
        platform.fileAnswers = {path};
        w.ClickItem(ids::kOpen);
    }
    bool Finished(CMoraDialogFirmwareUpdate& w) {
        // Returns false if the download is still running when the wait runs out.
        return qvtest::WaitUntil([&] { return !w.Downloading(); });
    }
    std::size_t VersionRequests() const {
        std::size_t n = 0;
        // Counts the written reports whose byte at index 2 is 0xF9. The held-download test relies
        // on this count staying the same.
        for (const auto& r : keyboard->writtenReports()) n += r[2] == 0xF9;
        return n;
    }

    // The writes of the backup taken before a download: a version read and a read of everything.
    int BackupWrites() {
        // Clears the log and then performs the version read and the full read itself, counting the
        // writes those produce. That count lets a refusal be aimed past the backup a download
        // makes first.
        keyboard->clearLog();
        wchar_t version[64] = {};
        doc.Device.ReadKeyboardVersion(version);
        jobs::RunDeviceJob(jobs::kJobReadAll, doc, 0, {{}, {}});
        return static_cast<int>(keyboard->writtenReports().size());
    }
    // The device change a restart raises, as the main window hands it on.
    static qv::DeviceChange Removal() { return qv::DeviceChange{{std::string()}}; }

    std::filesystem::path dir;
    std::optional<std::string> savedState;
    const std::string image = hwi::test::HexImage(2048, 32, "\n");  // 64 data records, an address, the end
};

TEST_F(FirmwareWindow, FileNamesMustCarryTheModelsPrefix) {
    const struct {
        int model;
        const char* name;
        bool accepted;
        const char* message;  // en-US; caption is the model name
    } cases[] = {
        {3, "39QV(S)_V1.02.bin", true, ""},
        {3, "39QV(S)BLe_V1.02.bin", false, "The firmware does not match,please select 39QV(S)"},
        {2, "39QV(S)BLe_V1.02.bin", true, ""},
        {2, "39QV(S)_V1.02.bin", false, "The firmware does not match,please select 39QV(S)BLe"},
        {1, "39QV(XRGB)BLe_V1.02.bin", true, ""},
        {1, "39qv(xrgb)ble_V1.02.bin", false, "The firmware does not match,please select 39QV(XRGB)BLe"},
    };
    // One window serves every case; the language is set after it opens, and the model is changed
    // per case.
    auto w = Open();
    doc.Language = qv::Language::English;
    for (const auto& c : cases) {
        doc.DeviceModel = c.model;
        platform.messages.clear();
        // A rejected file must leave the file field showing what it held before.
        const QString before = w->FileText();
        const QString path = File(c.name, image);
        Choose(*w, path);
        EXPECT_EQ(w->FileText(), c.accepted ? path : before) << c.name;
        ASSERT_EQ(platform.messages.size(), c.accepted ? 0u : 1u) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(platform.messages[0].text, QString::fromUtf8(c.message));
            // The title is the last space-separated word of the message, the model name:
            // "...please select 39QV(S)" gives "39QV(S)".
            EXPECT_EQ(platform.messages[0].title, QString::fromUtf8(c.message).section(' ', -1));
            EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
        }
    }
    // The model is still 1 from the last case, so the Chinese message names the 39QV(XRGB)BLe
    // model.
    doc.Language = qv::Language::Chinese;
    platform.messages.clear();
    Choose(*w, File("39QV(S)_x.bin", image));
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], QString::fromUtf8("固件不匹配，请选择39QV(XRGB)BLe"));
    // Choosing files, whether accepted or refused, sends no firmware records.
    EXPECT_TRUE(keyboard->firmwareRecords().empty());
}

TEST_F(FirmwareWindow, UpdateWithoutAMatchingFileSendsNothing) {
    auto w = Open();
    // No file has been chosen, so Update warns and starts nothing.
    w->ClickItem(ids::kUpdate);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The firmware does not match");
    EXPECT_EQ(platform.messages[0].title, "39QV(XRGB)BLe");
    EXPECT_FALSE(w->Downloading());
}

TEST_F(FirmwareWindow, DownloadSendsEveryRecordOnceAndTellsTheEnd) {
    auto w = Open();
    // Initialise reads the version from the keyboard into the version box.
    EXPECT_EQ(w->VersionText(), QString::fromStdString(keyboard->version()));
    Choose(*w, File("39QV(XRGB)BLe_V2.bin", image));
    w->ClickItem(ids::kUpdate);
    w->ClickItem(ids::kUpdate);  // a second click while it runs starts nothing
    // The chosen path is stored in the document as a wide string.
    EXPECT_EQ(doc.FirmwarePath, (dir / "39QV(XRGB)BLe_V2.bin").wstring());
    ASSERT_TRUE(Finished(*w));
    // Every record reaches the keyboard exactly once, the count matching the records in the image.
    EXPECT_EQ(keyboard->firmwareRecords().size(), hwi::CheckFirmwareText(image).records);
    EXPECT_EQ(w->Percent(), 100);
    EXPECT_TRUE(w->Idle());
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_TRUE(MessageTexts()[0].startsWith(QString::fromUtf8("固件下载完成。\r\n")));
    EXPECT_EQ(platform.messages[0].title, "39QV(XRGB)Ble");

    // Idle again: another Update downloads again.
    keyboard->clearFirmwareRecords();
    // Once idle again the window allows another download of the same file, sending every record a
    // second time.
    w->ClickItem(ids::kUpdate);
    ASSERT_TRUE(Finished(*w));
    EXPECT_EQ(keyboard->firmwareRecords().size(), hwi::CheckFirmwareText(image).records);
}

TEST_F(FirmwareWindow, BarFollowsTheProgressNotices) {
    auto w = Open();
    const struct {
        std::uintptr_t notice;
        int percent, width;
    } steps[] = {{75, 50, 145}, {150, 100, 290}};
    for (const auto& s : steps) {
        // The notice is posted to the window and arrives later, hence the wait on Percent.
        hwi::PostWindowMessage(w->Handle(), hwi::WM_TRANSFER_PROGRESS, s.notice, 0);
        ASSERT_TRUE(qvtest::WaitUntil([&] { return w->Percent() == s.percent; }));
        EXPECT_EQ(w->BarWidth(), s.width);
        const QImage canvas = w->ComposeCanvas();
        // The bar starts at x = 40: its last pixel, for example x = 184 at 50%, must come from the
        // checked image.
        EXPECT_EQ(canvas.pixelColor(40 + s.width - 1, 160), w->Images().checked.pixelColor(40 + s.width - 1, 160));
    }
}

TEST_F(FirmwareWindow, FailedDownloadsSayWhy) {
    const struct {
        const char* why;
        std::string text;
        bool removeFile;
        int refuseAt;
        const char* message;
        bool idleAfter;
        std::size_t recordsSent;
    } cases[] = {
        {"unreadable file", image, true, 0, "Can't open firmware file", false, 0},
        {"corrupt file", ":020000040800F2\n:0400000001020304F3\n:00000001FF\n", false, 0,
         "The firmware file is corrupt, nothing was sent: line 2: bad checksum", true, 0},
        {"keyboard refuses a record", image, false, 10, "Firmware download failed.", true, 9},
    };
    for (const auto& c : cases) {
        platform.messages.clear();
        keyboard->clearFirmwareRecords();
        auto w = Open();
        doc.Language = qv::Language::English;
        const QString path = File("39QV(XRGB)BLe_fail.bin", c.text);
        Choose(*w, path);
        // The file is removed after it is chosen, so opening it fails only when the download
        // starts. The window then blocks Update, and idleAfter is false.
        if (c.removeFile) std::filesystem::remove(path.toStdString());
        // Adding the backup's write count lands the refusal on the 10th record, so 9 records reach
        // the keyboard. A value of 0 refuses no write.
        keyboard->refuseWrite(c.refuseAt > 0 ? BackupWrites() + c.refuseAt : 0);
        w->ClickItem(ids::kUpdate);
        ASSERT_TRUE(Finished(*w)) << c.why;
        // A failed download says where the backup taken before it is.
        QString said = QString::fromUtf8(c.message);
        // Only the refused-record case took a backup before failing, so only its message adds the
        // line naming where the backup was saved.
        if (c.refuseAt > 0) said += "\r\n" + QString::fromStdString(jobs::BackupSavedText(w->Backup().path, qv::Language::English));
        EXPECT_EQ(MessageTexts(), std::vector<QString>{said}) << c.why;
        EXPECT_EQ(w->Idle(), c.idleAfter) << c.why;
        EXPECT_EQ(keyboard->firmwareRecords().size(), c.recordsSent) << c.why;
        if (!c.idleAfter) {
            // Blocked: Update does nothing until a file is chosen again.
            w->ClickItem(ids::kUpdate);
            EXPECT_FALSE(w->Downloading()) << c.why;
        }
    }
}

// A FIFO would hold the worker in its open for good, and the window with it (it waits for its
// worker before closing); a directory or an oversize file used to be "Can't open" with Update
// blocked. Each is refused unopened with why, and Update stays usable.
TEST_F(FirmwareWindow, WhatIsNoRegularFileOrTooLargeIsRefusedWithWhy) {
    const auto fifo = dir / "39QV(XRGB)BLe_fifo.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir / "39QV(XRGB)BLe_folder.bin";
    std::filesystem::create_directory(folder);
    const auto large = dir / "39QV(XRGB)BLe_large.bin";
    std::ofstream(large).close();
    // 20 × 1024 × 1024 = 20971520 bytes, above the 16777216-byte limit. resize_file leaves the
    // file sparse, so no data is written.
    std::filesystem::resize_file(large, 20u * 1024u * 1024u);  // sparse
    const struct {
        std::filesystem::path file;
        qv::Language language;
        std::string message;
    } cases[] = {
        {fifo, qv::Language::English, "Can't open firmware file " + fifo.string() + ": it is a FIFO (named pipe), not a regular file"},
        {folder, qv::Language::Chinese, "打开固件文件失败：" + folder.string() + " 是目录，不是普通文件"},
        {large, qv::Language::English,
         "The firmware file is too large: " + large.string() + " is 20971520 bytes, the limit is 16777216 bytes"},
        {large, qv::Language::Chinese, "固件文件过大：" + large.string() + " 大小为 20971520 字节，上限为 16777216 字节"},
    };
    for (const auto& c : cases) {
        auto w = Open();
        doc.Language = c.language;
        Choose(*w, QString::fromStdString(c.file.string()));
        // The same message must come back on the second click, showing that Update stayed usable
        // after the first refusal.
        for (int click = 0; click < 2; ++click) {  // the second: Update is still usable
            platform.messages.clear();
            w->ClickItem(ids::kUpdate);
            if (!Finished(*w)) {
                ADD_FAILURE() << "the download of " << c.file << " blocked";
                // If the worker is stuck opening the FIFO for reading, opening its write end
                // releases it. The descriptor is closed straight away.
                const int writer = ::open(c.file.c_str(), O_WRONLY | O_NONBLOCK);  // lets the worker go on
                if (writer >= 0) ::close(writer);
                ASSERT_TRUE(Finished(*w));
            }
            EXPECT_EQ(MessageTexts(), std::vector<QString>{QString::fromStdString(c.message)}) << c.file;
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
            EXPECT_TRUE(w->Idle()) << c.file;
        }
        // None of the refused files sends any records, and Close still closes the window.
        EXPECT_TRUE(keyboard->firmwareRecords().empty());
        w->ClickItem(ids::kClose);
        EXPECT_FALSE(w->isVisible());
    }
}

class HeldFirmwareWindow : public FirmwareWindow {
protected:
    void SetUp() override {
        FirmwareWindow::SetUp();
        // Every report goes through the gate to the virtual keyboard, so the test controls when
        // each write returns.
        gate = std::make_shared<qvtest::GatedBackend>(keyboard);
        hwi::SetHidBackend(gate);
    }
    // A download held after its first records reached the keyboard.
    std::unique_ptr<CMoraDialogFirmwareUpdate> Downloading() {
        auto w = Open();
        Choose(*w, File("39QV(XRGB)BLe_V3.bin", image));
        // The gate is closed before Update, so the download halts at its first report until the
        // gate opens.
        gate->close();
        w->ClickItem(ids::kUpdate);
        EXPECT_TRUE(qvtest::WaitUntil([&] { return gate->arrived() > 0; }));
        return w;
    }
    std::shared_ptr<qvtest::GatedBackend> gate;
};

TEST_F(HeldFirmwareWindow, WindowStaysOpenAndQuietDuringADownload) {
    auto w = Downloading();
    const std::size_t versionRequests = VersionRequests();
    // Tries every way to act or close while the download is held: get version, open file, Cancel,
    // Close and Escape.
    w->ClickItem(ids::kGetVersion);
    platform.fileAnswers = {File("39QV(XRGB)BLe_other.bin", image)};
    w->ClickItem(ids::kOpen);
    for (int id : {ids::kCancel, ids::kClose}) w->ClickItem(id);
    w->reject();  // Escape, the window manager's close
    // Get Version sent no version request while the download was running.
    EXPECT_EQ(VersionRequests(), versionRequests);
    // The queued file answer is still unused, so no file dialog was shown.
    EXPECT_EQ(platform.fileAnswers.size(), 1u) << "no file dialog while downloading";
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Downloading());
    // The five attempts produce three messages, and the first of them is checked word for word.
    ASSERT_EQ(MessageTexts().size(), 3u);
    EXPECT_EQ(MessageTexts()[0],
              QString::fromUtf8("固件正在下载，请等待下载完成，期间请勿拔下键盘。"));

    // Opening the gate lets the held download run to the end, after which Cancel closes the window
    // as Rejected.
    gate->open();
    ASSERT_TRUE(Finished(*w));
    EXPECT_EQ(keyboard->firmwareRecords().size(), hwi::CheckFirmwareText(image).records);
    w->ClickItem(ids::kCancel);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(HeldFirmwareWindow, UnpluggingEndsTheDownloadWithFailure) {
    auto w = Downloading();
    doc.Language = qv::Language::English;
    // The keyboard is unplugged while a report is held. Opening the gate lets that write return,
    // and the download then ends as a failure.
    keyboard->unplug();
    gate->open();
    ASSERT_TRUE(Finished(*w));
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Firmware download failed.\r\n" +
                                                   QString::fromStdString(jobs::BackupSavedText(w->Backup().path, qv::Language::English))});
    EXPECT_TRUE(w->Idle());
}

TEST_F(HeldFirmwareWindow, ProgramEndingOnUnplugClosesTheWindowAndItsDownload) {
    auto w = Downloading();
    keyboard->unplug();
    // The report held at the gate is the one being written when the cable went: it returns.
    std::thread writeReturns([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate->open();
    });
    w->reject();  // what the main window does to its children when the keyboard is gone
    writeReturns.join();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Downloading());
    // Closing ends the download part way, with fewer records sent than the image holds.
    EXPECT_LT(keyboard->firmwareRecords().size(), hwi::CheckFirmwareText(image).records);
}

// After a download the keyboard restarts; the window says which of three things happened.
TEST_F(FirmwareWindow, SaysWhetherTheKeyboardCameBackWithTheNewVersion) {
    using Plan = hwi::VirtualKeyboard::RebootPlan;
    const struct {
        Plan plan;
        jobs::ReturnOutcome outcome;
        const char* said;
    } cases[] = {
        {{Plan::Mode::NewVersion, "V2", false}, jobs::ReturnOutcome::Updated,
         "The keyboard is back with firmware version V2 (the file promises V2); it had V1.07 before."},
        {{Plan::Mode::SameVersion, "", false}, jobs::ReturnOutcome::NotTaken,
         "The keyboard is back, but still with firmware version V1.07 (the file promises V2): the update did not take."},
        {{Plan::Mode::StayAway, "", false}, jobs::ReturnOutcome::NotBack, "The keyboard has not come back yet."},
    };
    for (const auto& c : cases) {
        // replug undoes the previous case's StayAway, and setVersion makes "V1.07" the version the
        // messages report as the one before.
        keyboard->replug();
        keyboard->setVersion("V1.07");
        auto w = Open();
        doc.Language = qv::Language::English;
        keyboard->rebootAfterFirmware(c.plan);
        Choose(*w, File("39QV(XRGB)BLe_V2.bin", image));
        platform.messages.clear();
        w->ClickItem(ids::kUpdate);
        ASSERT_TRUE(Finished(*w));
        // The download's own message first; nothing is claimed before the keyboard is seen.
        ASSERT_GE(MessageTexts().size(), 1u);
        EXPECT_TRUE(MessageTexts()[0].startsWith("The Firmware is downloaded successfully."));
        EXPECT_EQ(MessageTexts().size(), 1u);
        EXPECT_TRUE(w->WatchingForReturn());
        // The removal is handed on as the main window would; for the first two plans the outcome
        // is settled on this call.
        w->OnDeviceChange(Removal());
        if (c.outcome == jobs::ReturnOutcome::NotBack) {
            EXPECT_FALSE(w->Outcome().has_value());
            // NotBack is decided only when the return timer fires, so the outcome stays empty
            // until then.
            platform.fireTimer(qv::kReturnTimer);
        }
        ASSERT_EQ(w->Outcome(), c.outcome);
        ASSERT_EQ(MessageTexts().size(), 2u);
        EXPECT_TRUE(MessageTexts()[1].startsWith(QString::fromUtf8(c.said))) << MessageTexts()[1].toStdString();
        // The second message names the backup file, and that file must exist on disk.
        EXPECT_TRUE(MessageTexts()[1].contains(QString::fromStdString(w->Backup().path.string())));
        EXPECT_TRUE(std::filesystem::exists(w->Backup().path));
        if (c.outcome != jobs::ReturnOutcome::NotBack) {
            EXPECT_EQ(w->VersionText(), QString::fromStdString(keyboard->version()));
        }
        w->ClickItem(ids::kClose);
    }
}

TEST_F(FirmwareWindow, OffersTheBackupWhenTheUpdateResetTheKeyboardAndWritesItBackChecked) {
    // Seeds the keyboard's key definitions and lights, so there are real settings to back up and
    // compare.
    jobs::SeedFactoryState(*keyboard, 1);
    auto w = Open();
    doc.Language = qv::Language::Chinese;
    const auto before = keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 2));
    ASSERT_FALSE(before.empty());
    const auto light = keyboard->lightArea();
    keyboard->rebootAfterFirmware({hwi::VirtualKeyboard::RebootPlan::Mode::NewVersion, "V2", true});
    Choose(*w, File("39QV(XRGB)BLe_V2.bin", image));
    // The first two messages are answered Ok, and the third, the Yes/No offer to write the backup
    // back, is answered Yes.
    platform.messageAnswers = {qv::MessageResult::Ok, qv::MessageResult::Ok, qv::MessageResult::Yes};
    w->ClickItem(ids::kUpdate);
    ASSERT_TRUE(Finished(*w));
    w->OnDeviceChange(Removal());
    ASSERT_EQ(MessageTexts().size(), 4u);
    EXPECT_TRUE(MessageTexts()[2].startsWith(QString::fromUtf8("键盘上的按键与灯光设置与下载前的备份有")));
    EXPECT_EQ(platform.messages[2].buttons, qv::MessageButtons::YesNo);
    EXPECT_EQ(MessageTexts()[3], QString::fromUtf8("备份已写回键盘并已校验。"));
    // After the backup is written back, slot (1, 2) and the lights match what they held before the
    // download.
    EXPECT_EQ(keyboard->definitionReports(hwi::VirtualKeyboard::SlotOf(1, 2)), before);
    EXPECT_EQ(keyboard->lightArea(), light);
}

TEST_F(FirmwareWindow, ABackupThatCannotBeSavedAsksWhetherToGoOn) {
    std::filesystem::create_directories(dir / "state");
    // A regular file occupies this name under state, so the backup cannot be created there.
    std::ofstream(dir / "state" / "org.qvconfig.Configurator") << "in the way";
    auto w = Open();
    doc.Language = qv::Language::English;
    Choose(*w, File("39QV(XRGB)BLe_V2.bin", image));
    // Answering No refuses to go on without a backup, so nothing is downloaded.
    platform.messageAnswers = {qv::MessageResult::No};
    w->ClickItem(ids::kUpdate);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_TRUE(MessageTexts()[0].startsWith("The keys and colours could not be backed up (cannot create "));
    EXPECT_FALSE(w->Downloading());
    EXPECT_TRUE(keyboard->firmwareRecords().empty());
    // Answering Yes to the same question goes on without a backup, and every record is sent.
    platform.messageAnswers = {qv::MessageResult::Yes};
    w->ClickItem(ids::kUpdate);
    ASSERT_TRUE(Finished(*w));
    EXPECT_EQ(keyboard->firmwareRecords().size(), hwi::CheckFirmwareText(image).records);
}

TEST_F(FirmwareWindow, TheFileFieldsTipTellsSizeRecordsAndSha256) {
    auto w = Open();
    doc.Language = qv::Language::English;
    // The text is 11 characters plus "\r\n", 13 bytes in all, and holds a single record.
    const QString path = File("39QV(XRGB)BLe_V2.bin", ":00000001FF\r\n");
    Choose(*w, path);
    EXPECT_EQ(w->FileTip(),
              "13 bytes, 1 records, SHA-256 788e5ffc44ae4ee912fe01f495951f96b0accd5705e184dcaea197d8b64856a6");
}

}  // namespace
