// The virtual keyboard answers the protocol byte for byte as the keyboard does. Requests
// here are built by hand from the report layout, never with the host's encoders, so the
// keyboard and the host check each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <thread>

#include <unistd.h>

#include "hwi/HidBackend.h"
#include "hwi/virtual/VirtualKeyboard.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace {

using hwi::VirtualKeyboard;
using Report = VirtualKeyboard::Report;
using Payload = VirtualKeyboard::Payload;
using Bytes = std::vector<unsigned char>;

// A 65-byte report: report id 0, then the given payload bytes, then zeros.
Report Req(std::initializer_list<unsigned> payload) {
    // Zero-initialised, with the payload copied from index 1, so the report id stays 0. The
    // payload can hold at most 64 bytes.
    Report r{};
    std::size_t i = 1;
    for (unsigned b : payload) r[i++] = static_cast<unsigned char>(b);
    return r;
}

// Drops the report id, leaving the bytes the keyboard stores per definition report.
Payload PayloadOf(const Report& r) {
    Payload p;
    std::copy(r.begin() + 1, r.end(), p.begin());
    return p;
}

// Sets every byte, then puts the report id back to 0.
Report Filled(unsigned char value) {
    Report r;
    r.fill(value);
    r[0] = 0;
    return r;
}

// The table write's end: payload offset 0 zero, then 63 x F6. (The light write's end is
// Filled(0xE6): all 64 payload bytes.)
Report TableEnd() {
    Report r = Filled(0xF6);
    r[1] = 0x00;
    return r;
}

// A light chunk of n bytes, each `value`.
Report LightChunk(unsigned n, unsigned char value) {
    // E0 sits at payload offset 1 and n at offset 2, with data from report index 4. n must be at
    // most 61 to stay inside the report.
    Report r = Req({0x00, 0xE0, n});
    std::fill_n(r.begin() + 4, n, value);
    return r;
}

// A macro definition packet of layer/key with body length L, carrying the chunk of the body
// that begins at `first`; the body bytes are their own index (low byte).
Report MacroPacket(unsigned layer, unsigned key, unsigned length, unsigned first) {
    // The header is layer, key and type 0x02, then four bytes, then the body length, high byte
    // first. The body starts at report index 12, so 53 bytes fill the report to its end: for L =
    // 120, the reports carry 53, 53 and 14 bytes.
    Report r = Req({0x00, 0xF0, layer, key, 0x02, 1, 0, 0, 30, length >> 8, length & 0xFF});
    for (unsigned i = 0; i < 53 && first + i < length; ++i)
        r[12 + i] = static_cast<unsigned char>(first + i);
    return r;
}

class VirtualKeyboardTest : public ::testing::Test {
protected:
    // Opens interface mi_01, the only one that answers requests.
    std::unique_ptr<hwi::HidConnection> OpenProtocol() { return kb.open(kb.protocolInterfacePath()); }

    bool Send(const Report& r) { return conn->write(r.data(), r.size()); }

    // Every answer queued now, as reports.
    std::vector<Report> Drain() {
        std::vector<Report> out;
        Report r{};
        std::size_t got = 0;
        // With a timeout of 0, each read takes an answer that is already queued, so the loop stops
        // at the first empty queue.
        while (conn->read(r.data(), r.size(), &got, 0)) {
            EXPECT_EQ(got, r.size());
            out.push_back(r);
        }
        return out;
    }

    // `kb` is declared before `conn`, so the keyboard exists when `conn` is opened in its
    // initialiser, and the connection is destroyed first.
    VirtualKeyboard kb{1};
    std::unique_ptr<hwi::HidConnection> conn = OpenProtocol();
};

// Model 9 is not a known model and gets model 1's product id and version.
TEST(VirtualKeyboardDevice, ListsTheCompositeInterfacesOfEachModel) {
    const struct {
        int model;
        const char* pid;
        const char* version;
    } cases[] = {{1, "502a", "V1.07"}, {2, "512a", "V1.05"}, {3, "522a", "V1.03"}, {9, "502a", "V1.07"}};
    for (const auto& c : cases) {
        VirtualKeyboard kb(c.model);
        std::vector<hwi::HidInterfaceInfo> list;
        ASSERT_TRUE(kb.enumerate(list));
        ASSERT_EQ(list.size(), 3u);
        const std::string pid = c.pid;
        EXPECT_EQ(list[0].identity, "vid_0483&pid_" + pid + "&mi_00");
        EXPECT_EQ(list[1].identity, "vid_0483&pid_" + pid + "&mi_01");
        EXPECT_EQ(list[2].identity, "vid_0483&pid_" + pid + "&mi_02");
        EXPECT_EQ(list[1].path, kb.protocolInterfacePath());
        EXPECT_EQ(kb.version(), c.version);

        // Only interface 01 answers; the others take writes and stay silent.
        auto other = kb.open(list[0].path);
        EXPECT_TRUE(other->openError().empty());
        const Report version = Req({0x00, 0xF9});
        EXPECT_TRUE(other->write(version.data(), version.size()));
        Report answer{};
        std::size_t got = 0;
        // A read on a silent interface fails after its 1 ms timeout. The empty log shows that the
        // keyboard does not log writes to other interfaces.
        EXPECT_FALSE(other->read(answer.data(), answer.size(), &got, 1));
        EXPECT_TRUE(kb.log().empty());

        // A path for a product id this keyboard does not have gives a connection with an open
        // error, and writing to it fails.
        auto unknown = kb.open("virtual-hid:vid_0483&pid_9999&mi_01");
        EXPECT_FALSE(unknown->openError().empty());
        EXPECT_FALSE(unknown->write(version.data(), version.size()));
    }
}

