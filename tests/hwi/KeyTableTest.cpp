// The key table image through the device object: exact report sequences of the write and
// the read, progress notices, what malformed answers do, and every way a transfer can fail.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "tests/support/FakeHid.h"
#include "KeyDefine.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Transport.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi {
namespace {

using test::FakeHid;
using test::PayloadReport;
using test::RecordingWindow;
using test::Report;
using test::ScopedHidBackend;

// A 65-byte report: a leading 0 followed by 64 payload bytes of `fill`.
Report filledReport(unsigned char fill) {
    Report r(65, fill);
    r[0] = 0;
    return r;
}

// The end of a table write: payload offset 0 zero, offsets 1..63 0xF6.
Report tableEndReport() {
    Report r = filledReport(0xF6);
    r[1] = 0x00;
    return r;
}

// A macro's packets as the keyboard sends them: same header on each, body in 53-byte chunks.
std::vector<Report> macroPackets(int layer, int key, int type, std::vector<unsigned char> body, int format = 0) {
    const int length = static_cast<int>(body.size());
    // One report per 53 body bytes, rounded up, and at least one even for an empty body: 120 bytes
    // give (120 + 52) / 53 = 3.
    const int reports = std::max(1, (length + 52) / 53);
    std::vector<Report> out;
    for (int r = 0; r < reports; ++r) {
        // Header as the keyboard sends it: cycles 1, the interval 30 as 0 30, and the body length
        // big-endian at payload offsets 9 and 10.
        Report rep = PayloadReport({0, 0xF0, static_cast<unsigned char>(layer), static_cast<unsigned char>(key),
                                    static_cast<unsigned char>(type), 1, static_cast<unsigned char>(format), 0, 30,
                                    static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length & 0xFF)});
        // Body bytes start at rep[12], payload offset 11, right after the 11-byte header.
        for (int i = 0; i < 53 && r * 53 + i < length; ++i) rep[12 + static_cast<std::size_t>(i)] = body[static_cast<std::size_t>(r * 53 + i)];
        out.push_back(rep);
    }
    return out;
}

std::vector<unsigned char> bodyOf(int n) {
    std::vector<unsigned char> b(static_cast<std::size_t>(n));
    std::iota(b.begin(), b.end(), static_cast<unsigned char>(1));
    return b;
}

// Reads a slot into an array as large as the program passes and trims it to the length the layout
// implies. That is 2 + count for kind 0, 3 + count for kind 1, and for a macro 6 + steps in format
// 0 or 6 + 2 × steps − 1 otherwise, the last delay being left out.
std::vector<int> slotArray(CMoraHWI& dev, int layer, int key) {
    std::vector<int> v(65536, -1);
    EXPECT_TRUE(dev.getKeyConfiguration(layer, key, v.data(), 65536));
    int used = 2 + v[1];
    if (v[0] == 1) used = 3 + v[2];
    if (v[0] == 2) used = v[3] == 0 ? 6 + v[5] : 6 + std::max(0, 2 * v[5] - 1);
    v.resize(static_cast<std::size_t>(used));
    return v;
}

// A connected device object over the scripted backend.
struct FakeKeyboard {
    // The backend offers one device with this identity text; the constructor expects __createDev
    // to connect to it.
    std::shared_ptr<FakeHid> hid = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_01"});
    ScopedHidBackend scope{hid};
    CMoraHWI dev;
    FakeKeyboard() { EXPECT_TRUE(dev.__createDev()); }
};

// 0, 1, …, n − 1: the progress wParams expected when slots are reported in order.
std::vector<std::uintptr_t> range(std::uintptr_t n) {
    std::vector<std::uintptr_t> v(n);
    std::iota(v.begin(), v.end(), std::uintptr_t{0});
    return v;
}

