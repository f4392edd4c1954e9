// Around a firmware download: the file's fingerprint, the backup before, the keyboard's
// return after (three outcomes) and the backup written back.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/jobs/ConversionDiff.h"
#include "core/jobs/JobCoreBackup.h"
#include "core/jobs/FactoryState.h"
#include "core/jobs/JobCoreFirmware.h"
#include "core/jobs/JobCoreReturn.h"
#include "core/jobs/JobCoreSha256.h"
#include "core/profile/Profile.h"
#include "tests/jobs/JobsFixture.h"

namespace jobs::test {
namespace {

using Plan = hwi::VirtualKeyboard::RebootPlan;

// The lengths straddle SHA-256's 64-byte block. 55 bytes plus the 0x80 pad byte and the 8-byte
// length fill one block exactly, while 56 forces a second block. 64 is a full block before
// padding, 119 is the longest input that still pads into two blocks, and 1000 runs over many
// blocks.
TEST(Sha256, MatchesKnownDigestsAcrossBlockBoundaries) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    // The failure message gives the input's length rather than its text, so the 1000-byte case
    // does not flood the log.
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size()), c.digest)
            << c.text.size() << " bytes";
}

// The version is whatever follows the model's file-name prefix, with a trailing .bin dropped.
// Model 3 reads V1.08 from its own prefix. A name with nothing after the prefix, or with another
// prefix entirely, yields the empty string. A name without .bin still gives V2.
TEST(FirmwareReturn, PromisedVersionAndJudgement) {
    EXPECT_EQ(PromisedVersion("39QV(S)_V1.08.bin", 3), "V1.08");
    EXPECT_EQ(PromisedVersion("39QV(XRGB)BLe_.bin", 1), "");
    EXPECT_EQ(PromisedVersion("39QV(S)BLe_V2", 2), "V2");
    EXPECT_EQ(PromisedVersion("other_V2.bin", 1), "");
    // With no version read back the outcome is NotBack. A version different from the one before
    // counts as Updated even when it is not the promised one. An unchanged version is Updated only
    // when the file promised that same version, so an empty promise leaves it NotTaken.
    const struct {
        std::optional<std::string_view> now;
        std::string_view before, promised;
        ReturnOutcome outcome;
    } cases[] = {
        {"V1.08", "V1.07", "V1.08", ReturnOutcome::Updated},
        {"V1.09", "V1.07", "V1.08", ReturnOutcome::Updated},   // another version than before: it took
        {"V1.07", "V1.07", "V1.08", ReturnOutcome::NotTaken},
        {"V1.07", "V1.07", "V1.07", ReturnOutcome::Updated},   // the same version again, as the file says
        {"V1.07", "V1.07", "", ReturnOutcome::NotTaken},
        {std::nullopt, "V1.07", "V1.08", ReturnOutcome::NotBack},
    };
    for (const auto& c : cases) EXPECT_EQ(JudgeReturn(c.now, c.before, c.promised), c.outcome) << c.now.value_or("-");
}