TEST_F(VirtualKeyboardTest, AnswersTheVersionQuery) {
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));
    // The version text starts at payload offset 2, after the zero byte and F9.
    EXPECT_EQ(Drain(), (std::vector<Report>{Req({0x00, 0xF9, 'V', '1', '.', '0', '7'})}));

    // The answer holds at most 62 characters; a longer text is cut to that.
    kb.setVersion(std::string(70, 'x'));
    EXPECT_EQ(kb.version().size(), 62u);
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));
    Report full = Filled('x');
    full[1] = 0x00;
    full[2] = 0xF9;
    EXPECT_EQ(Drain(), (std::vector<Report>{full}));
}

// A 64-byte write, a null buffer and report id 1 are each refused before the keyboard acts, so
// nothing reaches the log.
TEST_F(VirtualKeyboardTest, RefusesReportsOfAnotherSizeOrId) {
    const Report r = Req({0x00, 0xF9});
    EXPECT_FALSE(conn->write(r.data(), 64));
    EXPECT_FALSE(conn->write(nullptr, 65));
    Report withId = r;
    withId[0] = 1;
    EXPECT_FALSE(conn->write(withId.data(), withId.size()));
    EXPECT_TRUE(kb.log().empty());
}

TEST_F(VirtualKeyboardTest, StoresATableWriteAndReadsItBackInSlotOrder) {
    // Type 0 is a code count followed by the codes. Type 1 carries two more bytes (here 0x00 0x1E)
    // before its count of three codes.
    const Report normal = Req({0x00, 0xF0, 1, 17, 0x00, 2, 0x04, 0x05});
    const Report continuous = Req({0x00, 0xF0, 3, 66, 0x01, 0x00, 0x1E, 3, 0x04, 0x05, 0x06});
    // L = 120: three reports of 53, 53 and 14 body bytes, each repeating the header.
    const Report macro[] = {MacroPacket(2, 5, 120, 0), MacroPacket(2, 5, 120, 53),
                            MacroPacket(2, 5, 120, 106)};
    ASSERT_TRUE(Send(Req({0x00, 0xF1})));
    for (const Report& r : {normal, continuous, macro[0], macro[1], macro[2]}) ASSERT_TRUE(Send(r));
    ASSERT_TRUE(Send(TableEnd()));
    // Table writes are never answered; the bytes are only stored.
    EXPECT_TRUE(Drain().empty());  // a write is never answered

    EXPECT_EQ(kb.definitionReports(VirtualKeyboard::SlotOf(1, 17)),
              (std::vector<Payload>{PayloadOf(normal)}));
    EXPECT_EQ(kb.definitionReports(VirtualKeyboard::SlotOf(3, 66)),
              (std::vector<Payload>{PayloadOf(continuous)}));
    EXPECT_EQ(kb.definitionReports(VirtualKeyboard::SlotOf(2, 5)),
              (std::vector<Payload>{PayloadOf(macro[0]), PayloadOf(macro[1]), PayloadOf(macro[2])}));
    // A slot that was never written holds no reports.
    EXPECT_TRUE(kb.definitionReports(VirtualKeyboard::SlotOf(1, 1)).empty());
    EXPECT_FALSE(kb.isFresh());

    ASSERT_TRUE(Send(Req({0x00, 0xF2})));
    const auto answers = Drain();
    // 3 layers by 66 keys make 198 slots. The three stored slots swap their one empty report for
    // 1, 1 and 3 reports, and one end marker follows: 198 - 3 + 1 + 1 + 3 + 1 = 201.
    ASSERT_EQ(answers.size(), 198u - 3 + 1 + 1 + 3 + 1);
    std::vector<Report> expected;
    for (unsigned layer = 1; layer <= 3; ++layer)
        for (unsigned key = 1; key <= 66; ++key) {
            if (layer == 1 && key == 17)
                expected.push_back(normal);
            else if (layer == 3 && key == 66)
                expected.push_back(continuous);
            else if (layer == 2 && key == 5)
                expected.insert(expected.end(), std::begin(macro), std::end(macro));
            else
                expected.push_back(Req({0x00, 0xF0, layer, key, 0x00, 0x00}));  // empty type 0
        }
    expected.push_back(Filled(0xF6));
    // The table read ends with 0xF6 in all 64 payload bytes, while the table write ends with
    // offset 0 zero (see TableEnd).
    expected.back()[1] = 0xF6;  // the end marker: payload offset 0 is 0xF6
    EXPECT_EQ(answers, expected);
}