TEST(KeyTableWrite, EmptyImageIs200Reports) {
    FakeKeyboard kb;
    RecordingWindow window;
    ASSERT_TRUE(kb.dev.prepare());
    ASSERT_TRUE(kb.dev.writeKeyConfigurationToDev(window.handle()));
    const auto written = kb.hid->written();
    // One begin report 00 F1, one report per slot for 3 layers × 66 keys = 198, and the end
    // report. Slot s is sent as wire layer s / 66 + 1 and key s % 66 + 1, so the API's layers 0..2
    // appear as 1..3.
    ASSERT_EQ(written.size(), 200u);
    EXPECT_EQ(written[0], PayloadReport({0x00, 0xF1}));
    for (int s = 0; s < 198; ++s)
        ASSERT_EQ(written[static_cast<std::size_t>(1 + s)],
                  PayloadReport({0x00, 0xF0, static_cast<unsigned char>(s / 66 + 1),
                                 static_cast<unsigned char>(s % 66 + 1), 0, 0}))
            << "slot " << s;
    EXPECT_EQ(written[199], tableEndReport());
    // One WM_TRANSFER_PROGRESS per slot, wParam the slot index, lParam always 0.
    EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), range(198));
    for (const auto& m : window.messages()) EXPECT_EQ(m.lParam, 0);
}

TEST(KeyTableWrite, DefinitionsGoToTheirSlots) {
    FakeKeyboard kb;
    const int single[] = {0, 1, 0x29};
    ASSERT_TRUE(kb.dev.setKeyConfiguration(1, 5, single, 3));
    EXPECT_EQ(slotArray(kb.dev, 1, 5), (std::vector<int>{0, 1, 0x29}));
    std::vector<int> longMacro = {2, 0, 1, 0, 30, 60};
    for (int i = 0; i < 60; ++i) longMacro.push_back(i + 1);
    ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 1, longMacro.data(), static_cast<int>(longMacro.size())));
    const int noSteps[] = {2, 0, 1, 0, 30, 0};
    ASSERT_TRUE(kb.dev.setKeyConfiguration(2, 66, noSteps, 6));

    RecordingWindow window;
    ASSERT_TRUE(kb.dev.writeKeyConfigurationToDev(window.handle()));
    const auto written = kb.hid->written();
    // Begin, two reports for slot 0, 196 single reports, nothing for the empty macro, end.
    ASSERT_EQ(written.size(), 200u);
    // Both reports of slot 0 carry type 2 at index 5 (payload offset 4) and the length 0, 60 at
    // indices 10 and 11. Index 12 of the second report is body byte 53, whose value is 54.
    EXPECT_EQ(written[1][5], 2);
    EXPECT_EQ(written[2][5], 2);
    EXPECT_EQ(written[1][10], 0);
    EXPECT_EQ(written[1][11], 60);
    EXPECT_EQ(written[2][12], 54);  // body byte 53
    // Layer 1, key 5 is slot 66 + 4 = 70, pushed one place later by slot 0's extra report.
    EXPECT_EQ(written[1 + 1 + 70], PayloadReport({0x00, 0xF0, 0x02, 0x05, 0x00, 0x01, 0x29}));
    // Slot 196 (layer 2, key 65) is the last slot report sent, since slot 197 holds the macro
    // without steps.
    EXPECT_EQ(written[198], PayloadReport({0x00, 0xF0, 0x03, 65, 0, 0}));
    EXPECT_EQ(written[199], tableEndReport());
    EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), range(198));  // the empty macro still counts
}

