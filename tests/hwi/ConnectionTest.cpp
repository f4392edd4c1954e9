// Connection lifecycle, the report transport and the version query.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <numeric>
#include <future>
#include <string>
#include <thread>
#include <type_traits>

#include <unistd.h>

#include "tests/support/FakeHid.h"
#include "IntelHexText.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Transport.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi::test {
namespace {

const char* const kKeyboard = "vid_0483&pid_502a&mi_01";

// Copying is rejected at compile time, so no two CMoraHWI objects can end up holding, and later
// closing, the same device handle.
static_assert(!std::is_copy_assignable_v<CMoraHWI>, "two objects must never close one device");
static_assert(!std::is_copy_constructible_v<CMoraHWI>);

// Builds the keyboard's answer to a version query: a 65-byte report with id 0 in byte 0, the
// echoed query bytes 0x00 0xF9 in bytes 1 and 2, and the text from byte 3 on. The rest stays zero,
// so "V1.05" fills bytes 3 to 7 and byte 8 is zero.
Report VersionAnswer(const std::string& text) {
    Report r(65, 0);
    r[1] = 0x00;
    r[2] = 0xF9;
    // At most 62 text bytes fit, since 3 + 62 = 65 fills the report. A 62-byte text therefore
    // leaves no zero byte after it in the report.
    for (std::size_t i = 0; i < text.size() && i < 62; ++i) r[3 + i] = static_cast<unsigned char>(text[i]);
    return r;
}

// Closing reports success whether or not a device is open. A second __createDev on a connected
// object also succeeds, but opens nothing new: only one path is ever opened. LastOpenFailure keeps
// the opened path even on success, with an empty reason.
TEST(Connection, CreateOpensOnceAndCloseIsAlwaysHarmless) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    EXPECT_TRUE(dev.__closeDev());  // never connected
    EXPECT_TRUE(dev.__createDev());
    EXPECT_TRUE(dev.__createDev());
    EXPECT_EQ(hid->opened().size(), 1u);
    EXPECT_TRUE(dev.IsConnected());
    EXPECT_EQ(dev.LastOpenFailure().path, "/dev/fake0");
    EXPECT_TRUE(dev.LastOpenFailure().reason.empty());
    EXPECT_TRUE(dev.__closeDev());
    EXPECT_FALSE(dev.IsConnected());
    EXPECT_TRUE(dev.__closeDev());
}

// With no keyboard listed, every operation fails before any report is written. The caller's buffer
// keeps its old text, and getHardwareVersion yields an empty string.
TEST(Connection, NotConnectedOperationsFailWithoutTouchingTheDevice) {
    auto hid = FakeHid::WithIdentities({});
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    wchar_t buffer[64] = L"untouched";
    EXPECT_FALSE(dev.ReadKeyboardVersion(buffer));
    EXPECT_STREQ(buffer, L"untouched");
    EXPECT_STREQ(dev.getHardwareVersion(), L"");
    // A well-formed end-of-file record, so the refusal here can only come from the missing
    // connection.
    const unsigned char text[] = ":00000001FF\r\n";
    EXPECT_FALSE(dev.WriteFirmwareToKeyboard(text, sizeof text, 0));
    EXPECT_TRUE(hid->written().empty());
}

// A refused open still leaves __createDev returning true, with the path and the backend's reason
// recorded. The failure only shows at the first exchange.
TEST(Connection, UnusableInterfaceStillConnectsAndKeepsTheReason) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    hid->refuseOpen("/dev/fake0", "Permission denied");
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());  // as the program expects: the first exchange fails
    EXPECT_EQ(dev.LastOpenFailure().path, "/dev/fake0");
    EXPECT_EQ(dev.LastOpenFailure().reason, "Permission denied");
    wchar_t buffer[64] = {};
    EXPECT_FALSE(dev.ReadKeyboardVersion(buffer));
}