TEST_F(VirtualKeyboardTest, AbandonsAMacroInterruptedByAnotherPacket) {
    const Report before = Req({0x00, 0xF0, 1, 2, 0x00, 1, 0x29});
    kb.setDefinitionReports(VirtualKeyboard::SlotOf(1, 2), {PayloadOf(before)});

    // A long macro whose second report belongs to another key is dropped; the other key's
    // packet is still taken, and the macro's slot keeps what it held.
    const Report other = Req({0x00, 0xF0, 1, 3, 0x00, 1, 0x2A});
    ASSERT_TRUE(Send(MacroPacket(1, 2, 120, 0)));
    ASSERT_TRUE(Send(other));
    // This continuation has no first report before it, so it completes nothing and is not stored.
    ASSERT_TRUE(Send(MacroPacket(1, 2, 120, 53)));  // a stray continuation starts nothing whole
    ASSERT_TRUE(Send(TableEnd()));

    EXPECT_EQ(kb.definitionReports(VirtualKeyboard::SlotOf(1, 2)), (std::vector<Payload>{PayloadOf(before)}));
    EXPECT_EQ(kb.definitionReports(VirtualKeyboard::SlotOf(1, 3)), (std::vector<Payload>{PayloadOf(other)}));
    // Counts the slots that hold anything: only the slot set beforehand and the interrupting key's
    // slot.
    int stored = 0;
    for (int slot = 0; slot < hwi::kSlotCount; ++slot) stored += !kb.definitionReports(slot).empty();
    EXPECT_EQ(stored, 2);
    // A dropped macro is no refusal: each of its writes was accepted.
    EXPECT_TRUE(kb.refusals().empty());
}

// Every request whose bytes differ from the report layout, in any byte, fails its write and
// changes nothing; the keyboard says which byte.
TEST_F(VirtualKeyboardTest, RefusesEveryRequestThatDiffersFromTheLayout) {
    const Report stored = Req({0x00, 0xF0, 1, 1, 0x00, 1, 0x29});
    kb.setDefinitionReports(0, {PayloadOf(stored)});
    // Sets one byte, counted from the payload start, in a copy of the report.
    auto with = [](Report r, std::size_t payloadOffset, unsigned char value) {
        r[1 + payloadOffset] = value;
        return r;
    };
    Report lightEndWithZero = Filled(0xE6);
    lightEndWithZero[1] = 0x00;
    Report firmwareTail = Req({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF});
    // A record of count 0 takes five bytes, so a non-zero byte at payload offset 7 lies beyond it.
    firmwareTail[1 + 7] = 0x01;  // past the five bytes of a record of count 0
    const struct {
        const char* name;
        std::vector<Report> before;  // accepted first
        Report request;
        const char* reason;
    } cases[] = {
        {"table end filled from offset 0", {}, Filled(0xF6), "table end: offset 0 is 0xF6, not 0x00"},
        {"table end short of F6", {}, with(TableEnd(), 63, 0x00), "table end: offset 63 is 0x00, not 0xF6"},
        {"light end with offset 0 zero", {}, lightEndWithZero, "light end: offset 0 is 0x00, not 0xE6"},
        {"light end short of E6", {}, with(Filled(0xE6), 40, 0xE7), "light end: offset 40 is 0xE7, not 0xE6"},
        {"version query with a stray byte", {}, with(Req({0x00, 0xF9}), 63, 1), "version query: offset 63 is 0x01, not 0x00"},
        {"table begin not starting with zero", {}, with(Req({0x00, 0xF1}), 0, 1), "table begin: offset 0 is 0x01, not 0x00"},
        {"table read with a stray byte", {}, with(Req({0x00, 0xF2}), 2, 7), "table read: offset 2 is 0x07, not 0x00"},
        {"light begin with a stray byte", {}, with(Req({0x00, 0xE1}), 5, 7), "light begin: offset 5 is 0x07, not 0x00"},
        {"light read with a stray byte", {}, with(Req({0x00, 0xE2}), 9, 7), "light read: offset 9 is 0x07, not 0x00"},
        {"counter read with a stray byte", {}, with(Req({0x00, 0xE3}), 2, 7), "counter read: offset 2 is 0x07, not 0x00"},
        {"layer 0", {}, Req({0x00, 0xF0, 0, 1, 0x00, 1, 4}), "definition: no key 1 on layer 0"},
        {"layer 4", {}, Req({0x00, 0xF0, 4, 1, 0x00, 1, 4}), "definition: no key 1 on layer 4"},
        {"key 0", {}, Req({0x00, 0xF0, 1, 0, 0x00, 1, 4}), "definition: no key 0 on layer 1"},
        {"key 67", {}, Req({0x00, 0xF0, 1, 67, 0x00, 1, 4}), "definition: no key 67 on layer 1"},
        {"type 5", {}, Req({0x00, 0xF0, 1, 1, 5}), "definition: type 5 is not a definition type"},
        {"type 0 with 59 codes", {}, Req({0x00, 0xF0, 1, 1, 0x00, 59}), "definition: 59 codes do not fit a report"},
        {"type 0 with a byte after its codes", {}, Req({0x00, 0xF0, 1, 1, 0x00, 1, 4, 5}), "definition: offset 7 is 0x05, not 0x00"},
        {"type 1 with 57 codes", {}, Req({0x00, 0xF0, 1, 1, 0x01, 0, 30, 57}), "definition: 57 codes do not fit a report"},
        {"type 1 without codes but an interval", {}, Req({0x00, 0xF0, 1, 1, 0x01, 0, 30, 0}), "definition: offset 6 is 0x1E, not 0x00"},
        {"macro of step format 2", {}, Req({0x00, 0xF0, 1, 1, 0x02, 1, 2, 0, 30, 0, 4, 4, 0xC8, 0, 10}), "definition: step format 2 is neither 0 nor 1"},
        {"macro without steps", {}, Req({0x00, 0xF0, 1, 1, 0x02, 1, 0, 0, 30, 0, 0}), "definition: a macro without steps is never sent"},
        {"macro of format 1 with a broken step", {}, Req({0x00, 0xF0, 1, 1, 0x03, 1, 1, 0, 0, 0, 6, 4, 0xC8, 0, 10, 5, 0xC8}), "definition: body length 6 is not four bytes a step"},
        {"macro step without its marker", {}, Req({0x00, 0xF0, 1, 1, 0x04, 1, 1, 0, 0, 0, 8, 4, 0xC8, 0, 10, 5, 0xC9, 0, 20}), "definition: step marker: offset 16 is 0xC9, not 0xC8"},
        {"macro with a byte after its body", {}, Req({0x00, 0xF0, 1, 1, 0x02, 1, 0, 0, 30, 0, 2, 4, 5, 6}), "definition: offset 13 is 0x06, not 0x00"},
        {"macro continuation with a byte after the body", {MacroPacket(1, 1, 54, 0)}, with(MacroPacket(1, 1, 54, 53), 12, 1), "definition: offset 12 is 0x01, not 0x00"},
        {"light chunk shorter than due", {Req({0x00, 0xE1})}, LightChunk(60, 1), "light data: 60 bytes where 61 are due"},
        {"light chunk longer than the rest", {Req({0x00, 0xE1}), LightChunk(61, 1), LightChunk(61, 1), LightChunk(61, 1)}, LightChunk(16, 1), "light data: 16 bytes where 15 are due"},
        {"light chunk after the whole area", {Req({0x00, 0xE1}), LightChunk(61, 1), LightChunk(61, 1), LightChunk(61, 1), LightChunk(15, 1)}, LightChunk(1, 1), "light data: the whole area is already in"},
        {"light chunk with a byte after it", {Req({0x00, 0xE1}), LightChunk(61, 1), LightChunk(61, 1), LightChunk(61, 1)}, with(LightChunk(15, 1), 18, 1), "light data: offset 18 is 0x01, not 0x00"},
        {"firmware record with a byte after it", {}, firmwareTail, "firmware record: offset 7 is 0x01, not 0x00"},
        {"unknown command", {}, Req({0x00, 0x55}), "offset 1: 0x55 is not a command of this keyboard"},
        {"nothing at all", {}, Req({}), "offset 1: 0x00 is not a command of this keyboard"},
    };
    // Each case sends its `before` reports, which must be accepted, and clears the log. The
    // request must then fail with exactly the given reason, leave no log entry and no answer, and
    // leave slot 0 as stored. Slot 0 is layer 1 key 1, which several requests name. The closing E1
    // resets the light transfer that some cases build up.
    for (const auto& c : cases) {
        for (const Report& r : c.before) ASSERT_TRUE(Send(r)) << c.name;
        kb.clearLog();
        EXPECT_FALSE(Send(c.request)) << c.name;
        EXPECT_EQ(kb.refusals(), std::vector<std::string>{c.reason}) << c.name;
        EXPECT_TRUE(kb.log().empty()) << c.name;
        EXPECT_EQ(kb.definitionReports(0), (std::vector<Payload>{PayloadOf(stored)})) << c.name;
        EXPECT_TRUE(Drain().empty()) << c.name;
        ASSERT_TRUE(Send(Req({0x00, 0xE1}))) << c.name;  // starts the light over for the next case
    }
    EXPECT_TRUE(kb.firmwareRecords().empty());
}