TEST(KeyTableImage, RefusedDefinitionsLeaveTheSlotAlone) {
    FakeKeyboard kb;
    const int combo[] = {0, 2, 0xE0, 0x04};
    ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 3, combo, 4));
    const int kind7[] = {7, 1, 4};
    EXPECT_FALSE(kb.dev.setKeyConfiguration(0, 3, kind7, 3));
    const int claimsMore[] = {0, 5, 4};
    EXPECT_FALSE(kb.dev.setKeyConfiguration(0, 3, claimsMore, 3));
    std::vector<int> tooMany = {0, 59};
    tooMany.resize(61, 4);
    EXPECT_FALSE(kb.dev.setKeyConfiguration(0, 3, tooMany.data(), 61));
    // Each refused array left the earlier combination in place.
    EXPECT_EQ(slotArray(kb.dev, 0, 3), (std::vector<int>{0, 2, 0xE0, 0x04}));

    // Layers outside 0..2 and keys outside 1..66 are refused for writing and reading alike.
    for (auto [layer, key] : {std::pair{-1, 1}, {3, 1}, {0, 0}, {0, 67}}) {
        EXPECT_FALSE(kb.dev.setKeyConfiguration(layer, key, combo, 4)) << layer << "/" << key;
        int out[8] = {};
        EXPECT_FALSE(kb.dev.getKeyConfiguration(layer, key, out, 8)) << layer << "/" << key;
    }
    // An empty slot reads back as kind 0 without codes; prepare empties every slot.
    EXPECT_EQ(slotArray(kb.dev, 2, 66), (std::vector<int>{0, 0}));
    ASSERT_TRUE(kb.dev.prepare());
    EXPECT_EQ(slotArray(kb.dev, 0, 3), (std::vector<int>{0, 0}));
}

TEST(KeyTableImage, TooSmallArrayGetsNothing) {
    FakeKeyboard kb;
    std::vector<int> paired = {2, 0, 1, 1, 0, 20};
    for (int i = 0; i < 20; ++i) paired.insert(paired.end(), {4 + i, 10});
    ASSERT_TRUE(kb.dev.setKeyConfiguration(2, 10, paired.data(), static_cast<int>(paired.size())));
    // 20 paired steps need 6 + 2 × 20 − 1 = 45 ints. One fewer fails without touching the array,
    // and the exact size ends with the last code, 4 + 19 = 23.
    std::vector<int> small(44, -1);  // needs 6 + 39
    EXPECT_FALSE(kb.dev.getKeyConfiguration(2, 10, small.data(), 44));
    EXPECT_EQ(small, std::vector<int>(44, -1));
    std::vector<int> exact(45, -1);
    EXPECT_TRUE(kb.dev.getKeyConfiguration(2, 10, exact.data(), 45));
    EXPECT_EQ(exact[44], 23);
}

TEST(KeyTableWrite, StopsAtTheRefusedReport) {
    // Report k (1-based): 1 begin, 2..199 slots 0..197, 200 end.
    for (int k : {1, 2, 101, 199, 200}) {
        FakeKeyboard kb;
        kb.hid->failWriteAt(k);
        RecordingWindow window;
        EXPECT_FALSE(kb.dev.writeKeyConfigurationToDev(window.handle())) << k;
        EXPECT_EQ(kb.hid->written().size(), static_cast<std::size_t>(k - 1)) << k;
        // k − 1 reports were accepted. Progress for a slot follows its accepted report, so k = 101
        // gives 99 notices, and a refused end report (k = 200) still leaves all 198.
        EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), range(static_cast<std::uintptr_t>(std::max(0, std::min(k - 2, 198)))))
            << k;
    }
}

TEST(KeyTable, CancelStopsAtTheNextReport) {
    FakeKeyboard kb;
    kb.hid->onWrite([&](std::size_t count) {
        // Cancelling during the 50th write stops the transfer before the 51st. ResetCancel must
        // run before the next write can send all 200, making 250 in total.
        if (count == 50) kb.dev.CancelTransfer();
    });
    EXPECT_FALSE(kb.dev.writeKeyConfigurationToDev(0));
    EXPECT_EQ(kb.hid->written().size(), 50u);
    kb.hid->onWrite(nullptr);
    kb.dev.ResetCancel();
    EXPECT_TRUE(kb.dev.writeKeyConfigurationToDev(0));
    EXPECT_EQ(kb.hid->written().size(), 250u);

    // Cancelled right after the read request: no answer is read.
    kb.hid->onWrite([&](std::size_t) { kb.dev.CancelTransfer(); });
    kb.hid->queueAnswer(filledReport(0xF6));
    EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
    EXPECT_TRUE(kb.hid->readTimeouts().empty());
    EXPECT_EQ(kb.hid->unreadAnswers(), 1u);
}

