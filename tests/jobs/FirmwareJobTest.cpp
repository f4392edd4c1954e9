// The firmware worker's body: file-name check per model, and how a download ends.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "core/jobs/JobCoreFirmware.h"
#include "tests/jobs/JobsFixture.h"

namespace jobs::test {
namespace {

// A name is accepted only if it begins, with matching case, with the model's whole prefix,
// trailing underscore included. Models 0 and 9 are checked against model 1's prefix. Models 2 and
// 3 never accept each other's files, since neither prefix begins the other's name.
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
    // Each file gets model 1's prefix, so the name check passes. The process id and a counter are
    // added so files from parallel runs and repeated calls never share a path, and TearDown
    // deletes every one of them.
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

// The good file holds two records, so the keyboard receives two and the window gets two progress
// messages, 75 then 150. With refuseWrite(2) only the first record arrives before the download
// fails. A path that cannot be opened ends as unreadable.
TEST_F(FirmwareDownload, EndsWithTheCodeTheWindowShows) {
    const std::string good = ":020000040800F2\r\n:00000001FF\r\n";
    RecordingWindow window;
    EXPECT_EQ(DownloadFirmware(doc->Device, write(good), window.handle()).code, kFirmwareDone);
    EXPECT_EQ(keyboard->firmwareRecords().size(), 2u);
    EXPECT_EQ(window.wParams(hwi::WM_TRANSFER_PROGRESS), (std::vector<std::uintptr_t>{75, 150}));

    keyboard->clearFirmwareRecords();
    keyboard->refuseWrite(2);
    EXPECT_EQ(DownloadFirmware(doc->Device, write(good), 0).code, kFirmwareFailed);
    EXPECT_EQ(keyboard->firmwareRecords().size(), 1u);

    EXPECT_EQ(DownloadFirmware(doc->Device, "/nonexistent/39QV(XRGB)BLe_x.bin", 0).code, kFirmwareUnreadable);
}

// A file operation that blocks (opening a FIFO waits for a writer) fails the test instead of
// hanging it.
template <class Operation>
FirmwareFileCheck WithoutBlocking(const std::filesystem::path& path, Operation operation) {
    // The operation runs on its own thread so that the wait for it can be bounded at 20 seconds.
    auto pending = std::async(std::launch::async, [&] { return operation(path); });
    if (pending.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << "the check of " << path << " blocked";
        // Opening a FIFO for writing with O_NONBLOCK succeeds only while a reader has it open.
        // Opening and closing it releases the blocked reader and lets it see end of file.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader see the end
        if (writer >= 0) ::close(writer);
    }
    // After a timeout, get still waits, now for the released operation, and hands back its result.
    return pending.get();
}

// Each path that is not a regular file must be refused by its type, named in both languages,
// without being opened; the oversized file is refused by its size, one byte over
// kMaxFirmwareFileBytes.
TEST_F(FirmwareDownload, WhatIsNoRegularFileOrTooLargeIsRefusedUnopenedWithWhy) {
    const auto dir = std::filesystem::temp_directory_path() / ("39QV(XRGB)BLe_kinds_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "39QV(XRGB)BLe_fifo.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto socketPath = dir / "39QV(XRGB)BLe_socket.bin";
    // A bound Unix socket leaves a socket file at the path; no listen call is needed for that file
    // to exist.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Sparse: the size is what counts, no disk is used.
    const auto large = dir / "39QV(XRGB)BLe_large.bin";
    std::ofstream(large).close();
    std::filesystem::resize_file(large, kMaxFirmwareFileBytes + 1);
    const auto limit = dir / "39QV(XRGB)BLe_limit.bin";
    std::ofstream(limit).close();
    std::filesystem::resize_file(limit, kMaxFirmwareFileBytes);

    const struct {
        std::filesystem::path path;
        int code;
        std::string en, zh;
    } cases[] = {
        {dir, kFirmwareNotAFile, "Can't open firmware file " + dir.string() + ": it is a directory, not a regular file",
         "打开固件文件失败：" + dir.string() + " 是目录，不是普通文件"},
        {fifo, kFirmwareNotAFile,
         "Can't open firmware file " + fifo.string() + ": it is a FIFO (named pipe), not a regular file",
         "打开固件文件失败：" + fifo.string() + " 是命名管道（FIFO），不是普通文件"},
        {"/dev/null", kFirmwareNotAFile, "Can't open firmware file /dev/null: it is a character device, not a regular file",
         "打开固件文件失败：/dev/null 是字符设备，不是普通文件"},
        {socketPath, kFirmwareNotAFile,
         "Can't open firmware file " + socketPath.string() + ": it is a socket, not a regular file",
         "打开固件文件失败：" + socketPath.string() + " 是套接字，不是普通文件"},
        {large, kFirmwareTooLarge,
         "The firmware file is too large: " + large.string() + " is 16777217 bytes, the limit is 16777216 bytes",
         "固件文件过大：" + large.string() + " 大小为 16777217 字节，上限为 16777216 字节"},
        // Exactly at the limit the file is read, and its zero bytes are found corrupt.
        {limit, kFirmwareCorrupt, "", ""},
    };
    for (const auto& c : cases) {
        // CheckFirmwareFile is passed as the operation, so a FIFO that made it block fails the
        // test instead of hanging it.
        const FirmwareFileCheck checked = WithoutBlocking(c.path, CheckFirmwareFile);
        EXPECT_EQ(checked.code, c.code) << c.path;
        EXPECT_EQ(FirmwareFileText(checked, c.path.string(), qv::Language::English), c.en);
        EXPECT_EQ(FirmwareFileText(checked, c.path.string(), qv::Language::Chinese), c.zh);
        // Only the refused paths are also run through DownloadFirmware, which must return the same
        // code as the check.
        if (c.code != kFirmwareCorrupt) {
            const auto download = [&](const std::filesystem::path& path) { return DownloadFirmware(doc->Device, path, 0); };
            EXPECT_EQ(WithoutBlocking(c.path, download).code, c.code) << c.path;
        }
    }
    // No case may send a report to the keyboard.
    EXPECT_TRUE(keyboard->writtenReports().empty());
    ::close(listener);
    std::filesystem::remove_all(dir);
}

// Line numbers count from 1 and point at the faulty record; 0 marks a fault of the whole file,
// such as a missing end record or no records at all. Each file is checked alone and through
// DownloadFirmware, which must stop before sending any record.
TEST_F(FirmwareDownload, CorruptFileRefusedWithItsLineBeforeAnythingIsSent) {
    const struct {
        std::string text;
        std::size_t line;
        const char* en;
        const char* zh;
    } cases[] = {
        {":020000040800F2\r\n:00000001FE\r\n", 2, "line 2: bad checksum", "第2行：校验和错误"},
        {":020000040800F2\n:00000001FF" + std::string(1, '\0') + "\n", 2,
         "line 2: a character that is not a hexadecimal digit", "第2行：含有非十六进制字符"},
        {":020000040800F2\r\n", 0, "no end-of-file record", "缺少结束记录"},
        {"", 0, "no records", "文件中没有记录"},
    };
    for (const auto& c : cases) {
        const auto path = write(c.text);
        const FirmwareFileCheck checked = CheckFirmwareFile(path);
        const FirmwareFileCheck sent = DownloadFirmware(doc->Device, path, 0);
        EXPECT_EQ(checked.code, kFirmwareCorrupt) << c.en;
        EXPECT_EQ(sent.code, kFirmwareCorrupt) << c.en;
        EXPECT_EQ(sent.check.line, c.line) << c.en;
        EXPECT_EQ(FirmwareFaultText(sent.check, qv::Language::English), c.en);
        EXPECT_EQ(FirmwareFaultText(sent.check, qv::Language::Chinese), c.zh);
    }
    EXPECT_TRUE(keyboard->firmwareRecords().empty());
    EXPECT_TRUE(keyboard->writtenReports().empty());
    // A file holding only the end-of-file record, ended by LF alone, passes the check.
    EXPECT_EQ(CheckFirmwareFile(write(":00000001FF\n")).code, kFirmwareDone);
}

TEST_F(FirmwareDownload, FileMadeByAStandardToolArrivesRecordByRecord) {
    // The download is compared with the records of a file made by a separate tool, so the test is
    // skipped where that tool is missing.
    if (std::system("command -v srec_cat >/dev/null 2>&1") != 0) GTEST_SKIP() << "srec_cat is not installed";
    // write registers the path for removal; the block below then overwrites its 70000 zero bytes
    // with a varying pattern so that records differ from one another.
    const auto image = write(std::string(70000, '\0'));
    {
        std::ofstream bytes(image, std::ios::binary);
        for (int i = 0; i < 70000; ++i) bytes.put(static_cast<char>((i * 131) ^ (i >> 8)));
    }
    // An empty file registered for cleanup, which srec_cat then fills with its Intel HEX output.
    const auto hex = write("");
    // The offset 0x08000000 lies above 16-bit addresses, so the file must carry address records as
    // well as data records.
    const std::string command = "srec_cat '" + image.string() + "' -binary -offset 0x08000000 -o '" + hex.string() +
                                "' -intel";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // The records the file holds, line by line (the tool ends lines with LF alone).
    std::vector<std::vector<unsigned char>> expected;
    std::ifstream in(hex);
    for (std::string line; std::getline(in, line);) {
        ASSERT_EQ(line.front(), ':');
        std::vector<unsigned char> record;
        // Pairs of hex digits after the colon become the record's bytes; i + 1 < size stops at the
        // last complete pair.
        for (std::size_t i = 1; i + 1 < line.size(); i += 2)
            record.push_back(static_cast<unsigned char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        expected.push_back(record);
    }
    // More than 2000 records means the 70000 bytes were split over many lines, so the transfer is
    // exercised at length.
    ASSERT_GT(expected.size(), 2000u);
    EXPECT_EQ(CheckFirmwareFile(hex).check.records, expected.size());
    EXPECT_EQ(DownloadFirmware(doc->Device, hex, 0).code, kFirmwareDone);
    // The keyboard must receive exactly the file's records, in file order, one record per unit.
    EXPECT_EQ(keyboard->firmwareRecords(), expected);
}

}  // namespace
}  // namespace jobs::test