// 65535 / 53 is 1236.5, so the body needs 1237 reports; the last, starting at 53 * 1236 = 65508,
// carries 27 bytes.
TEST_F(VirtualKeyboardTest, MacroLengthDecidesTheNumberOfReports) {
    // L <= 53 is one report whatever follows; L = 54 needs two; L = 65535 announces 1237.
    ASSERT_TRUE(Send(MacroPacket(1, 1, 53, 0)));
    // Slot 0 is layer 1 key 1.
    EXPECT_EQ(kb.definitionReports(0).size(), 1u);
    ASSERT_TRUE(Send(MacroPacket(1, 1, 54, 0)));
    // The first of two reports holds only 53 of 54 body bytes, so the slot keeps its one-report
    // macro until the second report arrives.
    EXPECT_EQ(kb.definitionReports(0).size(), 1u);  // still the old one until complete
    ASSERT_TRUE(Send(MacroPacket(1, 1, 54, 53)));
    EXPECT_EQ(kb.definitionReports(0).size(), 2u);
    for (unsigned i = 0; i < 1237; ++i) ASSERT_TRUE(Send(MacroPacket(1, 1, 0xFFFF, 53 * i)));
    EXPECT_EQ(kb.definitionReports(0).size(), 1237u);
}

TEST_F(VirtualKeyboardTest, StoresTheLightWriteAndAnswersTheLightRead) {
    hwi::VirtualKeyboard::LightBytes light;
    for (std::size_t i = 0; i < light.size(); ++i) light[i] = static_cast<unsigned char>(i + 1);
    ASSERT_TRUE(Send(Req({0x00, 0xE1})));
    // This sends 61, 61, 61 and then the remaining 15 bytes.
    for (std::size_t sent = 0; sent < light.size();) {
        const std::size_t n = std::min<std::size_t>(61, light.size() - sent);
        Report r = Req({0x00, 0xE0, static_cast<unsigned>(n)});
        std::copy_n(light.begin() + static_cast<long>(sent), n, r.begin() + 4);
        ASSERT_TRUE(Send(r));
        sent += n;
    }
    ASSERT_TRUE(Send(Filled(0xE6)));
    EXPECT_EQ(kb.lightArea(), light);

    ASSERT_TRUE(Send(Req({0x00, 0xE2})));
    const auto answers = Drain();
    // The read answers with the four chunks and then Filled(0xE6), the same end the light write
    // uses.
    ASSERT_EQ(answers.size(), 5u);
    const std::size_t sizes[] = {61, 61, 61, 15};
    std::size_t position = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        Report expected = Req({0x00, 0xE0, static_cast<unsigned>(sizes[i])});
        std::copy_n(light.begin() + static_cast<long>(position), sizes[i], expected.begin() + 4);
        EXPECT_EQ(answers[i], expected) << "chunk " << i;
        position += sizes[i];
    }
    EXPECT_EQ(answers[4], Filled(0xE6));
}