TEST(KeyTableRead, EndOnlyChangesNothing) {
    FakeKeyboard kb;
    const int single[] = {0, 1, 0x29};
    ASSERT_TRUE(kb.dev.setKeyConfiguration(1, 5, single, 3));
    kb.hid->queueAnswer(filledReport(0xF6));
    RecordingWindow window;
    EXPECT_TRUE(kb.dev.readKeyDefinationFromDev(window.handle()));
    // The only report sent is the read request 00 F2; an end marker as the first answer leaves the
    // image as it was and posts no progress.
    EXPECT_EQ(kb.hid->written(), std::vector<Report>{PayloadReport({0x00, 0xF2})});
    EXPECT_EQ(slotArray(kb.dev, 1, 5), (std::vector<int>{0, 1, 0x29}));
    EXPECT_TRUE(window.messages().empty());
}

TEST(KeyTableRead, LongMacroSpansItsReports) {
    FakeKeyboard kb;
    const auto packets = macroPackets(2, 4, 3, bodyOf(120));
    ASSERT_EQ(packets.size(), 3u);
    for (const auto& p : packets) kb.hid->queueAnswer(p);
    kb.hid->queueAnswer(PayloadReport({0xF6}));  // only offset 0 marks the end
    RecordingWindow window;
    ASSERT_TRUE(kb.dev.readKeyDefinationFromDev(window.handle()));
    EXPECT_EQ(kb.hid->unreadAnswers(), 0u);
    const auto v = slotArray(kb.dev, 1, 4);
    ASSERT_EQ(v.size(), 126u);
    // Wire layer 2 is API layer 1. Type 3 shows as mode 1 with cycles 1, format 0, interval 30 and
    // 120 steps, making 6 + 120 = 126 ints; progress names slot 66 + 3.
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 6), (std::vector<int>{2, 1, 1, 0, 30, 120}));
    EXPECT_EQ(v[6], 1);
    EXPECT_EQ(v[125], 120);
    EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), (std::vector<std::uintptr_t>{66 + 3}));
}

TEST(KeyTableRead, MalformedPacketsAreSkipped) {
    FakeKeyboard kb;
    const int single[] = {0, 1, 0x29};
    ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 1, single, 3));
    ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 2, single, 3));
    ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 3, single, 3));

    // Wire layer 1 is API layer 0 here. Headers with layers or keys out of range, or without F0 at
    // payload offset 1, leave every slot alone. Too many codes skip the packet, so keys 1 and 2
    // keep their single code, while the unknown type 9 empties key 3.
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 0, 1, 0, 1, 4}));     // layer 0
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 4, 1, 0, 1, 4}));     // layer 4
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 0, 0, 1, 4}));     // key 0
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 67, 0, 1, 4}));    // key 67
    kb.hid->queueAnswer(PayloadReport({0, 0xE0, 1, 1, 0, 1, 4}));     // not a definition
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 1, 0, 59, 4}));    // 59 codes: skipped
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 2, 1, 0, 5, 57})); // 57 codes: skipped
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 3, 9}));           // unknown type: slot emptied
    // A macro for a key or layer that does not exist is skipped one report at a time: its
    // length is not trusted, so the packets after it and the end marker are still read.
    for (const auto& p : macroPackets(1, 70, 2, bodyOf(120))) kb.hid->queueAnswer(p);
    // A macro on layer 0 claiming 0xFFFF bytes, and next one on layer 4 claiming 54, are each
    // skipped as a single report.
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 0, 5, 2, 1, 0, 0, 30, 0xFF, 0xFF}));
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 4, 5, 3, 1, 0, 0, 30, 0x00, 54}));
    kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 4, 0, 1, 0x2C}));  // a good one
    kb.hid->queueAnswer(filledReport(0xF6));

    RecordingWindow window;
    ASSERT_TRUE(kb.dev.readKeyDefinationFromDev(window.handle()));
    EXPECT_EQ(kb.hid->unreadAnswers(), 0u);
    EXPECT_EQ(slotArray(kb.dev, 0, 1), (std::vector<int>{0, 1, 0x29}));
    EXPECT_EQ(slotArray(kb.dev, 0, 2), (std::vector<int>{0, 1, 0x29}));
    EXPECT_EQ(slotArray(kb.dev, 0, 3), (std::vector<int>{0, 0}));
    EXPECT_EQ(slotArray(kb.dev, 0, 4), (std::vector<int>{0, 1, 0x2C}));
    // Progress is posted only for slots that were set: the emptied slot 2 and the good slot 3.
    EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), (std::vector<std::uintptr_t>{2, 3}));
}