// Each case queues one answer and reads it back. Text up to 62 bytes is copied whole, empty text
// yields an empty string, and each byte above 0x7F widens to the code point of the same value
// (0xE9 becomes U+00E9).
TEST(Connection, VersionTextFromTheAnswer) {
    const std::string full(62, 'V');
    struct Case {
        std::string answer;
        std::wstring expected;
    } cases[] = {
        {"V1.05", L"V1.05"},
        {full, std::wstring(62, L'V')},
        {"", L""},
        {"\xE9t\xE9", L"\u00E9t\u00E9"},  // single bytes map one to one
    };
    for (const auto& c : cases) {
        auto hid = FakeHid::WithIdentities({kKeyboard});
        hid->queueAnswer(VersionAnswer(c.answer));
        ScopedHidBackend scope(hid);
        CMoraHWI dev;
        ASSERT_TRUE(dev.__createDev());
        wchar_t buffer[64];
        // Prefilling with '#' proves a terminator is written. For the 62-byte case, buffer[62]
        // must become zero, or the wstring would run on into the '#' characters.
        std::wmemset(buffer, L'#', 64);
        ASSERT_TRUE(dev.ReadKeyboardVersion(buffer));
        EXPECT_EQ(std::wstring(buffer), c.expected);
        // One query costs exactly one written report, and that report is the query itself.
        ASSERT_EQ(hid->written().size(), 1u);
        EXPECT_EQ(hid->written()[0], PayloadReport({0x00, 0xF9}));
    }
}

// Only one answer is queued, then the fake goes silent. The first call gets "V2.00"; the second
// query gets no answer. It still returns the same buffer, with the earlier text left in place.
TEST(Connection, HardwareVersionKeepsEarlierTextWhenAQueryFails) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    hid->queueAnswer(VersionAnswer("V2.00"));
    hid->beSilent();
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    const wchar_t* first = dev.getHardwareVersion();
    EXPECT_STREQ(first, L"V2.00");
    EXPECT_EQ(dev.getHardwareVersion(), first);  // the same buffer, earlier contents
    EXPECT_STREQ(first, L"V2.00");
}

// The fake holds two answers: a short report of id plus two bytes, then a full payload report.
TEST(Transport, ReadReportBoundsTimeoutsAndLength) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    Report shortAnswer = {0x00, 0x11, 0x22};  // a report of id + 2 payload bytes
    hid->queueAnswer(shortAnswer);
    hid->queueAnswer(PayloadReport({0xAA}));
    ScopedHidBackend scope(hid);
    CMoraUtil transport("/dev/fake0");

    unsigned char payload[80];
    // A requested length over 64 is refused before any read, which the two still-unread answers
    // prove.
    std::uint32_t length = 65;  // more than a report holds: refused, nothing read
    EXPECT_FALSE(transport.readReport(payload, &length, 100000));
    EXPECT_EQ(hid->unreadAnswers(), 2u);

    // The 0xEE fill shows which bytes the read touched: bytes 0 to 63 change, byte 64 must not.
    std::memset(payload, 0xEE, sizeof payload);
    length = 64;
    ASSERT_TRUE(transport.readReport(payload, &length, 100000));
    EXPECT_EQ(length, 64u);
    EXPECT_EQ(payload[0], 0x11);
    EXPECT_EQ(payload[1], 0x22);
    EXPECT_EQ(payload[2], 0x00) << "bytes beyond a short report read as zero";
    EXPECT_EQ(payload[63], 0x00);
    EXPECT_EQ(payload[64], 0xEE) << "nothing copied past the requested length";

    // A request for 4 bytes against a 64-byte payload reports 64 back.
    length = 4;
    ASSERT_TRUE(transport.readReport(payload, &length, 50));
    EXPECT_EQ(length, 64u);  // the larger of wanted and received
    EXPECT_EQ(payload[0], 0xAA);

    // The callers' 100000 is capped so a silent keyboard fails within seconds.
    const std::vector<int> expected{kReadTimeoutCapMs, 50};
    // Only two reads reached the device, because the over-long request was refused first. The
    // 100000 ms request is cut to the cap, while 50 ms is passed on unchanged.
    EXPECT_EQ(hid->readTimeouts(), expected);
    // A null payload or a null length pointer is refused as well.
    EXPECT_FALSE(transport.readReport(nullptr, &length, 100));
    EXPECT_FALSE(transport.readReport(payload, nullptr, 100));
}

