// Firmware text: the whole-file check, and streaming it as one report per record with
// progress 0..150.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeHid.h"
#include "Firmware.h"
#include "IntelHexText.h"
#include "hwi/CMoraHWI.h"
#include "hwi/WindowMessages.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi::test {
namespace {

// Gathers one walk: the outcome, the check the walker filled in, each report it handed to the
// write callback, and each progress value in order.
struct Walk {
    FirmwareOutcome outcome;
    FirmwareCheck check;
    std::vector<Report> reports;
    std::vector<int> progress;
};

// Runs the walker over text (its bytes exactly, plus the zero byte the file loader appends).
Walk RunWalk(const std::string& text, int failWriteAt = 0) {
    // failWriteAt counts writes from 1, and 0 never fails. With 2, the first report is stored and
    // the second write returns false.
    Walk w{};
    std::string buffer = text;
    buffer.push_back('\0');
    w.outcome = WalkFirmwareText(
        reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size(),
        [&](const unsigned char* report, std::size_t length) {
            if (static_cast<int>(w.reports.size()) + 1 == failWriteAt) return false;
            w.reports.emplace_back(report, report + length);
            return true;
        },
        [&](int value) { w.progress.push_back(value); }, &w.check);
    return w;
}

// A data record carrying four bytes at offset 0x10, type 0.
const std::string kSegment = ":020000040800F2";  // extended linear address 0x0800
const std::string kData = HexRecord(0, 0x10, {0xDE, 0xAD, 0xBE, 0xEF});

// A walk through CMoraHWI with a window. The length given excludes the appended zero byte. Each
// report carries id 0, then 0x00, then ':' (0x3A), then the record's hex pairs decoded, checksum
// included.
TEST(Firmware, TwoRecordsSentAsReportsWithProgress) {
    RecordingWindow window;
    auto hid = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_01"});
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    const std::string text = kSegment + "\r\n" + kEndRecord + "\r\n";
    std::string withZero = text + '\0';
    ASSERT_TRUE(dev.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(withZero.data()),
                                            static_cast<int>(text.size()), window.handle()));
    const std::vector<Report> expected{
        PayloadReport({0x00, 0x3A, 0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2}),
        PayloadReport({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}),
    };
    EXPECT_EQ(hid->written(), expected);
    // Two records split the 150 scale as 75 and 150, each posted with the value first and 0
    // second.
    const std::vector<PostedMessage> notices{{WM_TRANSFER_PROGRESS, 75, 0},
                                             {WM_TRANSFER_PROGRESS, 150, 0}};
    EXPECT_EQ(window.messages(), notices);
}

// Three records give progress 50, 100 and 150. LF, CR, mixed endings, a missing final ending and
// trailing blank lines must all produce the same three reports and the same progress.
TEST(Firmware, EveryLineEndingGivesTheSameReports) {
    const Walk reference = RunWalk(kSegment + "\r\n" + kData + "\r\n" + kEndRecord + "\r\n");
    ASSERT_EQ(reference.outcome, FirmwareOutcome::Sent);
    ASSERT_EQ(reference.reports.size(), 3u);
    EXPECT_EQ(reference.progress, (std::vector<int>{50, 100, 150}));
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"LF", kSegment + "\n" + kData + "\n" + kEndRecord + "\n"},
        {"CR", kSegment + "\r" + kData + "\r" + kEndRecord + "\r"},
        {"mixed", kSegment + "\n" + kData + "\r" + kEndRecord + "\r\n"},
        {"no ending after the last record", kSegment + "\r\n" + kData + "\r\n" + kEndRecord},
        {"blank lines after the end", kSegment + "\n" + kData + "\n" + kEndRecord + "\n\n\r\n"},
    };
    for (const auto& c : cases) {
        const Walk w = RunWalk(c.text);
        EXPECT_EQ(w.outcome, FirmwareOutcome::Sent) << c.why;
        EXPECT_EQ(w.check.records, 3u) << c.why;
        EXPECT_EQ(w.reports, reference.reports) << c.why;
        EXPECT_EQ(w.progress, reference.progress) << c.why;
    }
}