TEST(KeyTableRead, LongestMacroNeedsMoreThanTheProgramsArray) {
    // 65535 one-byte steps: 6 + 65535 ints, more than the 65536 the program passes.
    FakeKeyboard kb;
    // 65535 bytes at 53 per report take 1237 reports, since 1236 × 53 = 65508; wire layer 3, key
    // 66 is API layer 2, key 66.
    const auto packets = macroPackets(3, 66, 2, std::vector<unsigned char>(65535, 0x04));
    ASSERT_EQ(packets.size(), 1237u);
    for (const auto& p : packets) kb.hid->queueAnswer(p);
    kb.hid->queueAnswer(filledReport(0xF6));
    ASSERT_TRUE(kb.dev.readKeyDefinationFromDev(0));
    std::vector<int> values(65536, -1);
    // The array needs 6 + 65535 = 65541 ints; 65536 is too few, so the call fails and writes
    // nothing.
    EXPECT_FALSE(kb.dev.getKeyConfiguration(2, 66, values.data(), 65536));
    EXPECT_EQ(values, std::vector<int>(65536, -1));
    std::vector<int> enough(6 + 65535, -1);
    ASSERT_TRUE(kb.dev.getKeyConfiguration(2, 66, enough.data(), 6 + 65535));
    EXPECT_EQ(enough[5], 65535);
    EXPECT_EQ(enough.back(), 0x04);
}

TEST(KeyTableRead, FailuresReturnFalseAndKeepTheImage) {
    const int single[] = {0, 1, 0x29};
    {  // request refused: nothing read
        FakeKeyboard kb;
        kb.hid->failWriteAt(1);
        EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
        EXPECT_TRUE(kb.hid->readTimeouts().empty());
    }
    {  // silent keyboard: the read times out within the transport's cap
        FakeKeyboard kb;
        kb.hid->beSilent();
        EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
        ASSERT_EQ(kb.hid->readTimeouts().size(), 1u);
        // Only one read is attempted, and its timeout does not exceed kReadTimeoutCapMs.
        EXPECT_LE(kb.hid->readTimeouts()[0], kReadTimeoutCapMs);
    }
    {  // silence in the middle of a long macro: the slot keeps what it held
        FakeKeyboard kb;
        ASSERT_TRUE(kb.dev.setKeyConfiguration(0, 7, single, 3));
        const auto packets = macroPackets(1, 7, 2, bodyOf(120));
        kb.hid->queueAnswer(PayloadReport({0, 0xF0, 1, 8, 0, 1, 0x2C}));
        kb.hid->queueAnswer(packets[0]);
        kb.hid->queueAnswer(packets[1]);
        kb.hid->beSilent();
        EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
        // Key 8's packet was complete and is applied. Key 7's macro stopped after two of its three
        // reports, so its earlier single code remains.
        EXPECT_EQ(slotArray(kb.dev, 0, 7), (std::vector<int>{0, 1, 0x29}));
        EXPECT_EQ(slotArray(kb.dev, 0, 8), (std::vector<int>{0, 1, 0x2C}));
    }
}