// A second E1 restarts the area at position 0 without clearing it. Bytes 61..182 keep 0xAB from
// the abandoned chunks, and byte 183 was never written.
TEST_F(VirtualKeyboardTest, LightBeginStartsTheAreaOver) {
    ASSERT_TRUE(Send(Req({0x00, 0xE1})));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Send(LightChunk(61, 0xAB)));
    ASSERT_TRUE(Send(Req({0x00, 0xE1})));  // abandoned: the next chunk is the first again
    ASSERT_TRUE(Send(LightChunk(61, 0x11)));
    EXPECT_EQ(kb.lightArea()[0], 0x11);
    EXPECT_EQ(kb.lightArea()[60], 0x11);
    EXPECT_EQ(kb.lightArea()[61], 0xAB);
    EXPECT_EQ(kb.lightArea()[183], 0x00);
}

// 66 counters make a 264-byte block, sent as 61 * 4 + 20.
TEST_F(VirtualKeyboardTest, AnswersTheCounterReadInChunksLeastSignificantFirst) {
    hwi::VirtualKeyboard::CounterValues counters{};
    counters[0] = 0x04030201u;
    counters[65] = 0xFFFFFFFEu;
    kb.setCounters(counters);
    ASSERT_TRUE(Send(Req({0x00, 0xE3})));
    const auto answers = Drain();
    ASSERT_EQ(answers.size(), 6u);
    const unsigned sizes[] = {61, 61, 61, 61, 20};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(answers[i][2], 0xE3);
        EXPECT_EQ(answers[i][3], sizes[i]);
    }
    EXPECT_EQ(Bytes(answers[0].begin() + 1, answers[0].begin() + 8),
              (Bytes{0x00, 0xE3, 61, 0x01, 0x02, 0x03, 0x04}));
    // Counter 66 is block bytes 260..263: the last four bytes of the 20-byte chunk.
    EXPECT_EQ(Bytes(answers[4].begin() + 20, answers[4].begin() + 24), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(answers[4][24], 0);
    EXPECT_EQ(answers[5], Filled(0xE6));
}

// Each record is kept as the payload bytes after 0x3A, with as many bytes as its own count needs.
TEST_F(VirtualKeyboardTest, RecordsFirmwareRecordsWithoutAnswering) {
    ASSERT_TRUE(Send(Req({0x00, 0x3A, 0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2})));
    ASSERT_TRUE(Send(Req({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF})));
    // Count 0x77 needs more bytes than the report holds, so the record keeps payload offsets
    // 2..63, which is 62 bytes.
    Report longRecord = Filled(0x77);  // count 0x77 claims more than a report holds
    longRecord[1] = 0x00;
    longRecord[2] = 0x3A;
    ASSERT_TRUE(Send(longRecord));
    EXPECT_TRUE(Drain().empty());
    const auto records = kb.firmwareRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (Bytes{0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2}));
    EXPECT_EQ(records[1], (Bytes{0x00, 0x00, 0x00, 0x01, 0xFF}));
    EXPECT_EQ(records[2], Bytes(62, 0x77));
}

// The log interleaves writes and answers in the order they happened, and each answer follows the
// write that caused it.
TEST_F(VirtualKeyboardTest, LogsWritesAndAnswersInOrder) {
    ASSERT_TRUE(Send(Req({0x00, 0xF1})));
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));
    const auto log = kb.log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].direction, VirtualKeyboard::Direction::Written);
    EXPECT_EQ(log[0].bytes, Req({0x00, 0xF1}));
    EXPECT_EQ(log[1].direction, VirtualKeyboard::Direction::Written);
    EXPECT_EQ(log[2].direction, VirtualKeyboard::Direction::Answered);
    EXPECT_EQ(log[2].bytes, Req({0x00, 0xF9, 'V', '1', '.', '0', '7'}));
    EXPECT_EQ(kb.writtenReports(), (std::vector<Report>{Req({0x00, 0xF1}), Req({0x00, 0xF9})}));
    EXPECT_EQ(kb.answeredReports().size(), 1u);
    kb.clearLog();
    EXPECT_TRUE(kb.log().empty());
}

// Only the second write is refused, and it is not acted on. The third write then counts as the
// first chunk, so byte 0 is 0x66, and the refused report is missing from writtenReports().
TEST_F(VirtualKeyboardTest, RefusesTheKthWriteOnlyAndDoesNotActOnIt) {
    kb.refuseWrite(2);
    EXPECT_TRUE(Send(Req({0x00, 0xE1})));
    EXPECT_FALSE(Send(LightChunk(61, 0x55)));
    EXPECT_TRUE(Send(LightChunk(61, 0x66)));
    EXPECT_EQ(kb.lightArea()[0], 0x66);
    EXPECT_EQ(kb.writtenReports(), (std::vector<Report>{Req({0x00, 0xE1}), LightChunk(61, 0x66)}));
    EXPECT_TRUE(kb.refusals().empty()) << "a scripted refusal is no judgement of the bytes";

    kb.refuseWrite(1);
    // refuseWrite(0) cancels the refusal set by refuseWrite(1) just before, so the next write goes
    // through.
    kb.refuseWrite(0);  // cancelled
    EXPECT_TRUE(Send(Req({0x00, 0xE1})));
}