// A connection that has `queued` reports waiting, or babbles without end.
class QueuedConnection : public HidConnection {
public:
    // A negative count never runs out: reads only decrement counts above zero, so -1 keeps
    // answering.
    explicit QueuedConnection(long queued) : queued_(queued) {}
    bool write(const unsigned char*, std::size_t) override { return true; }
    // Every successful read fills the whole capacity with 0xAB, reports the full capacity as
    // received, and counts itself in reads.
    bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received, int timeoutMs) override {
        EXPECT_EQ(timeoutMs, 0) << "dropping what is queued never waits";
        if (queued_ == 0) return false;
        if (queued_ > 0) --queued_;
        std::fill(buffer, buffer + capacity, 0xAB);
        if (received) *received = capacity;
        ++reads;
        return true;
    }
    long reads = 0;

private:
    long queued_;  // -1: without end
};

// discardPending returns how many reports it dropped: 3, then 0 for an empty queue. For a
// connection that never runs dry it stops after 4096.
TEST(Transport, DiscardingQueuedReportsNeverWaitsAndEnds) {
    QueuedConnection three(3), none(0), babbling(-1);
    EXPECT_EQ(three.discardPending(), 3u);
    EXPECT_EQ(none.discardPending(), 0u);
    EXPECT_EQ(babbling.discardPending(), 4096u);
}

// Writing configuration 0 after a version query makes 201 writes. Exactly 201 drains are expected,
// recorded as 0 through 200, so each write is preceded by exactly one drain.
TEST(Transport, EveryWriteStartsWithNothingQueued) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    hid->queueAnswer(VersionAnswer("V1.00"));
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    wchar_t buffer[64] = {};
    ASSERT_TRUE(dev.ReadKeyboardVersion(buffer));
    ASSERT_TRUE(dev.writeKeyConfigurationToDev(0));
    std::vector<std::size_t> expected(201);  // the query, then begin, 198 slots and end
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    EXPECT_EQ(hid->drains(), expected) << "dropped before each write, never between reads";
}

TEST(Transport, SilentKeyboardReadFails) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    hid->beSilent();
    ScopedHidBackend scope(hid);
    CMoraUtil transport("/dev/fake0");
    wchar_t buffer[64] = L"old";
    EXPECT_FALSE(transport.readVersion(buffer));
    EXPECT_STREQ(buffer, L"old");
}

// Cancellation requested from another thread while a firmware transfer runs.
TEST(Transport, CancelFromAnotherThreadStopsAtTheNextReport) {
    auto hid = FakeHid::WithIdentities({kKeyboard});
    ScopedHidBackend scope(hid);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());

    // The worker pauses after its third report until the other thread has cancelled.
    std::promise<void> reachedThird, cancelled;
    auto cancelledFuture = cancelled.get_future();
    // The hook runs inside the worker's write, so blocking there parks the worker just after its
    // third report.
    hid->onWrite([&](std::size_t count) {
        if (count == 3) {
            reachedThird.set_value();
            cancelledFuture.wait();
        }
    });
    // HexImage(8 * 32) gives ten records, each sent as one report.
    const std::string text = HexImage(8 * 32);  // an address record, 8 data records, the end: 10 reports
    bool result = true;
    std::thread worker([&] {
        result = dev.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(text.data()),
                                             static_cast<int>(text.size()), 0);
    });
    // Cancelling only after the third report, and only then releasing the worker, makes the stop
    // point exact. The worker sees the flag at its next report, so three reports stay written.
    reachedThird.get_future().wait();
    dev.CancelTransfer();
    cancelled.set_value();
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(hid->written().size(), 3u);

    // Cancellation stays until reset; then transfers work again.
    hid->onWrite(nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // While the flag stays set, a new transfer fails before writing any report.
    EXPECT_FALSE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    EXPECT_EQ(hid->written().size(), 3u);
    dev.ResetCancel();
    EXPECT_TRUE(dev.WriteFirmwareToKeyboard(bytes, static_cast<int>(text.size()), 0));
    // After ResetCancel, all ten reports go out, giving 3 + 10 = 13 in total.
    EXPECT_EQ(hid->written().size(), 13u);
}