TEST(Firmware, CorruptTextRefusedWithItsLineAndNothingSent) {
    const std::string ok = kSegment + "\r\n";
    const std::string end = kEndRecord + "\r\n";
    // 57 data bytes make a record of count, two address bytes, type, data and checksum: 61 bytes.
    // With 0x00 and ':' that is 63 bytes, which fits a report; 58 data bytes do not fit.
    const std::string data57 = HexRecord(0, 0, std::vector<unsigned char>(57, 0x11));
    const std::string data58 = HexRecord(0, 0, std::vector<unsigned char>(58, 0x11));
    const struct {
        const char* why;
        std::string text;
        FirmwareFault fault;
        std::size_t line;
    } cases[] = {
        {"empty", "", FirmwareFault::Empty, 0},
        {"only line endings", "\r\n\n", FirmwareFault::Empty, 0},
        {"starts with a space", " " + end, FirmwareFault::NoColon, 1},
        {"text instead of a record", ok + "abc\r\n" + end, FirmwareFault::NoColon, 2},
        {"lower-case x", ok + ":0x0000000100\r\n" + end, FirmwareFault::BadCharacter, 2},
        {"trailing space", ok + kData + " \r\n" + end, FirmwareFault::BadCharacter, 2},
        {"zero byte in a record", ok + ":0000" + std::string(1, '\0') + "0001FF\r\n" + end,
         FirmwareFault::BadCharacter, 2},
        {"odd digits", ok + ":00000001F\r\n", FirmwareFault::OddDigits, 2},
        {"too short", ok + ":000001FF\r\n", FirmwareFault::TooShort, 2},
        {"count too large", ":050000040800EF\r\n" + end, FirmwareFault::CountMismatch, 1},
        {"count too small", ":010000040800F3\r\n" + end, FirmwareFault::CountMismatch, 1},
        {"checksum off by one", ok + ":00000001FE\r\n", FirmwareFault::BadChecksum, 2},
        {"unknown type", ok + HexRecord(6, 0, {}) + "\r\n" + end, FirmwareFault::UnknownType, 2},
        {"end record with data", ok + HexRecord(1, 0, {0x00}) + "\r\n", FirmwareFault::BadTypeLength, 2},
        {"linear address of 3 bytes", HexRecord(4, 0, {1, 2, 3}) + "\r\n" + end, FirmwareFault::BadTypeLength, 1},
        {"start address of 2 bytes", HexRecord(5, 0, {1, 2}) + "\r\n" + end, FirmwareFault::BadTypeLength, 1},
        {"58 data bytes", ok + data57 + "\r\n" + data58 + "\r\n" + end, FirmwareFault::TooLongForReport, 3},
        {"blank line between records", ok + "\r\n" + kData + "\r\n" + end, FirmwareFault::EmptyLine, 2},
        {"record after the end", ok + end + kData + "\r\n", FirmwareFault::AfterEnd, 3},
        {"no end record", ok + kData + "\r\n", FirmwareFault::NoEndRecord, 0},
        {"line numbers count every ending", kSegment + "\n" + kSegment + "\r" + ok + ":00000001FE\r\n",
         FirmwareFault::BadChecksum, 4},
    };
    for (const auto& c : cases) {
        const FirmwareCheck check = CheckFirmwareText(c.text);
        EXPECT_EQ(check.fault, c.fault) << c.why;
        EXPECT_EQ(check.line, c.line) << c.why;
        // A zero byte ends the text for the walker, so that case is checked by CheckFirmwareText
        // alone.
        if (c.text.find('\0') != std::string::npos) continue;  // the walker ends the text there
        const Walk w = RunWalk(c.text);
        EXPECT_EQ(w.outcome, FirmwareOutcome::Refused) << c.why;
        EXPECT_TRUE(w.reports.empty()) << c.why;
        EXPECT_TRUE(w.progress.empty()) << c.why;
    }
    // The largest record that fits passes the check.
    EXPECT_TRUE(CheckFirmwareText(ok + data57 + "\r\n" + end).ok());
    // A null buffer is refused whatever length is given.
    EXPECT_EQ(WalkFirmwareText(nullptr, 10, [](auto, auto) { return true; }, nullptr),
              FirmwareOutcome::Refused);
}

// Byte 2 holds ':', bytes 3 to 6 hold the count 57, address 0xBE 0xEF and type 0. The data runs
// from byte 7 to 63, and byte 64, the 65th, holds the checksum.
TEST(Firmware, RecordBytesSentAsTheyAreInTheFile) {
    // Lower-case digits give the same bytes; a 57-byte record fills the report's 62 bytes.
    std::vector<unsigned char> data(57);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(0xA0 + i);
    const std::string full = HexRecord(0, 0xBEEF, data);
    std::string lower = full;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Walk upper = RunWalk(full + "\r\n" + kEndRecord + "\r\n");
    const Walk low = RunWalk(lower + "\n" + kEndRecord + "\n");
    ASSERT_EQ(upper.outcome, FirmwareOutcome::Sent);
    EXPECT_EQ(low.reports, upper.reports);
    ASSERT_EQ(upper.reports.size(), 2u);
    const Report& r = upper.reports[0];
    EXPECT_EQ(r.size(), 65u);
    EXPECT_EQ(r[2], 0x3A);
    EXPECT_EQ((std::vector<unsigned char>(r.begin() + 3, r.begin() + 7)),
              (std::vector<unsigned char>{57, 0xBE, 0xEF, 0x00}));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.begin() + 7));
    EXPECT_NE(r[64], 0) << "the checksum is the report's last byte";
}