// A silent keyboard still acts on writes, as the light byte shows. Reads wait out their timeout;
// the 25 ms check leaves slack under 30 ms.
TEST_F(VirtualKeyboardTest, SilentKeyboardTakesRequestsAndReadsTimeOut) {
    kb.stopAnswering(true);
    ASSERT_TRUE(Send(Req({0x00, 0xE1})));
    ASSERT_TRUE(Send(LightChunk(61, 0x42)));
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));
    EXPECT_EQ(kb.lightArea()[0], 0x42);

    Report r{};
    std::size_t got = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(conn->read(r.data(), r.size(), &got, 30));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(25));
    EXPECT_TRUE(kb.answeredReports().empty());

    kb.stopAnswering(false);
    // The query sent while silent left nothing queued: only this query's answer comes back.
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(VirtualKeyboardTest, GarbageAnswersNeverCarryAnEndMarker) {
    kb.answerGarbage(true);
    ASSERT_TRUE(Send(Req({0x00, 0xF2})));
    ASSERT_TRUE(Send(Req({0x00, 0xE2})));
    ASSERT_TRUE(Send(Req({0x00, 0xE3})));
    const auto answers = Drain();
    // 198 slots + end, 4 light chunks + end, and 5 counter chunks + end make 199 + 5 + 6 answers,
    // none of which carries an end byte.
    ASSERT_EQ(answers.size(), 199u + 5 + 6);
    int changed = 0;
    for (const Report& a : answers) {
        EXPECT_EQ(a[0], 0);
        EXPECT_NE(a[1], 0xF6);
        EXPECT_NE(a[2], 0xF6);
        EXPECT_NE(a[2], 0xE6);
        changed += a[2] == 0xF0 && (a[3] < 1 || a[3] > 3 || a[4] < 1 || a[4] > 66);
    }
    EXPECT_GT(changed, 0);  // out-of-range layers and keys among them
}

// The listener may call back into the keyboard. A second unplug changes nothing and raises
// nothing, so there is one change.
TEST_F(VirtualKeyboardTest, UnplugStalesOpenConnectionsAndRaisesDeviceChanges) {
    int changes = 0;
    kb.setDeviceChangeListener([&] {
        ++changes;
        std::vector<hwi::HidInterfaceInfo> list;
        kb.enumerate(list);  // the listener may look at the keyboard
    });
    ASSERT_TRUE(Send(Req({0x00, 0xF9})));  // an answer left unread
    kb.unplug();
    kb.unplug();  // no change: already gone
    EXPECT_EQ(changes, 1);
    std::vector<hwi::HidInterfaceInfo> list;
    EXPECT_TRUE(kb.enumerate(list));
    EXPECT_TRUE(list.empty());
    // After unplug, the connection opened before fails on write and on read, and dropping the
    // unread answer is part of that. Opening again fails too.
    EXPECT_FALSE(Send(Req({0x00, 0xF9})));
    Report r{};
    std::size_t got = 0;
    EXPECT_FALSE(conn->read(r.data(), r.size(), &got, 0));
    EXPECT_FALSE(OpenProtocol()->openError().empty());

    kb.replug();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(kb.enumerate(list));
    EXPECT_EQ(list.size(), 3u);
    // Replugging does not revive a connection from before; only a new open works.
    EXPECT_FALSE(Send(Req({0x00, 0xF9})));  // a handle from before stays stale
    conn = OpenProtocol();
    EXPECT_TRUE(Send(Req({0x00, 0xF9})));
    EXPECT_EQ(Drain().size(), 1u);
}

// The worker repeats table reads of 199 answers each. Its loop ends only through a failed write or
// read, so join returns only if unplugging ends a transfer running on the worker's thread.
TEST_F(VirtualKeyboardTest, UnplugEndsATransferRunningOnAnotherThread) {
    std::atomic<bool> failed{false};
    std::atomic<int> rounds{0};
    std::thread worker([&] {
        Report r{};
        std::size_t got = 0;
        while (!failed) {
            const Report request = Req({0x00, 0xF2});
            if (!conn->write(request.data(), request.size())) break;
            for (int i = 0; i < 199; ++i)
                if (!conn->read(r.data(), r.size(), &got, 1000)) {
                    failed = true;
                    break;
                }
            ++rounds;
        }
        failed = true;
    });
    while (rounds < 2) std::this_thread::yield();
    kb.unplug();
    worker.join();
    EXPECT_TRUE(failed);
}

// The refusal applies to opens made while it is set. An empty reason lifts it, and `conn`, opened
// earlier, keeps working.
TEST_F(VirtualKeyboardTest, RefusedOpenGivesAnUnusableConnectionWithTheReason) {
    kb.refuseOpen("held by another program");
    auto held = OpenProtocol();
    EXPECT_EQ(held->openError(), "held by another program");
    const Report r = Req({0x00, 0xF9});
    EXPECT_FALSE(held->write(r.data(), r.size()));
    EXPECT_TRUE(Send(r));  // a connection opened before is not affected
    kb.refuseOpen("");
    EXPECT_TRUE(OpenProtocol()->openError().empty());
}

class VirtualKeyboardMemoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name combines the random seed and the test name, so tests do not share
        // files. The `state` subdirectory does not exist before the first save.
        dir = std::filesystem::temp_directory_path() /
              ("vk-memory-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = dir / "state" / "keyboard.mem";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a macro, a key and the light over the protocol, as a program would.
    static void Program(VirtualKeyboard& kb) {
        auto conn = kb.open(kb.protocolInterfacePath());
        const Report reports[] = {Req({0x00, 0xF1}), Req({0x00, 0xF0, 1, 1, 0x00, 1, 0x29}),
                                  MacroPacket(3, 9, 60, 0), MacroPacket(3, 9, 60, 53),
                                  TableEnd(), Req({0x00, 0xE1}), LightChunk(61, 9), LightChunk(61, 8),
                                  LightChunk(61, 7), LightChunk(15, 6), Filled(0xE6)};
        for (const Report& r : reports) ASSERT_TRUE(conn->write(r.data(), r.size()));
    }

    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(VirtualKeyboardMemoryFileTest, KeepsTheMemoryBetweenRuns) {
    VirtualKeyboard first(2);
    // With no file to load, keepMemoryIn returns false and the keyboard stays fresh, but it still
    // saves there later.
    EXPECT_FALSE(first.keepMemoryIn(file));
    EXPECT_TRUE(first.isFresh());
    hwi::VirtualKeyboard::CounterValues counters{};
    counters[3] = 12345;
    first.setCounters(counters);
    first.setVersion("V9.99");
    Program(first);
    EXPECT_FALSE(first.isFresh());
    ASSERT_TRUE(std::filesystem::exists(file));
    std::vector<std::filesystem::path> files;  // no temporary left beside it, only the lock
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Only the memory file and its lock remain in the directory, so saving leaves no temporary
    // file behind.
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{file, VirtualKeyboard::LockFileOf(file)}));

    VirtualKeyboard second(2);
    EXPECT_TRUE(second.isFresh());
    // Loading returns true and restores slots, light, counters and version, including values set
    // by method rather than over the protocol.
    EXPECT_TRUE(second.keepMemoryIn(file));
    EXPECT_FALSE(second.isFresh());
    for (int slot = 0; slot < hwi::kSlotCount; ++slot)
        EXPECT_EQ(second.definitionReports(slot), first.definitionReports(slot)) << slot;
    EXPECT_EQ(second.definitionReports(VirtualKeyboard::SlotOf(3, 9)).size(), 2u);
    EXPECT_EQ(second.lightArea(), first.lightArea());
    EXPECT_EQ(second.counters(), counters);
    EXPECT_EQ(second.version(), "V9.99");

    // Another model's memory is not taken for this one.
    VirtualKeyboard otherModel(3);
    EXPECT_FALSE(otherModel.keepMemoryIn(file));
    EXPECT_TRUE(otherModel.isFresh());
}

TEST_F(VirtualKeyboardMemoryFileTest, StartsFreshFromABadFile) {
    {
        VirtualKeyboard kb(1);
        kb.keepMemoryIn(file);
        Program(kb);
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 1000u);

    auto flipped = good;
    // One flipped bit in the middle must be enough to reject the file.
    flipped[good.size() / 2] ^= 0x01;
    auto hugeCount = good;  // the first slot's report count sits after the counters
    // The sum of the field sizes before the first slot's report count: 198 is the light area and
    // 264 the counter block.
    const std::size_t firstCount = 8 + 2 + 2 + 1 + 5 + 198 + 264;
    hugeCount[firstCount] = 0xFF;
    hugeCount[firstCount + 1] = 0xFF;
    auto longer = good;
    longer.push_back(0);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 3))},
                 {"one byte short", Bytes(good.begin(), good.end() - 1)},
                 {"one byte long", longer},
                 {"flipped bit", flipped},
                 {"huge report count", hugeCount},
                 {"text", Bytes{'h', 'e', 'l', 'l', 'o'}}};
    // Each bad file is refused and leaves a fresh keyboard with empty slots. Programming it then
    // writes a file that the next keyboard loads.
    for (const auto& c : cases) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        VirtualKeyboard kb(1);
        EXPECT_FALSE(kb.keepMemoryIn(file)) << c.name;
        EXPECT_TRUE(kb.isFresh()) << c.name;
        EXPECT_TRUE(kb.definitionReports(0).empty()) << c.name;
        // The next completed transfer replaces the bad file with a good one.
        Program(kb);
        VirtualKeyboard reloaded(1);
        EXPECT_TRUE(reloaded.keepMemoryIn(file)) << c.name;
    }
}