// The same lifecycle against the simulated keyboard, including unplugging it.
TEST(Connection, VirtualKeyboardVersionAndUnplug) {
    // Model 2 is reported by type detection before any connection is made.
    auto keyboard = std::make_shared<VirtualKeyboard>(2);
    keyboard->setVersion("V3.21");
    ScopedHidBackend scope(keyboard);
    CMoraHWI dev;
    EXPECT_EQ(dev.DetectDeviceType(), 2);
    ASSERT_TRUE(dev.__createDev());
    EXPECT_EQ(dev.LastOpenFailure().path, keyboard->protocolInterfacePath());
    wchar_t buffer[64] = {};
    ASSERT_TRUE(dev.ReadKeyboardVersion(buffer));
    EXPECT_STREQ(buffer, L"V3.21");
    ASSERT_EQ(keyboard->writtenReports().size(), 1u);
    const Report query = PayloadReport({0x00, 0xF9});
    // Only the query's length is compared, so the report the virtual keyboard stored must begin
    // with the query bytes.
    EXPECT_TRUE(std::equal(query.begin(), query.end(), keyboard->writtenReports()[0].begin()));

    // After an unplug, detection fails, the type reads 0, and the open handle fails.
    keyboard->unplug();
    EXPECT_FALSE(dev.DetectDevice());
    EXPECT_EQ(dev.DetectDeviceType(), 0);
    EXPECT_FALSE(dev.ReadKeyboardVersion(buffer));
    // After replugging, detection works again, but the object still counts as connected.
    // __createDev returns true without reopening, so the stale handle keeps failing and the
    // hardware version stays empty.
    keyboard->replug();
    EXPECT_TRUE(dev.DetectDevice());
    EXPECT_FALSE(dev.ReadKeyboardVersion(buffer)) << "the old handle stays stale";
    EXPECT_TRUE(dev.__createDev()) << "connected objects never reopen";
    EXPECT_STREQ(dev.getHardwareVersion(), L"");
}

// Two virtual keyboards share one memory file and so behave as one keyboard reached from two
// programs. Both run in this process, so the holder's reason names this process's id.
TEST(Connection, SecondProgramOnOneKeyboardFindsItOccupied) {
    // The folder name includes the process id, so concurrent test runs do not share the memory
    // file; it is removed at the end.
    const auto memory = std::filesystem::temp_directory_path() /
                        ("occupied-" + std::to_string(::getpid())) / "keyboard.mem";
    auto mine = std::make_shared<VirtualKeyboard>(1), theirs = std::make_shared<VirtualKeyboard>(1);
    mine->keepMemoryIn(memory);
    theirs->keepMemoryIn(memory);
    CMoraHWI first, second;
    wchar_t buffer[64] = {};
    {
        ScopedHidBackend scope(mine);
        ASSERT_TRUE(first.__createDev());
        EXPECT_FALSE(first.LastOpenFailure().occupied);
        ASSERT_TRUE(first.ReadKeyboardVersion(buffer));
    }
    {
        ScopedHidBackend scope(theirs);
        // The second program connects but is flagged as occupied, and nothing reaches its
        // keyboard.
        ASSERT_TRUE(second.__createDev());  // as ever: connected, the first exchange fails
        EXPECT_TRUE(second.LastOpenFailure().occupied);
        EXPECT_EQ(second.LastOpenFailure().reason.rfind("in use by process " + std::to_string(::getpid()), 0), 0u);
        EXPECT_FALSE(second.ReadKeyboardVersion(buffer));
        EXPECT_TRUE(theirs->writtenReports().empty());

        // Closing the first object releases its hold. The second must also close, because
        // __createDev on a connected object never reopens.
        first.__closeDev();  // the first program ends
        second.__closeDev();
        // The reopen now succeeds, with no occupied flag and an empty reason.
        ASSERT_TRUE(second.__createDev());
        EXPECT_FALSE(second.LastOpenFailure().occupied);
        EXPECT_TRUE(second.LastOpenFailure().reason.empty());
        EXPECT_TRUE(second.ReadKeyboardVersion(buffer));
        second.__closeDev();
    }
    std::filesystem::remove_all(memory.parent_path());
}

// A busy refusal from the virtual keyboard behaves like the fake's refusal: the connection
// succeeds, the reason is kept, and the first exchange fails.
TEST(Connection, VirtualKeyboardHeldByAnotherProgram) {
    auto keyboard = std::make_shared<VirtualKeyboard>(1);
    keyboard->refuseOpen("Device or resource busy");
    ScopedHidBackend scope(keyboard);
    CMoraHWI dev;
    ASSERT_TRUE(dev.__createDev());
    EXPECT_EQ(dev.LastOpenFailure().reason, "Device or resource busy");
    wchar_t buffer[64] = {};
    EXPECT_FALSE(dev.ReadKeyboardVersion(buffer));
}

}  // namespace
}  // namespace hwi::test
