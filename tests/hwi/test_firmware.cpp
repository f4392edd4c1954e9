// Streaming Intel HEX firmware text: one report per record, progress 0..150.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHid.h"
#include "Firmware.h"
#include "hwi/CMoraHWI.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi::test {
namespace {

// Tests the firmware writer, which turns Intel HEX text into one 65-byte report per CR-terminated
// record and posts progress up to 150. RunWalk drives WalkFirmwareText directly and gathers the
// outcome, each report and each progress value into a Walk. The end-to-end tests instead go
// through CMoraHWI, with a FakeHid or VirtualKeyboard backend installed by ScopedHidBackend before
// __createDev is called. The cases cover refusal before any write, early stops on bad lines, blank
// lines and failed writes, hex digit parsing, truncation of long records, progress pacing and the
// length bound.
struct Walk {
    FirmwareOutcome outcome;
    std::vector<Report> reports;
    std::vector<int> progress;
};

// Runs the walker over text (its bytes exactly, plus the zero byte the file loader appends).
Walk RunWalk(const std::string& text, int failWriteAt = 0) {
    Walk w{};
    std::string buffer = text;
    // The walker is given text.size() + 1 bytes here; NeverReadsPastTheGivenLength covers input
    // without the zero.
    buffer.push_back('\0');
    w.outcome = WalkFirmwareText(
        reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size(),
        [&](const unsigned char* report, std::size_t length) {
            // failWriteAt counts from 1: with 2, the first write is kept and the second returns
            // false without being recorded. With 0 no write fails, because size() + 1 is at least
            // 1.
            if (static_cast<int>(w.reports.size()) + 1 == failWriteAt) return false;
            w.reports.emplace_back(report, report + length);
            return true;
        },
        [&](int value) { w.progress.push_back(value); });
    return w;
}

TEST(Firmware, TwoRecordsSentAsReportsWithProgress) {
    RecordingWindow window;
    auto hid = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_01"});
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    // An extended linear address record and an end-of-file record, each ending in CR LF.
    const std::string text = ":020000040800F2\r\n:00000001FF\r\n";
    std::string withZero = text + '\0';
    // The length passed leaves out the zero, although the buffer holds one byte past it.
    ASSERT_TRUE(dev.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(withZero.data()),
                                            static_cast<int>(text.size()), window.handle()));
    // Each report begins 0x00, 0x3A (the ':'), then one byte per hex pair of the record.
    const std::vector<Report> expected{
        PayloadReport({0x00, 0x3A, 0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2}),
        PayloadReport({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}),
    };
    EXPECT_EQ(hid->written(), expected);
    // Two line endings give steps of 150 / 2 = 75, so the window receives 75 and then 150.
    const std::vector<PostedMessage> notices{{WM_TRANSFER_PROGRESS, 75, 0},
                                             {WM_TRANSFER_PROGRESS, 150, 0}};
    EXPECT_EQ(window.messages(), notices);
}

TEST(Firmware, RefusedBeforeAnythingIsSent) {
    // The 999 zeros after the colon make a 1000-character line, too long for the record buffer.
    const std::string longRecord = ":" + std::string(999, '0');  // 1000 characters
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"starts with a space", " :00000001FF\r\n"},
        {"no line ending after the last record", ":020000040800F2\r\n:00000001FF"},
        {"no CR at all", ":00000001FF"},
        {"LF-only line endings", ":020000040800F2\n:00000001FF\n"},
        {"LF-only with a final CR", ":020000040800F2\n:00000001FF\r\n"},
        {"line longer than the record buffer", ":00000001FF\r\n" + longRecord + "\r\n"},
    };
    // Every case must be rejected by the pre-check, so nothing is written and no progress is
    // posted.
    for (const auto& c : cases) {
        const Walk w = RunWalk(c.text);
        EXPECT_EQ(w.outcome, FirmwareOutcome::Refused) << c.why;
        EXPECT_TRUE(w.reports.empty()) << c.why;
        EXPECT_TRUE(w.progress.empty()) << c.why;
    }
    // A null text with a nonzero length is refused, even with a null progress callback.
    EXPECT_EQ(WalkFirmwareText(nullptr, 10, [](auto, auto) { return true; }, nullptr),
              FirmwareOutcome::Refused);
}

