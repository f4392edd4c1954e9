// The firmware worker's body: file-name check per model, and how a download ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/jobs/JobCoreFirmware.h"
#include "tests/jobs/JobsFixture.h"

namespace jobs::test {
namespace {

TEST(FirmwareFileName, MustBeginWithTheModelsPrefix) {
    struct Case {
        const char* name;
        int model;
        bool accepted;
    };
    const Case cases[] = {
        {"39QV(XRGB)BLe_V1.08.bin", 1, true},
        {"39QV(XRGB)BLe_V1.08.bin", 0, true},   // nothing detected: checked as model 1
        {"39QV(XRGB)BLe_V1.08.bin", 9, true},
        {"39QV(S)BLe_V2.bin", 2, true},
        {"39QV(S)_V2.bin", 3, true},
        {"39QV(S)BLe_V2.bin", 3, false},
        {"39QV(S)_V2.bin", 2, false},
        {"39qv(xrgb)ble_V1.bin", 1, false},    // case matters
        {"x39QV(XRGB)BLe_V1.bin", 1, false},   // only at the very start
        {"39QV(XRGB)BLe", 1, false},           // the underscore belongs to the prefix
        {"", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirmwareFileNameMatches(c.name, c.model), c.accepted) << c.name << " model " << c.model;
}

class FirmwareDownload : public VirtualKeyboardTest {
protected:
    std::filesystem::path write(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("39QV(XRGB)BLe_test_" + std::to_string(getpid()) + "_" + std::to_string(files_++) + ".bin");
        std::ofstream(path, std::ios::binary) << text;
        written_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& p : written_) std::filesystem::remove(p);
    }

private:
    int files_ = 0;
    std::vector<std::filesystem::path> written_;
};

TEST_F(FirmwareDownload, EndsWithTheCodeTheWindowShows) {
    RecordingWindow window;
    EXPECT_EQ(DownloadFirmware(doc->Device, write(":020000040800F2\r\n:00000001FF\r\n"), window.handle()), kFirmwareDone);
    EXPECT_EQ(keyboard->firmwareRecords().size(), 2u);
    EXPECT_EQ(window.wParams(hwi::WM_TRANSFER_PROGRESS), (std::vector<std::uintptr_t>{75, 150}));

    keyboard->clearFirmwareRecords();
    EXPECT_EQ(DownloadFirmware(doc->Device, write(" :00000001FF\r\n"), 0), kFirmwareFailed);  // refused text
    EXPECT_EQ(DownloadFirmware(doc->Device, write(""), 0), kFirmwareFailed);
    EXPECT_TRUE(keyboard->firmwareRecords().empty());

    keyboard->refuseWrite(2);
    EXPECT_EQ(DownloadFirmware(doc->Device, write(":020000040800F2\r\n:00000001FF\r\n"), 0), kFirmwareFailed);

    EXPECT_EQ(DownloadFirmware(doc->Device, "/nonexistent/39QV(XRGB)BLe_x.bin", 0), kFirmwareUnreadable);
    EXPECT_EQ(DownloadFirmware(doc->Device, std::filesystem::temp_directory_path(), 0), kFirmwareUnreadable);
}

}  // namespace
}  // namespace jobs::test