TEST(KeyTable, EveryMemberNeedsAConnection) {
    // Never connected: __createDev is not called, so every member returns false.
    CMoraHWI dev;
    int values[198] = {0, 1, 4};
    EXPECT_FALSE(dev.prepare());
    EXPECT_FALSE(dev.setKeyConfiguration(0, 1, values, 3));
    EXPECT_FALSE(dev.getKeyConfiguration(0, 1, values, 198));
    EXPECT_FALSE(dev.writeKeyConfigurationToDev(0));
    EXPECT_FALSE(dev.readKeyDefinationFromDev(0));
    EXPECT_FALSE(dev.setKeyboardLightArea(values));
    EXPECT_FALSE(dev.getKeyboardLightArea(values));
    EXPECT_FALSE(dev.readKeyLightFromDev());
    EXPECT_FALSE(dev.getPressCounterFromDev(values));
}

// ---- against the virtual keyboard ----

struct VirtualBoard {
    std::shared_ptr<VirtualKeyboard> vk = std::make_shared<VirtualKeyboard>(1);
    ScopedHidBackend scope{vk};
    CMoraHWI dev;
    VirtualBoard() { EXPECT_TRUE(dev.__createDev()); }
};

// One definition of every shape, spread over the table.
std::vector<std::vector<int>> variedDefinitions() {
    std::vector<std::vector<int>> defs = {
        {0, 1, 0x29}, {0, 3, 0xE0, 0xE1, 0x04}, {1, 30, 3, 4, 5, 6}, {2, 0, 5, 0, 50, 3, 4, 5, 6},
        {2, 1, 0, 1, 0, 2, 4, 100, 5}, {2, 2, 0, 1, 0, 1, 7},
    };
    // 200 one-byte steps span 4 reports; cycles 255 is the most one byte holds.
    std::vector<int> long0 = {2, 0, 255, 0, 10, 200};
    for (int i = 0; i < 200; ++i) long0.push_back(i);
    defs.push_back(long0);
    std::vector<int> long1 = {2, 1, 0, 1, 0, 40};
    for (int i = 0; i < 40; ++i) long1.insert(long1.end(), {i + 4, 1000 + i});
    long1.pop_back();  // the last delay never round-trips
    defs.push_back(long1);
    std::vector<int> full0 = {0, 58};
    for (int i = 0; i < 58; ++i) full0.push_back(i);
    defs.push_back(full0);
    // 65535 is the largest interval two bytes hold, paired with 56 codes, the most type 1 allows.
    std::vector<int> full1 = {1, 65535, 56};
    for (int i = 0; i < 56; ++i) full1.push_back(255 - i);
    defs.push_back(full1);
    return defs;
}

TEST(KeyTableVirtual, WrittenTableReadsBack) {
    VirtualBoard kb;
    const auto defs = variedDefinitions();
    std::vector<std::vector<int>> expected(198, std::vector<int>{0, 0});
    // Every third slot gets a definition, cycling through the shapes; the other slots are expected
    // to read back empty.
    for (int s = 0; s < 198; s += 3) {
        const auto& d = defs[static_cast<std::size_t>(s / 3) % defs.size()];
        ASSERT_TRUE(kb.dev.setKeyConfiguration(s / 66, s % 66 + 1, d.data(), static_cast<int>(d.size())));
        expected[static_cast<std::size_t>(s)] = d;
    }
    ASSERT_TRUE(kb.dev.writeKeyConfigurationToDev(0));
    // prepare empties the local image, so everything compared afterwards came from the read.
    ASSERT_TRUE(kb.dev.prepare());
    RecordingWindow window;
    ASSERT_TRUE(kb.dev.readKeyDefinationFromDev(window.handle()));
    for (int s = 0; s < 198; ++s)
        EXPECT_EQ(slotArray(kb.dev, s / 66, s % 66 + 1), expected[static_cast<std::size_t>(s)]) << "slot " << s;
    EXPECT_EQ(window.wParams(WM_TRANSFER_PROGRESS), range(198));
}