// Each test gets the keyboard and document from VirtualKeyboardTest, plus a fresh temporary
// directory holding a three-record Intel HEX file named with model 1's prefix and promising V1.08.
class FirmwareAround : public VirtualKeyboardTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because the listener registered below uses the keyboard it
        // creates.
        VirtualKeyboardTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-firmware-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the created
        // directory's name; a null return means no directory was made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "39QV(XRGB)BLe_V1.08.bin";
        std::ofstream(file, std::ios::binary) << ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
        // Each time the keyboard unplugs, the fixture's watch notes that it left; as the None case
        // below shows, a keyboard that never left is never asked for its return.
        keyboard->setDeviceChangeListener([this] {
            if (!keyboard->pluggedIn()) watch.noteLeft();
        });
    }
    void TearDown() override {
        // The listener captures this, so it is cleared before the fixture is destroyed.
        keyboard->setDeviceChangeListener(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Backs up as if the keyboard reported V1.07, into a backups folder under the temporary
    // directory, stamped with the current time.
    BackupResult backUp() { return BackUpKeyboard(*doc, "V1.07", dir / "backups", {{}, {}}, std::chrono::system_clock::now()); }

    std::filesystem::path dir, file;
    ReturnWatch watch{doc->Device, 1};
};

TEST_F(FirmwareAround, TheKeyboardsReturnInItsThreeOutcomes) {
    const struct {
        Plan plan;
        ReturnOutcome outcome;
        const char* version;
    } cases[] = {
        {{Plan::Mode::NewVersion, "V1.08", false}, ReturnOutcome::Updated, "V1.08"},
        {{Plan::Mode::SameVersion, "", false}, ReturnOutcome::NotTaken, "V1.07"},
        {{Plan::Mode::StayAway, "", false}, ReturnOutcome::NotBack, ""},
        {{Plan::Mode::None, "", false}, ReturnOutcome::NotBack, ""},  // never left: never asked
    };
    // Every case starts from a plugged-in keyboard at V1.07 with the document's device reopened,
    // and gets its own watch and listener, so one outcome cannot leak into the next.
    for (const auto& c : cases) {
        keyboard->replug();
        keyboard->setVersion("V1.07");
        doc->Device.__closeDev();
        ASSERT_TRUE(doc->Device.__createDev());
        ReturnWatch one(doc->Device, 1);
        keyboard->setDeviceChangeListener([&] {
            if (!keyboard->pluggedIn()) one.noteLeft();
        });
        keyboard->rebootAfterFirmware(c.plan);
        // Clearing the log first leaves only what the download sends in writtenReports, which must
        // be exactly the file's three records.
        keyboard->clearLog();
        ASSERT_EQ(DownloadFirmware(doc->Device, file, 0).code, kFirmwareDone);
        EXPECT_EQ(keyboard->writtenReports().size(), 3u);  // nothing but the records while it restarts
        one.check();
        // Only a keyboard the watch saw come back has a version to judge; otherwise nullopt leads
        // to NotBack. PromisedVersion with model 1 reads V1.08 from the file name.
        const auto now = one.back() ? std::optional<std::string_view>(one.version()) : std::nullopt;
        EXPECT_EQ(JudgeReturn(now, "V1.07", PromisedVersion(file.filename().string(), 1)), c.outcome);
        EXPECT_EQ(one.version(), c.version);
    }
}

// The backup must load as a profile equal to what was read. After the update the keyboard differs
// from it, and RestoreBackup must bring the count back to zero without changing the document the
// window shows.
TEST_F(FirmwareAround, BackupIsLoadableAndRestoreWritesKeysAndColoursBackVerified) {
    SeedFactoryState(*keyboard, 1);
    const BackupResult backup = backUp();
    ASSERT_TRUE(backup.ok) << backup.error;
    EXPECT_EQ(backup.path.parent_path(), dir / "backups");
    auto loaded = NewDefaultDocument(1);
    ASSERT_TRUE(LoadProfile(*loaded, backup.path));
    EXPECT_TRUE(conversion::CompareConfigurations(*doc, backup.keyboard, DocumentState::Capture(*loaded)).empty());

    keyboard->rebootAfterFirmware({Plan::Mode::NewVersion, "V1.08", true});
    ASSERT_EQ(DownloadFirmware(doc->Device, file, 0).code, kFirmwareDone);
    ASSERT_TRUE(watch.check());
    const auto differences = CountDifferencesFromBackup(*doc, backup.keyboard, {{}, {}});
    ASSERT_TRUE(differences.has_value());
    EXPECT_GT(*differences, 0u);
    const DocumentState mine = DocumentState::Capture(*doc);
    EXPECT_TRUE(RestoreBackup(*doc, backup.keyboard, {{}, {}}).ok);
    EXPECT_EQ(CountDifferencesFromBackup(*doc, backup.keyboard, {{}, {}}), std::optional<std::size_t>(0));
    EXPECT_TRUE(DocumentState::Capture(*doc).SameConfiguration(mine));  // the window's document untouched
    // A keyboard that loses a key fails the check after the write.
    keyboard->dropDefinitionsOf(hwi::VirtualKeyboard::SlotOf(1, 2));
    keyboard->clearDefinitions();
    EXPECT_FALSE(RestoreBackup(*doc, backup.keyboard, {{}, {}}).ok);
}

// Two failure paths, each with its reason in error: a keyboard that stops answering fails the
// read, and a save that cannot create its folder fails with a cannot-create message.
TEST_F(FirmwareAround, ABackupThatCannotBeReadOrSavedSaysWhy) {
    keyboard->stopAnswering(true);
    const BackupResult unread = backUp();
    EXPECT_FALSE(unread.ok);
    EXPECT_EQ(unread.error, "reading the keyboard's keys and colours failed");
    keyboard->stopAnswering(false);
    // A regular file named backups sits where the backup directory must be created.
    std::ofstream(dir / "backups") << "in the way";
    const BackupResult unsaved = backUp();
    EXPECT_FALSE(unsaved.ok);
    EXPECT_NE(unsaved.error.find("cannot create"), std::string::npos) << unsaved.error;
}

// refuseWrite(2) makes the keyboard refuse the second record, so the download fails midway; the
// backup taken before it must still be on disk.
TEST_F(FirmwareAround, AFailedDownloadLeavesTheBackup) {
    const BackupResult backup = backUp();
    ASSERT_TRUE(backup.ok);
    keyboard->refuseWrite(2);
    EXPECT_EQ(DownloadFirmware(doc->Device, file, 0).code, kFirmwareFailed);
    EXPECT_TRUE(std::filesystem::exists(backup.path));
}

// Slashes, the newline and the space are dropped from the version while dots stay, so V1/../0\n5
// beta becomes V1..05beta and the name cannot reach another directory. An empty version is written
// as unknown, and model 2's name starts with 39QV_S_Ble-.
TEST(FirmwareBackupName, HoldsModelTimeAndASafeVersion) {
    const auto when = std::chrono::system_clock::from_time_t(0);
    const std::string name = BackupFileName(2, "V1/../0\n5 beta", when);
    EXPECT_EQ(name.rfind("39QV_S_Ble-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 15), "-V1..05beta.pro") << name;
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_NE(BackupFileName(1, "", when).find("-unknown.pro"), std::string::npos);
}

}  // namespace
}  // namespace jobs::test