// 999 data records plus the end make 1000 reports. Progress comes out as exactly 150 notices,
// valued 1 to 150 in order.
TEST(Firmware, ProgressGrowsToFullScaleWithAtMost150Notices) {
    std::string text;
    for (int i = 0; i < 999; ++i) text += kData + "\r\n";
    const Walk w = RunWalk(text + kEndRecord + "\r\n");
    EXPECT_EQ(w.outcome, FirmwareOutcome::Sent);
    EXPECT_EQ(w.reports.size(), 1000u);
    ASSERT_EQ(w.progress.size(), 150u);
    for (std::size_t i = 0; i < w.progress.size(); ++i)
        EXPECT_EQ(w.progress[i], static_cast<int>(i) + 1);

    // When the second write fails, the walk stops there with WriteFailed, after one stored report.
    const Walk failed = RunWalk(text + kEndRecord + "\r\n", 2);
    EXPECT_EQ(failed.outcome, FirmwareOutcome::WriteFailed);
    EXPECT_EQ(failed.reports.size(), 1u);
}

// The buffer has no zero byte, so the walk must stop at the given length.
TEST(Firmware, NeverReadsPastTheGivenLength) {
    const std::string text = kData + "\r\n" + kEndRecord + "\r\n";
    std::vector<unsigned char> exact(text.begin(), text.end());
    int writes = 0;
    auto count = [&](const unsigned char*, std::size_t) { return ++writes, true; };
    EXPECT_EQ(WalkFirmwareText(exact.data(), exact.size(), count, nullptr), FirmwareOutcome::Sent);
    EXPECT_EQ(writes, 2);
    writes = 0;
    // Cut inside the end record: no end-of-file record within the length, nothing sent.
    EXPECT_EQ(WalkFirmwareText(exact.data(), kData.size() + 6, count, nullptr), FirmwareOutcome::Refused);
    EXPECT_EQ(writes, 0);
}

// The virtual keyboard stores each record's decoded bytes, without the report's leading 0x00 and
// ':'.
TEST(Firmware, VirtualKeyboardReceivesTheRecordsAndFailuresStopTheDownload) {
    auto keyboard = std::make_shared<VirtualKeyboard>(3);
    ScopedHidBackend scope(keyboard);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    const std::string text = kSegment + "\r\n" + kEndRecord + "\r\n";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    ASSERT_TRUE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    const std::vector<std::vector<unsigned char>> records{
        {0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2}, {0x00, 0x00, 0x00, 0x01, 0xFF}};
    EXPECT_EQ(keyboard->firmwareRecords(), records);

    keyboard->clearFirmwareRecords();
    // When the keyboard refuses the second write, the download fails after storing one record.
    keyboard->refuseWrite(2);
    EXPECT_FALSE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    EXPECT_EQ(keyboard->firmwareRecords().size(), 1u);

    // Unplugged halfway (from the progress notice, as a user would mid-download): the
    // download ends with failure at the next report instead of waiting for the keyboard.
    keyboard->clearFirmwareRecords();
    const std::string image = HexImage(4096);
    // The handler unplugs the keyboard once progress reaches 75. The pluggedIn test keeps it from
    // unplugging again on later notices.
    const WindowHandle unplugAtHalf = RegisterWindow([&](unsigned msg, std::uintptr_t value, std::intptr_t) {
        if (msg == WM_TRANSFER_PROGRESS && value >= 75 && keyboard->pluggedIn()) keyboard->unplug();
    });
    EXPECT_FALSE(dev.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(image.c_str()),
                                             static_cast<int>(image.size()), unplugAtHalf));
    UnregisterWindow(unplugAtHalf);
    // The record count from the check is the total a complete download would deliver; the keyboard
    // must hold some records, but fewer than this.
    const std::size_t total = CheckFirmwareText(image).records;
    EXPECT_GT(keyboard->firmwareRecords().size(), 0u);
    EXPECT_LT(keyboard->firmwareRecords().size(), total);
}

}  // namespace
}  // namespace hwi::test