TEST(KeyTableVirtual, CancelledReadLeavesNothingForTheNextRequest) {
    VirtualBoard kb;
    const int oldKey[] = {0, 1, 0x04};
    for (int key = 1; key <= 66; ++key) ASSERT_TRUE(kb.dev.setKeyConfiguration(0, key, oldKey, 3));
    ASSERT_TRUE(kb.dev.writeKeyConfigurationToDev(0));

    // The user cancels "Read all" after ten slots; the keyboard has the rest queued.
    CMoraHWI& dev = kb.dev;
    // Cancels from inside the progress notice for slot 9.
    const WindowHandle canceller = RegisterWindow([&dev](unsigned, std::uintptr_t slot, std::intptr_t) {
        if (slot == 9) dev.CancelTransfer();
    });
    EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(canceller));
    UnregisterWindow(canceller);
    kb.dev.ResetCancel();

    // Different keys are written and read back: the new table, not the old answers.
    const int newKey[] = {0, 1, 0x05};
    ASSERT_TRUE(kb.dev.prepare());
    for (int key = 1; key <= 66; ++key) ASSERT_TRUE(kb.dev.setKeyConfiguration(0, key, newKey, 3));
    ASSERT_TRUE(kb.dev.writeKeyConfigurationToDev(0));
    ASSERT_TRUE(kb.dev.prepare());
    ASSERT_TRUE(kb.dev.readKeyDefinationFromDev(0));
    // Every key reads the new code 0x05, none of the answers pending from the cancelled read.
    for (int key = 1; key <= 66; ++key) EXPECT_EQ(slotArray(kb.dev, 0, key), (std::vector<int>{0, 1, 0x05})) << key;

    // A cancelled read followed at once by a version query: the query gets its own answer.
    const WindowHandle again = RegisterWindow([&dev](unsigned, std::uintptr_t slot, std::intptr_t) {
        if (slot == 100) dev.CancelTransfer();
    });
    EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(again));
    UnregisterWindow(again);
    kb.dev.ResetCancel();
    wchar_t version[64] = {};
    ASSERT_TRUE(kb.dev.ReadKeyboardVersion(version));
    EXPECT_STREQ(version, L"V1.07");
    // The virtual keyboard recorded no refused request during any of these transfers.
    EXPECT_TRUE(kb.vk->refusals().empty());
}

TEST(KeyTableVirtual, RefusedWriteUnplugAndGarbage) {
    {  // the keyboard refuses the 100th report
        VirtualBoard kb;
        kb.vk->refuseWrite(100);
        EXPECT_FALSE(kb.dev.writeKeyConfigurationToDev(0));
        EXPECT_EQ(kb.vk->writtenReports().size(), 99u);
    }
    {  // unplugged while slot 50 is reported
        VirtualBoard kb;
        RecordingWindow window;
        std::shared_ptr<VirtualKeyboard> vk = kb.vk;
        const WindowHandle unplugger = RegisterWindow([vk](unsigned, std::uintptr_t slot, std::intptr_t) {
            if (slot == 50) vk->unplug();
        });
        EXPECT_FALSE(kb.dev.writeKeyConfigurationToDev(unplugger));
        UnregisterWindow(unplugger);
        // Progress for slot 50 follows its report, so 52 reports arrived before the unplug and the
        // next write failed; a read after the unplug fails too.
        EXPECT_EQ(kb.vk->writtenReports().size(), 52u);  // begin and slots 0..50
        EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
    }
    {  // garbage never ends the table: the read fails, and nothing is overrun on the way
        VirtualBoard kb;
        kb.vk->answerGarbage(true);
        EXPECT_FALSE(kb.dev.readKeyDefinationFromDev(0));
    }
}

}  // namespace
}  // namespace hwi
