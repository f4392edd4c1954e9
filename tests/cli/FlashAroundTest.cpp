// qvctl flash around the download: the backup before it, the keyboard's return after it in
// its three outcomes, and the backup written back.
#include <gtest/gtest.h>

#include "tests/cli/QvctlRunner.h"

namespace qvctl::test {
namespace {

class FlashAround : public QvctlTest {
protected:
    void SetUp() override {
        QvctlTest::SetUp();
        WriteWhole(path(kFile), ":020000040800F2\r\n:00000001FF\r\n");
    }
    std::filesystem::path backups() const { return dir / "state" / "org.qvconfig.Configurator" / "backups"; }
    std::vector<std::filesystem::path> backupFiles() const {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (std::filesystem::directory_iterator it(backups(), error), end; !error && it != end; ++it)
            found.push_back(it->path());
        return found;
    }
    RunResult flash(const std::string& reboot, std::vector<std::string> options = {}) {
        environment = "QV_VIRTUAL_REBOOT=" + ShellQuote(reboot) + " ";
        std::vector<std::string> args{"--virtual-keyboard", "flash", "--wait", "1"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(path(kFile).string());
        return run(args);
    }
    static constexpr const char* kFile = "39QV(XRGB)BLe_V1.08.bin";
};

TEST_F(FlashAround, SaysWhichOfTheThreeOutcomesCameAndSucceedsOnlyOnANewVersion) {
    const struct {
        std::string reboot;
        int status;
        std::string said;
    } cases[] = {
        {"new:V1.08", 0, "The keyboard is back with firmware version V1.08 (the file promises V1.08); it had V1.07 before."},
        {"same", 1, "The keyboard is back, but still with firmware version V1.07 (the file promises V1.08): the update "
                    "did not take."},
        {"away", 1, "The keyboard has not come back yet."},
        // A keyboard that never restarts is not taken for one that came back.
        {"", 1, "The keyboard has not come back yet."},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir / "state");
        const RunResult result = flash(c.reboot);
        EXPECT_EQ(result.status, c.status) << c.reboot << ": " << result.err;
        EXPECT_NE((result.out + result.err).find(c.said), std::string::npos) << c.reboot << ": " << result.out << result.err;
        // The download's own completion message comes first in every case, and the backup is named.
        EXPECT_NE(result.out.find("The Firmware is downloaded successfully."), std::string::npos);
        ASSERT_EQ(backupFiles().size(), 1u) << c.reboot;
        EXPECT_NE(result.out.find("backed up to: " + backupFiles()[0].string()), std::string::npos) << result.out;
        if (c.status != 0) {
            EXPECT_NE(result.err.find("The backup is " + backupFiles()[0].string()), std::string::npos);
        }
    }
}

TEST_F(FlashAround, BackupEqualsWhatWasReadAndIsWrittenBackWhenTheUpdateResetTheKeyboard) {
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("before.pro").string()}).status, 0);
    // Without --restore the reset keyboard is reported and the way back is named.
    const RunResult told = flash("new:V1.08,reset");
    EXPECT_EQ(told.status, 1);
    ASSERT_EQ(backupFiles().size(), 1u);
    const std::filesystem::path backup = backupFiles()[0];
    EXPECT_EQ(backup.filename().string().rfind("39QV_XRGB_Ble-", 0), 0u) << backup;
    EXPECT_NE(backup.filename().string().find("-V1.07.pro"), std::string::npos) << backup;
    EXPECT_NE(told.err.find("qvctl write --verify \"" + backup.string() + "\""), std::string::npos) << told.err;
    EXPECT_EQ(run({"--virtual-keyboard", "diff", backup.string()}).status, 1);
    // The backup is the configuration the keyboard had: equal to a read taken before.
    EXPECT_EQ(ReadWhole(backup), ReadWhole(path("before.pro")));

    // From the start again: the restore is asked for and checked.
    std::filesystem::remove_all(dir / "state");
    const RunResult restored = flash("new:V1.08,reset", {"--restore"});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.out.find("The backup was written back to the keyboard and checked."), std::string::npos)
        << restored.out << restored.err;
    const RunResult after = run({"--virtual-keyboard", "diff", path("before.pro").string()});
    EXPECT_EQ(after.status, 0) << after.out;
}

TEST_F(FlashAround, ABackupThatCannotBeSavedStopsTheDownloadUnlessToldToGoOn) {
    // A file where the state directory should be: the backup cannot be saved.
    std::filesystem::create_directories(dir / "state");
    WriteWhole(dir / "state" / "org.qvconfig.Configurator", "in the way");
    const RunResult refused = flash("new:V1.08");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("could not be backed up"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing was sent"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("downloaded successfully"), std::string::npos);
    const RunResult without = flash("new:V1.08", {"--no-backup"});
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.out.find("backed up"), std::string::npos);
}

TEST_F(FlashAround, KeepsTheNewestTenBackups) {
    for (int i = 0; i < 12; ++i) ASSERT_EQ(flash("same").status, 1);
    EXPECT_EQ(backupFiles().size(), 10u);
    // Other files there are not the program's to remove.
    WriteWhole(backups() / "notes.txt", "mine");
    ASSERT_EQ(flash("same").status, 1);
    EXPECT_EQ(backupFiles().size(), 11u);
    EXPECT_TRUE(std::filesystem::exists(backups() / "notes.txt"));
}

TEST_F(FlashAround, WaitIsBounded) {
    for (const char* wait : {"-1", "3601", "ten", ""}) {
        const RunResult result = run({"--virtual-keyboard", "flash", "--wait", wait, path(kFile).string()});
        EXPECT_EQ(result.status, 2) << wait << ": " << result.err;
    }
}

}  // namespace
}  // namespace qvctl::test
