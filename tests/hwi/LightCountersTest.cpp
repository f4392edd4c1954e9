// Light area and press counters: exact report sequences, chunk bounds, and failures that
// must come back as false.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/FakeHid.h"
#include "hwi/CMoraHWI.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi {
namespace {

using test::FakeHid;
using test::PayloadReport;
using test::Report;
using test::ScopedHidBackend;

// Member order matters: C++ initialises members in declaration order, so the fake HID exists
// before ScopedHidBackend installs it, and the backend is in place before `dev` is built and
// `__createDev` opens the interface. Destruction runs the other way, so `dev` goes before the
// backend is restored. The single identity is interface mi_01 of product 502a.
struct FakeKeyboard {
    std::shared_ptr<FakeHid> hid = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_01"});
    ScopedHidBackend scope{hid};
    CMoraHWI dev;
    FakeKeyboard() { EXPECT_TRUE(dev.__createDev()); }
};

// Same layout as FakeKeyboard, but the backend is a VirtualKeyboard of model 1, which answers the
// protocol itself instead of replaying queued reports.
struct VirtualBoard {
    std::shared_ptr<VirtualKeyboard> vk = std::make_shared<VirtualKeyboard>(1);
    ScopedHidBackend scope{vk};
    CMoraHWI dev;
    VirtualBoard() { EXPECT_TRUE(dev.__createDev()); }
};

// A data answer: command, count byte, then `count` bytes counting up from `first` (at most
// 61 of them fit; the count byte may claim more).
Report chunk(unsigned char command, int count, int first) {
    // Byte 0 is the report id and byte 1 stays 0. The command sits at index 2, the count at index
    // 3, and data starts at index 4. Since 4 + 61 = 65, the cap of 61 keeps the loop inside the
    // report whatever `count` claims.
    Report r(65, 0);
    r[2] = command;
    r[3] = static_cast<unsigned char>(count);
    // The cast wraps values above 255: for example, `first` 244 with i = 16 stores 260 & 0xFF = 4.
    for (int i = 0; i < count && i < 61; ++i) r[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(first + i);
    return r;
}

// Every byte 0xE6 except the report id, matching what the host sends and expects as the light and
// counter end.
Report endMarker() {
    Report r(65, 0xE6);
    r[0] = 0;
    return r;
}

// i * 7 passes 255 from i = 37 on, so the tests can see that only low bytes travel. For example,
// 197 * 7 = 1379 and 1379 & 0xFF = 99.
std::vector<int> lightValues() {
    std::vector<int> v(198);
    for (int i = 0; i < 198; ++i) v[static_cast<std::size_t>(i)] = i * 7;
    return v;
}

// One light write is six reports: the E1 begin, four E0 chunks of 61 + 61 + 61 + 15 = 198 bytes,
// and the end marker.
TEST(LightWrite, SixReportsWithTheLowBytes) {
    FakeKeyboard kb;
    auto values = lightValues();
    // 0x1FF has bits above the low byte, so chunk 0 must carry 0xFF, and reading back must give
    // 0xFF rather than 0x1FF.
    values[0] = 0x1FF;
    ASSERT_TRUE(kb.dev.setKeyboardLightArea(values.data()));
    const auto written = kb.hid->written();
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[0], PayloadReport({0x00, 0xE1}));
    const int sizes[] = {61, 61, 61, 15};
    int sent = 0;
    for (int r = 0; r < 4; ++r) {
        Report expected = PayloadReport({0x00, 0xE0, static_cast<unsigned char>(sizes[r])});
        for (int i = 0; i < sizes[r]; ++i)
            expected[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(values[static_cast<std::size_t>(sent + i)] & 0xFF);
        EXPECT_EQ(written[1 + static_cast<std::size_t>(r)], expected) << "chunk " << r;
        sent += sizes[r];
    }
    EXPECT_EQ(written[1][4], 0xFF);
    EXPECT_EQ(written[5], endMarker());
    std::vector<int> back(198, -1);
    // The area read back holds the bytes as sent, not the ints passed in, so the host keeps only
    // the low byte of each value.
    ASSERT_TRUE(kb.dev.getKeyboardLightArea(back.data()));
    EXPECT_EQ(back[0], 0xFF);
    EXPECT_EQ(back[197], (197 * 7) & 0xFF);
    // No read was left waiting for an answer: a write is not answered.
    EXPECT_TRUE(kb.hid->readTimeouts().empty());
}

TEST(LightWrite, RefusedReportIsAFailure) {
    // k runs over each of the six reports in turn. When write k is refused, exactly k - 1 reports
    // have gone out, so the write stops at the first refusal and reports false.
    for (int k = 1; k <= 6; ++k) {
        FakeKeyboard kb;
        kb.hid->failWriteAt(k);
        const auto values = lightValues();
        EXPECT_FALSE(kb.dev.setKeyboardLightArea(values.data())) << k;
        EXPECT_EQ(kb.hid->written().size(), static_cast<std::size_t>(k - 1)) << k;
    }
}

// Chunks of 40, 40, 40, 40 and 38 cover 198 bytes. Chunk c carries 40c .. 40c + 39 and the last
// one carries 160 .. 197, so area[i] == i only if every chunk lands right after the previous one.
TEST(LightRead, ChunksFillTheAreaInOrder) {
    FakeKeyboard kb;
    for (int c = 0; c < 4; ++c) kb.hid->queueAnswer(chunk(0xE0, 40, 40 * c));
    kb.hid->queueAnswer(chunk(0xE0, 38, 160));
    kb.hid->queueAnswer(endMarker());
    ASSERT_TRUE(kb.dev.readKeyLightFromDev());
    // The light read sends only its E2 request; the chunks come back as answers.
    EXPECT_EQ(kb.hid->written(), std::vector<Report>{PayloadReport({0x00, 0xE2})});
    std::vector<int> area(198);
    ASSERT_TRUE(kb.dev.getKeyboardLightArea(area.data()));
    for (int i = 0; i < 198; ++i) ASSERT_EQ(area[static_cast<std::size_t>(i)], i) << i;
}

// 4 * 61 + 20 = 264 counter bytes, which is 66 counters of four bytes each.
TEST(LightRead, OversizedChunksStayInTheArea) {
    FakeKeyboard kb;
    // Counters first, so an overrun of the light area would show in them.
    for (int c = 0; c < 5; ++c) kb.hid->queueAnswer(chunk(0xE3, c < 4 ? 61 : 20, 0));
    kb.hid->queueAnswer(endMarker());
    std::vector<int> before(66);
    ASSERT_TRUE(kb.dev.getPressCounterFromDev(before.data()));

    // The count byte claims 200 but the report holds 61, so positions 0..60 get 1..61 and the next
    // chunk must start at 61 (checked by area[61] == 100).
    kb.hid->queueAnswer(chunk(0xE0, 200, 1));  // claims 200, carries 61
    kb.hid->queueAnswer(PayloadReport({0x00, 0x55, 10, 9, 9}));  // not light data: ignored
    // These four 61-byte chunks would reach position 305, but only positions 61..197 exist. The
    // third chunk starts at 183, so area[197] is 100 + 14 = 114, and the fourth chunk finds no
    // room.
    for (int c = 0; c < 4; ++c) kb.hid->queueAnswer(chunk(0xE0, 61, 100));
    kb.hid->queueAnswer(endMarker());
    ASSERT_TRUE(kb.dev.readKeyLightFromDev());
    std::vector<int> area(198);
    ASSERT_TRUE(kb.dev.getKeyboardLightArea(area.data()));
    EXPECT_EQ(area[0], 1);
    EXPECT_EQ(area[60], 61);
    EXPECT_EQ(area[61], 100);
    EXPECT_EQ(area[197], 100 + (197 - 61) % 61);

    // Counters untouched by the light read (answered again the same way).
    for (int c = 0; c < 5; ++c) kb.hid->queueAnswer(chunk(0xE3, c < 4 ? 61 : 20, 0));
    kb.hid->queueAnswer(endMarker());
    std::vector<int> after(66);
    ASSERT_TRUE(kb.dev.getPressCounterFromDev(after.data()));
    EXPECT_EQ(after, before);
}

// Refusing write 1 refuses the E2 request itself, before any answer is read.
TEST(LightRead, FailuresAreReported) {
    {
        FakeKeyboard kb;
        kb.hid->failWriteAt(1);
        EXPECT_FALSE(kb.dev.readKeyLightFromDev());
    }
    {  // silent after one chunk: false, the chunk stays
        FakeKeyboard kb;
        // Ten bytes 50..59 land at positions 0..9. Then the keyboard goes silent with no end
        // marker, so the read fails but keeps what arrived; position 10 holds the zero of a fresh
        // area.
        kb.hid->queueAnswer(chunk(0xE0, 10, 50));
        kb.hid->beSilent();
        EXPECT_FALSE(kb.dev.readKeyLightFromDev());
        std::vector<int> area(198);
        ASSERT_TRUE(kb.dev.getKeyboardLightArea(area.data()));
        EXPECT_EQ(area[9], 59);
        EXPECT_EQ(area[10], 0);
    }
}

// Counters are four bytes each, least significant first, taken from the 264-byte block in order.
TEST(Counters, ChunksFillTheBlock) {
    FakeKeyboard kb;
    Report first = chunk(0xE3, 61, 0);
    first[4] = 0x01;  // key 1: 0x04030201
    first[5] = 0x02;
    first[6] = 0x03;
    first[7] = 0x04;
    first[8] = 0xFF;  // key 2: 0xFFFFFFFF, read as -1
    first[9] = 0xFF;
    first[10] = 0xFF;
    first[11] = 0xFF;
    kb.hid->queueAnswer(first);
    // Chunk c (1..3) carries block bytes 61c onward, with values that equal their block offset
    // modulo 256.
    for (int c = 1; c < 4; ++c) kb.hid->queueAnswer(chunk(0xE3, 61, 61 * c));
    // The last chunk starts at block offset 244. Counter 66 is bytes 260..263, which are i =
    // 16..19 of this chunk; their values 260..263 wrap to 4..7, giving 0x07060504.
    kb.hid->queueAnswer(chunk(0xE3, 20, 244));
    kb.hid->queueAnswer(endMarker());
    std::vector<int> counters(66, 0);
    ASSERT_TRUE(kb.dev.getPressCounterFromDev(counters.data()));
    EXPECT_EQ(kb.hid->written(), std::vector<Report>{PayloadReport({0x00, 0xE3})});
    EXPECT_EQ(counters[0], 0x04030201);
    EXPECT_EQ(counters[1], -1);
    EXPECT_EQ(counters[65], 0x07060504);  // bytes 260..263 of the block, from the last chunk
}

// A successful read overwrites every one of the 66 outputs. Bytes the device never sent count as
// zero, which is why counters[1] is 0 and not the preset -5.
TEST(Counters, FailureIsReportedWithThePreviousCounters) {
    FakeKeyboard kb;
    kb.hid->queueAnswer(chunk(0xE3, 4, 7));
    kb.hid->queueAnswer(endMarker());
    std::vector<int> counters(66, -5);
    ASSERT_TRUE(kb.dev.getPressCounterFromDev(counters.data()));
    EXPECT_EQ(counters[0], 7 + (8 << 8) + (9 << 16) + (10 << 24));
    EXPECT_EQ(counters[1], 0);

    // After a failed read, the output gets the counters of the last successful read, not the
    // caller's -5 values.
    kb.hid->beSilent();  // a keyboard that does not answer
    std::vector<int> again(66, -5);
    EXPECT_FALSE(kb.dev.getPressCounterFromDev(again.data()));
    EXPECT_EQ(again, counters);

    // written().size() + 1 is the next write, that is, this read's E3 request.
    kb.hid->failWriteAt(static_cast<int>(kb.hid->written().size()) + 1);
    std::vector<int> refused(66, -5);
    EXPECT_FALSE(kb.dev.getPressCounterFromDev(refused.data()));
    EXPECT_EQ(refused, counters);
}

// The same calls against the virtual keyboard, which checks the host's reports byte for byte.
TEST(LightAndCounters, VirtualKeyboardRoundTrip) {
    VirtualBoard kb;
    const auto values = lightValues();
    ASSERT_TRUE(kb.dev.setKeyboardLightArea(values.data()));
    const auto stored = kb.vk->lightArea();
    for (int i = 0; i < 198; ++i) ASSERT_EQ(stored[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)] & 0xFF);

    VirtualKeyboard::LightBytes other{};
    // 255 - i for i < 198 stays between 58 and 255, so every byte differs from the values written
    // before.
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = static_cast<unsigned char>(255 - i);
    kb.vk->setLightArea(other);
    ASSERT_TRUE(kb.dev.readKeyLightFromDev());
    std::vector<int> area(198);
    ASSERT_TRUE(kb.dev.getKeyboardLightArea(area.data()));
    for (int i = 0; i < 198; ++i) ASSERT_EQ(area[static_cast<std::size_t>(i)], 255 - i);

    VirtualKeyboard::CounterValues counts{};
    // k * 1000003 stays below 2^31 for k up to 64, so each reads back as the same int.
    for (std::size_t k = 0; k < counts.size(); ++k) counts[k] = static_cast<std::uint32_t>(k * 1000003u);
    // 0x80000000 has only the top bit set; read as a signed 32-bit counter, it gives INT32_MIN.
    counts[65] = 0x80000000u;
    kb.vk->setCounters(counts);
    std::vector<int> counters(66);
    ASSERT_TRUE(kb.dev.getPressCounterFromDev(counters.data()));
    for (std::size_t k = 0; k < 65; ++k) EXPECT_EQ(counters[k], static_cast<int>(k * 1000003u));
    EXPECT_EQ(counters[65], INT32_MIN);
}

TEST(LightAndCounters, VirtualKeyboardFaults) {
    VirtualBoard kb;
    const auto values = lightValues();
    // The fourth report, which is the third light chunk, is refused, so three reports were
    // accepted and the write fails.
    kb.vk->refuseWrite(4);
    EXPECT_FALSE(kb.dev.setKeyboardLightArea(values.data()));
    EXPECT_EQ(kb.vk->writtenReports().size(), 3u);

    // The light read waits for an end marker that garbage answers never carry, so it fails.
    kb.vk->answerGarbage(true);  // never an end marker: the reads give up
    std::vector<int> counters(66);
    EXPECT_FALSE(kb.dev.readKeyLightFromDev());
    kb.vk->answerGarbage(false);
    // Once unplugged, both a counter read and a light write fail.
    kb.vk->unplug();
    EXPECT_FALSE(kb.dev.getPressCounterFromDev(counters.data()));
    EXPECT_FALSE(kb.dev.setKeyboardLightArea(values.data()));
}

}  // namespace
}  // namespace hwi