TEST(Firmware, WalkEndsAtBadOrEmptyLines) {
    // The line without a leading colon stops the walk with BadLine, so only the record before it
    // is sent.
    const Walk bad = RunWalk(":00000001FF\r\nabc\r\n:00000001FF\r\n");
    EXPECT_EQ(bad.outcome, FirmwareOutcome::BadLine);
    EXPECT_EQ(bad.reports.size(), 1u);

    // A blank line ends the download early, as a successful one.
    const Walk blank = RunWalk(":00000001FF\r\n\r\n:00000001FF\r\n");
    EXPECT_EQ(blank.outcome, FirmwareOutcome::Sent);
    EXPECT_EQ(blank.reports.size(), 1u);
    EXPECT_EQ(blank.progress, std::vector<int>{50});  // 150 / 3 line endings

    // CR alone ends lines too.
    const Walk crOnly = RunWalk(":00000001FF\r:00000001FF\r");
    EXPECT_EQ(crOnly.outcome, FirmwareOutcome::Sent);
    EXPECT_EQ(crOnly.reports.size(), 2u);

    // The second write fails, so the third record is never tried and one report is kept.
    const Walk failed = RunWalk(":00000001FF\r\n:00000001FF\r\n:00000001FF\r\n", 2);
    EXPECT_EQ(failed.outcome, FirmwareOutcome::WriteFailed);
    EXPECT_EQ(failed.reports.size(), 1u);
}

TEST(Firmware, HexDigitConversion) {
    const struct {
        const char* line;
        std::vector<unsigned char> bytes;  // payload from offset 2
    } cases[] = {
        {":0A0b0C0d0E0f", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}},
        {":0A0B0C0D0E0F", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}},
        {":zz1G", {0x00, 0x10}},  // invalid digits count as 0
        {":ABC", {0xAB, 0xC0}},   // a lone last digit is the high nibble
    };
    // In the 65-byte report, index 2 holds ':' and the pairs start at index 3; for example ':ABC'
    // gives 0xAB at index 3 and 0xC0 at index 4.
    for (const auto& c : cases) {
        const Walk w = RunWalk(std::string(c.line) + "\r\n");
        ASSERT_EQ(w.reports.size(), 1u) << c.line;
        Report expected(65, 0);
        expected[2] = 0x3A;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 3);
        EXPECT_EQ(w.reports[0], expected) << c.line;
    }
}

TEST(Firmware, LongRecordKeepsItsFirst62Bytes) {
    std::string line = ":";
    // 70 pairs from 00 to 45 hex make a 140-digit record, which is longer than a report can carry.
    for (int i = 0; i < 70; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", i);
        line += pair;
    }
    const Walk w = RunWalk(line + "\r\n");
    ASSERT_EQ(w.reports.size(), 1u);
    ASSERT_EQ(w.reports[0].size(), 65u);
    // Only 62 bytes fit after the three leading bytes (3 + 62 = 65), so pairs 62 to 69 are
    // dropped.
    for (int i = 0; i < 62; ++i) EXPECT_EQ(w.reports[0][static_cast<std::size_t>(3 + i)], i);
}

TEST(Firmware, ProgressGrowsToFullScaleWithAtMost150Notices) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += ":00000001FF\r\n";
    const Walk w = RunWalk(text);
    EXPECT_EQ(w.outcome, FirmwareOutcome::Sent);
    EXPECT_EQ(w.reports.size(), 1000u);
    // Progress is posted only when its integer value rises, so 1000 lines give the 150 values 1,
    // 2, …, 150 rather than one per line.
    ASSERT_EQ(w.progress.size(), 150u);
    for (std::size_t i = 0; i < w.progress.size(); ++i)
        EXPECT_EQ(w.progress[i], static_cast<int>(i) + 1);
}

TEST(Firmware, NeverReadsPastTheGivenLength) {
    // No terminating zero: the text ends at its length, so the cut-off record is refused.
    const std::string text = ":00000001FF\r\n:00000001FF\r\n";
    std::vector<unsigned char> exact(text.begin(), text.end());
    int writes = 0;
    auto count = [&](const unsigned char*, std::size_t) { return ++writes, true; };
    EXPECT_EQ(WalkFirmwareText(exact.data(), exact.size(), count, nullptr), FirmwareOutcome::Sent);
    EXPECT_EQ(writes, 2);
    writes = 0;
    // 20 bytes end inside the second record (13 for the first line, then 7), which leaves no line
    // ending, so the text is refused before any write.
    EXPECT_EQ(WalkFirmwareText(exact.data(), 20, count, nullptr), FirmwareOutcome::Refused);
    EXPECT_EQ(writes, 0);
}

TEST(Firmware, VirtualKeyboardReceivesTheRecordsAndAFailedWriteStops) {
    auto keyboard = std::make_shared<VirtualKeyboard>(3);
    ScopedHidBackend scope(keyboard);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    const std::string text = ":020000040800F2\r\n:00000001FF\r\n";
    // c_str supplies the terminating zero just past size().
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    ASSERT_TRUE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    // The virtual keyboard keeps only each record's own bytes, without the leading report bytes or
    // the colon.
    const std::vector<std::vector<unsigned char>> records{
        {0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2}, {0x00, 0x00, 0x00, 0x01, 0xFF}};
    EXPECT_EQ(keyboard->firmwareRecords(), records);

    keyboard->clearFirmwareRecords();
    // The second write is refused, so the call returns false after one record is stored.
    keyboard->refuseWrite(2);
    EXPECT_FALSE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    EXPECT_EQ(keyboard->firmwareRecords().size(), 1u);
}

}  // namespace
}  // namespace hwi::test