// Opening the protocol interface locks the memory file. Any second open is refused while the first
// connection lives, whether it comes from another keyboard keeping the same file or from the same
// one.
TEST_F(VirtualKeyboardMemoryFileTest, OneConnectionAtATimeHoldsTheKeyboard) {
    VirtualKeyboard mine(1), theirs(1);  // two programs keeping one keyboard's memory
    mine.keepMemoryIn(file);
    theirs.keepMemoryIn(file);
    auto held = mine.open(mine.protocolInterfacePath());
    ASSERT_TRUE(held->openError().empty());
    EXPECT_FALSE(held->occupied());

    for (VirtualKeyboard* other : {&theirs, &mine}) {  // another program, or this one again
        auto refused = other->open(other->protocolInterfacePath());
        EXPECT_TRUE(refused->occupied());
        // rfind(..., 0) == 0 checks that the error starts with this text and the process id.
        EXPECT_EQ(refused->openError().rfind("in use by process " + std::to_string(::getpid()), 0), 0u)
            << refused->openError();
        const Report query = Req({0x00, 0xF9});
        EXPECT_FALSE(refused->write(query.data(), query.size()));
    }
    // The other interfaces are no protocol and take no lock.
    EXPECT_TRUE(theirs.open("virtual-hid:vid_0483&pid_502a&mi_00")->openError().empty());

    // Dropping the holding connection releases the lock, so the other keyboard can open.
    held.reset();
    auto next = theirs.open(theirs.protocolInterfacePath());
    EXPECT_TRUE(next->openError().empty());
    EXPECT_FALSE(next->occupied());
}

TEST_F(VirtualKeyboardMemoryFileTest, KeepsEachFirmwareImageAsHexTextBesideTheMemory) {
    VirtualKeyboard kb(1);
    kb.keepMemoryIn(file);
    auto conn = kb.open(kb.protocolInterfacePath());
    const std::filesystem::path image = VirtualKeyboard::FirmwareFileOf(file);
    auto send = [&](std::initializer_list<unsigned> record) {
        Report r = Req({0x00, 0x3A});
        // Record bytes go from report index 3, right after 0x3A.
        std::copy(record.begin(), record.end(), r.begin() + 3);
        ASSERT_TRUE(conn->write(r.data(), r.size()));
    };
    auto text = [&] {
        std::ifstream in(image, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    send({0x02, 0x00, 0x00, 0x04, 0x08, 0x00, 0xF2});
    send({0x03, 0x12, 0x34, 0x00, 0xab, 0xcd, 0xef, 0x00});
    // The image file is written only once the record 00 00 00 01 FF arrives. Each line is a colon
    // and the record bytes in upper-case hex.
    EXPECT_FALSE(std::filesystem::exists(image));  // no end-of-file record yet
    send({0x00, 0x00, 0x00, 0x01, 0xFF});
    EXPECT_EQ(text(), ":020000040800F2\n:03123400ABCDEF00\n:00000001FF\n");

    // The next download replaces it with its own records only.
    send({0x01, 0x00, 0x10, 0x00, 0x5A, 0x95});
    send({0x00, 0x00, 0x00, 0x01, 0xFF});
    EXPECT_EQ(text(), ":010010005A95\n:00000001FF\n");
    // firmwareRecords() keeps the records of both downloads, while the file holds only the last
    // one.
    EXPECT_EQ(kb.firmwareRecords().size(), 5u);
}

// The bare option gives the first model of the table. An option with a bad value gives 0, and any
// other argument gives no value.
TEST(VirtualKeyboardOption, ParsesTheOptionAndItsModel) {
    // Every model of the table is taken; the first is the default; one past the last is not.
    for (const int model : hwi::ModelValues())
        EXPECT_EQ(hwi::ParseVirtualKeyboardOption("--virtual-keyboard=" + std::to_string(model)), model);
    const std::string pastTheTable = "--virtual-keyboard=" + std::to_string(hwi::ModelValues().back() + 1);
    const struct {
        std::string arg;
        std::optional<int> model;
    } cases[] = {{"--virtual-keyboard", hwi::kModels.front().value},
                 {"--virtual-keyboard=0", 0},  {pastTheTable, 0},
                 {"--virtual-keyboard=", 0},  {"--virtual-keyboard=1x", 0}, {"--virtual-keyboard=-1", 0},
                 {"--virtual-keyboards", std::nullopt}, {"--virtual", std::nullopt}, {"", std::nullopt},
                 {"write", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(hwi::ParseVirtualKeyboardOption(c.arg), c.model) << c.arg;
}

// Saves both variables so they can be put back after the test.
TEST(VirtualKeyboardOption, MemoryLivesUnderTheStateDirectory) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keepState = savedState ? savedState : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";

    setenv("HOME", "/home/someone", 1);
    setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(hwi::DefaultVirtualMemoryPath(2), "/var/state/39qv/virtual-keyboard-2.mem");
    // A relative XDG_STATE_HOME is ignored just like an unset one, and the path falls back to
    // HOME/.local/state.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    EXPECT_EQ(hwi::DefaultVirtualMemoryPath(1), "/home/someone/.local/state/39qv/virtual-keyboard-1.mem");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(hwi::DefaultVirtualMemoryPath(3), "/home/someone/.local/state/39qv/virtual-keyboard-3.mem");

    // XDG_STATE_HOME is unset at this point, so it stays unset when it was unset before.
    if (savedState) setenv("XDG_STATE_HOME", keepState.c_str(), 1);
    if (savedHome)
        setenv("HOME", keepHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(VirtualKeyboardOption, InstallMakesItTheBackend) {
    const auto previous = hwi::CurrentHidBackend();
    // With no memory path, the keyboard is installed as the current backend, and the previous
    // backend is restored afterwards.
    auto kb = hwi::InstallVirtualKeyboard(3, std::nullopt);
    EXPECT_EQ(hwi::CurrentHidBackend(), kb);
    EXPECT_EQ(kb->model(), 3);
    EXPECT_EQ(kb->productId(), 0x522a);
    hwi::SetHidBackend(previous);
}

}  // namespace
