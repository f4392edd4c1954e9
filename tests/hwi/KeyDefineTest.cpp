// Key definitions and the int arrays the program exchanges with the image: exact report
// bytes, round trips over all five types, and what the wire format cannot carry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KeyConfigArray.h"
#include "KeyDefine.h"

namespace hwi {
namespace {

using Bytes = std::vector<unsigned char>;

// Calls encode twice: first with a null buffer, which returns false and only reports the total
// byte count, then with a buffer of that size. A count of 0 (no steps) or -1 (refused) gives an
// empty vector without the second call; `filled` receives the second call's result.
Bytes encodeAll(const CKeyDefine& d, bool* filled = nullptr) {
    int size = 0;
    EXPECT_FALSE(d.encode(nullptr, 64, &size, nullptr));
    if (size <= 0) return {};
    Bytes out(static_cast<std::size_t>(size), 0);
    const bool ok = d.encode(out.data(), 64, &size, nullptr);
    if (filled) *filled = ok;
    return out;
}

// A 64-byte payload whose leading bytes are given and the rest zero, the form one report takes.
Bytes payload(std::initializer_list<unsigned char> start) {
    Bytes b(64, 0);
    std::copy(start.begin(), start.end(), b.begin());
    return b;
}

// Builds a macro for key 9 on layer 2 (constructor order key, layer, type). With no delays given
// it adds one 0 per code, so codes and delays stay the same length.
std::unique_ptr<CMacroKeyDefine> macro(int type, int format, std::vector<int> codes, std::vector<int> delays = {},
                                       int cycles = 1, int interval = 30) {
    auto m = std::make_unique<CMacroKeyDefine>(9, 2, type);
    m->stepFormat = format;
    m->cycles = cycles;
    m->interval = interval;
    if (delays.empty()) delays.assign(codes.size(), 0);
    m->codes = std::move(codes);
    m->delays = std::move(delays);
    return m;
}

// n consecutive codes from `first`, kept to one byte; sequence(3) is 4, 5, 6.
std::vector<int> sequence(int n, int first = 4) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back((first + i) & 0xFF);
    return v;
}

TEST(KeyDefineEncode, ExactBytesOfShortDefinitions) {
    CNormalKeyDefine normal(17, 1);
    normal.codes = {0x04, 0x05};
    // Type 0 layout: 00 F0, layer, key, type 0, count, codes; layer 1 and key 17 give 0x01 0x11.
    EXPECT_EQ(encodeAll(normal), payload({0x00, 0xF0, 0x01, 0x11, 0x00, 0x02, 0x04, 0x05}));

    CNormalKeyDefine wide(1, 3);
    wide.codes = {0x1FF};  // only the low byte travels
    EXPECT_EQ(encodeAll(wide), payload({0x00, 0xF0, 0x03, 0x01, 0x00, 0x01, 0xFF}));

    CContinousKeyDefine cont(5, 2);
    cont.interval = 30;
    cont.codes = {0x04, 0x05, 0x06};
    bool filled = false;
    // Type 1 adds the interval as two big-endian bytes after the type (30 is 0x00 0x1E), then the
    // count.
    EXPECT_EQ(encodeAll(cont, &filled), payload({0x00, 0xF0, 0x02, 0x05, 0x01, 0x00, 0x1E, 0x03, 0x04, 0x05, 0x06}));
    EXPECT_TRUE(filled);

    // An empty sequence is a bare header and the filling call says false.
    CContinousKeyDefine empty(5, 2);
    empty.interval = 300;
    EXPECT_EQ(encodeAll(empty, &filled), payload({0x00, 0xF0, 0x02, 0x05, 0x01}));
    EXPECT_FALSE(filled);

    // The last argument receives how many bytes precede the codes: 6 for type 0, 8 for type 1,
    // matching the two layouts above.
    int size = 0, header = 0;
    normal.encode(nullptr, 64, &size, &header);
    EXPECT_EQ(header, 6);
    cont.encode(nullptr, 64, &size, &header);
    EXPECT_EQ(header, 8);
}

TEST(KeyDefineEncode, MacroSplitsBodyIn53ByteChunks) {
    // 60 steps at 53 per report need two reports. Each repeats the 11-byte header: 00 F0, layer 2,
    // key 9, type 2, cycles 3, format 0, interval 0x1234 and body length 0x003C (60), both
    // big-endian; 11 + 53 fills 64.
    auto m = macro(2, 0, sequence(60), {}, 3, 0x1234);
    const Bytes out = encodeAll(*m);
    ASSERT_EQ(out.size(), 128u);
    for (int r = 0; r < 2; ++r) {
        const unsigned char* rep = out.data() + 64 * r;
        EXPECT_EQ(Bytes(rep, rep + 11), Bytes({0x00, 0xF0, 0x02, 0x09, 0x02, 0x03, 0x00, 0x12, 0x34, 0x00, 0x3C}))
            << "report " << r;
    }
    const auto first = sequence(53);
    EXPECT_EQ(Bytes(out.begin() + 11, out.begin() + 64), Bytes(first.begin(), first.end()));
    // The second report holds the remaining 7 steps, which start at value 4 + 53; 64 − 11 − 7
    // leaves 46 zero bytes.
    const auto rest = sequence(7, 4 + 53);
    EXPECT_EQ(Bytes(out.begin() + 64 + 11, out.begin() + 64 + 18), Bytes(rest.begin(), rest.end()));
    EXPECT_EQ(Bytes(out.begin() + 64 + 18, out.end()), Bytes(46, 0));
}

TEST(KeyDefineEncode, MacroStepFormatsAndPlayModes) {
    auto paired = macro(2, 1, {0x04, 0x05}, {100, 20});
    // Format 1 spends four bytes a step: the code, 0xC8, then the delay big-endian (100 is 0x00
    // 0x64). Two steps therefore make a body length of 8.
    EXPECT_EQ(encodeAll(*paired), payload({0x00, 0xF0, 0x02, 0x09, 0x02, 0x01, 0x01, 0x00, 0x1E, 0x00, 0x08, 0x04,
                                           0xC8, 0x00, 0x64, 0x05, 0xC8, 0x00, 0x14}));
    for (int type : {3, 4}) {
        auto m = macro(type, 0, {0x04});
        const Bytes out = encodeAll(*m);
        ASSERT_EQ(out.size(), 64u);
        // Types 3 and 4 change only payload byte 4.
        EXPECT_EQ(out[4], type);
    }
    // No steps: no report at all.
    int size = -5;
    // Size becomes 0, not -1: an empty macro is not refused, it simply sends no report.
    EXPECT_FALSE(macro(2, 0, {})->encode(nullptr, 64, &size, nullptr));
    EXPECT_EQ(size, 0);
}

struct Refusal {
    std::string name;
    std::function<std::unique_ptr<CKeyDefine>()> make;
};

TEST(KeyDefineEncode, RefusesWhatTheWireCannotCarry) {
    const std::vector<Refusal> cases = {
        {"59 codes in type 0", [] { auto d = std::make_unique<CNormalKeyDefine>(1, 1); d->codes = sequence(59); return d; }},
        {"57 codes in type 1", [] { auto d = std::make_unique<CContinousKeyDefine>(1, 1); d->codes = sequence(57); return d; }},
        {"256 cycles", [] { return macro(2, 0, {4}, {}, 256); }},
        {"negative cycles", [] { return macro(2, 0, {4}, {}, -1); }},
        {"65536-byte body, format 0", [] { return macro(2, 0, std::vector<int>(65536, 4)); }},
        {"65536-byte body, format 1", [] { return macro(2, 1, std::vector<int>(16384, 4)); }},
    };
    // A refused definition fails encodable and encode alike, sets size to -1 and leaves the buffer
    // untouched. The limits: 6 + 58 and 8 + 56 fill one 64-byte report, cycles must fit 0..255,
    // and the body length must fit 16 bits. So 65536 one-byte steps, or 16384 four-byte steps
    // (65536 bytes), are too many.
    for (const auto& c : cases) {
        auto d = c.make();
        int size = 0;
        EXPECT_FALSE(d->encodable()) << c.name;
        EXPECT_FALSE(d->encode(nullptr, 64, &size, nullptr)) << c.name;
        EXPECT_EQ(size, -1) << c.name;
        Bytes buffer(64, 0xAA);
        EXPECT_FALSE(d->encode(buffer.data(), 64, &size, nullptr)) << c.name;
        EXPECT_EQ(buffer, Bytes(64, 0xAA)) << c.name << ": nothing written";
    }
    // The largest bodies that fit still encode.
    EXPECT_TRUE(macro(2, 0, std::vector<int>(65535, 4))->encodable());
    EXPECT_TRUE(macro(2, 1, std::vector<int>(16383, 4))->encodable());
    auto d58 = std::make_unique<CNormalKeyDefine>(1, 1);
    d58->codes = sequence(58);
    EXPECT_EQ(encodeAll(*d58).size(), 64u);
}

// ---- round trips ----

std::unique_ptr<CKeyDefine> blank(const CKeyDefine& like) {
    // Makes an empty definition of the same class, key and layer to decode into; every type above
    // 1 is a macro keeping its type.
    switch (like.type()) {
    case 0: return std::make_unique<CNormalKeyDefine>(like.key(), like.layer());
    case 1: return std::make_unique<CContinousKeyDefine>(like.key(), like.layer());
    default: return std::make_unique<CMacroKeyDefine>(like.key(), like.layer(), like.type());
    }
}

struct RoundTrip {
    std::string name;
    std::function<std::unique_ptr<CKeyDefine>()> make;
    int reports;
};

TEST(KeyDefineRoundTrip, EveryTypeComesBackAsWritten) {
    const std::vector<RoundTrip> cases = {
        {"type 0 empty", [] { return std::make_unique<CNormalKeyDefine>(66, 3); }, 1},
        {"type 0 58 codes", [] { auto d = std::make_unique<CNormalKeyDefine>(1, 1); d->codes = sequence(58); return d; }, 1},
        {"type 1", [] { auto d = std::make_unique<CContinousKeyDefine>(2, 1); d->interval = 60000; d->codes = {4, 5}; return d; }, 1},
        {"type 1 56 codes", [] { auto d = std::make_unique<CContinousKeyDefine>(2, 1); d->interval = 1; d->codes = sequence(56); return d; }, 1},
        {"type 2 format 0, 53 steps", [] { return macro(2, 0, sequence(53), {}, 255, 50); }, 1},
        {"type 2 format 0, 54 steps", [] { return macro(2, 0, sequence(54)); }, 2},
        {"type 3 format 0, 107 steps", [] { return macro(3, 0, sequence(107), {}, 0); }, 3},
        {"type 4 format 1, 13 steps", [] {
             // The last delay is zeroed because it is never read back, so the decoded definition
             // can only match with 0 there.
             auto d = macro(4, 1, sequence(13), std::vector<int>(13, 0x1234)); d->delays.back() = 0; return d; }, 1},
        {"type 2 format 1, 14 steps", [] {
             auto d = macro(2, 1, sequence(14), sequence(14, 1000)); d->delays.back() = 0; return d; }, 2},
        {"type 2 format 1, 300 steps", [] {
             auto d = macro(2, 1, sequence(300), sequence(300, 200)); d->delays.back() = 0; return d; }, 23},
    };
    // Each case encodes, decodes into a blank, re-encodes to the same bytes and compares the int
    // arrays over the original's length. Report counts follow 53 body bytes a report: 107 one-byte
    // steps take 3, 14 four-byte steps (56 bytes) take 2, and 300 of them (1200 bytes) take 23,
    // since 22 × 53 = 1166.
    for (const auto& c : cases) {
        const auto original = c.make();
        const Bytes bytes = encodeAll(*original);
        ASSERT_EQ(bytes.size(), 64u * static_cast<std::size_t>(c.reports)) << c.name;
        auto back = blank(*original);
        ASSERT_TRUE(back->decode(bytes.data(), 64, static_cast<int>(bytes.size()))) << c.name;
        EXPECT_EQ(encodeAll(*back), bytes) << c.name;
        // 4096 ints cover the longest array here: 300 paired steps give 6 + 2 × 300 − 1 = 605.
        int a[4096] = {}, b[4096] = {};
        ASSERT_TRUE(DefineToArray(original.get(), a, 4096)) << c.name;
        ASSERT_TRUE(DefineToArray(back.get(), b, 4096)) << c.name;
        EXPECT_TRUE(std::equal(a, a + ArrayLength(original.get()), b)) << c.name;
    }
}

TEST(KeyDefineDecode, PairedStepsReadBack) {
    // The last step's delay never comes back.
    auto m = macro(2, 1, {0x04, 0x05}, {100, 20});
    const Bytes bytes = encodeAll(*m);
    CMacroKeyDefine back(9, 2, 2);
    ASSERT_TRUE(back.decode(bytes.data(), 64, 64));
    EXPECT_EQ(back.codes, (std::vector<int>{0x04, 0x05}));
    EXPECT_EQ(back.delays, (std::vector<int>{100, 0}));

    // A body of 4n - 2 bytes (last delay left out) reads as the same steps.
    Bytes shortBody = payload({0, 0xF0, 1, 1, 2, 1, 1, 0, 0, 0, 6, 0x04, 0xC8, 0x00, 0x64, 0x05, 0xC8});
    // The header says layer 1, key 1, type 2, cycles 1, format 1, interval 0 and a length of 6 = 4
    // × 2 − 2. The second step therefore has its code and 0xC8 but no delay bytes.
    ASSERT_TRUE(back.decode(shortBody.data(), 64, 64));
    EXPECT_EQ(back.codes, (std::vector<int>{0x04, 0x05}));
    EXPECT_EQ(back.delays, (std::vector<int>{100, 0}));

    // L = 0 still names one step, body byte 0; an unknown step format reads as format 1.
    Bytes zero = payload({0, 0xF0, 1, 1, 2, 1, 7, 0, 0, 0, 0, 0x2A});
    ASSERT_TRUE(back.decode(zero.data(), 64, 64));
    EXPECT_EQ(back.stepFormat, 7);
    EXPECT_EQ(back.codes, (std::vector<int>{0x2A}));
}

TEST(KeyDefineDecode, RefusesCountsBeyondTheReports) {
    const Bytes normal59 = payload({0, 0xF0, 1, 1, 0, 59});
    const Bytes cont57 = payload({0, 0xF0, 1, 1, 1, 0, 30, 57});
    const Bytes macro54in1 = payload({0, 0xF0, 1, 1, 2, 1, 0, 0, 0, 0, 54});
    const Bytes macroHuge = payload({0, 0xF0, 1, 1, 2, 1, 1, 0, 0, 0xFF, 0xFF});
    CNormalKeyDefine n(1, 1);
    CContinousKeyDefine c(1, 1);
    CMacroKeyDefine m(1, 1, 2);
    // Type 0 allows 58 codes and type 1 allows 56. A format 0 length of 54 needs a second report
    // that the 64 bytes do not hold, and 0xFFFF in format 1 needs far more.
    EXPECT_FALSE(n.decode(normal59.data(), 64, 64));
    EXPECT_FALSE(c.decode(cont57.data(), 64, 64));
    EXPECT_FALSE(m.decode(macro54in1.data(), 64, 64));
    EXPECT_FALSE(m.decode(macroHuge.data(), 64, 64));
    // Fewer bytes than one report are no definition.
    EXPECT_FALSE(n.decode(normal59.data(), 64, 10));
    EXPECT_FALSE(m.decode(macroHuge.data(), 64, 0));
    // 58 and 56 are the limits.
    const Bytes normal58 = payload({0, 0xF0, 1, 1, 0, 58});
    EXPECT_TRUE(n.decode(normal58.data(), 64, 64));
    EXPECT_EQ(n.count(), 58);
}

// ---- the program's int arrays ----

struct ArrayCase {
    std::string name;
    std::vector<int> values;
    int type;
    std::vector<int> readBack;  // empty: same as values
};

// The arrays follow one layout per kind: {0, count, codes}, {1, interval, count, codes}, and for a
// macro {2, mode, cycles, format, interval, steps, body}, where modes 0, 1 and 2 give types 2, 3
// and 4. A format 1 body is code, delay pairs with the last delay optional and never read back. An
// unknown format reads back as format 1, with zeros filling the 2 × 2 − 1 body ints.
TEST(KeyConfigArray, DefinitionsFromArraysReadBack) {
    const std::vector<ArrayCase> cases = {
        {"single code", {0, 1, 0x29}, 0, {}},
        {"combo", {0, 3, 0xE0, 0xE1, 0x04}, 0, {}},
        {"empty normal", {0, 0}, 0, {}},
        {"emulation", {1, 30, 3, 4, 5, 6}, 1, {}},
        {"macro format 0", {2, 0, 5, 0, 50, 3, 4, 5, 6}, 2, {}},
        {"macro press mode", {2, 1, 0, 0, 50, 1, 4}, 3, {}},
        {"macro format 1, last delay given", {2, 2, 0, 1, 0, 2, 4, 100, 5, 20}, 4, {2, 2, 0, 1, 0, 2, 4, 100, 5}},
        {"macro format 1, last delay left out", {2, 0, 1, 1, 0, 2, 4, 100, 5}, 2, {}},
        {"macro without steps", {2, 0, 1, 0, 30, 0}, 2, {}},
        {"macro with an unknown step format", {2, 0, 1, 5, 30, 2}, 2, {2, 0, 1, 5, 30, 2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto d = DefineFromArray(2, 5, c.values.data(), static_cast<int>(c.values.size()));
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->type(), c.type) << c.name;
        EXPECT_EQ(d->layer(), 2);
        EXPECT_EQ(d->key(), 5);
        const auto& expected = c.readBack.empty() ? c.values : c.readBack;
        // Prefilled with -7 so any int the call does not write shows up as a mismatch.
        std::vector<int> out(expected.size(), -7);
        ASSERT_TRUE(DefineToArray(d.get(), out.data(), static_cast<int>(out.size()))) << c.name;
        EXPECT_EQ(out, expected) << c.name;
    }
    // A null definition writes the empty slot, {0, 0}.
    int empty[2] = {9, 9};
    ASSERT_TRUE(DefineToArray(nullptr, empty, 2));
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[1], 0);
}

TEST(KeyConfigArray, RefusesArraysItCannotUse) {
    // Over 65535: 16384 format 1 steps take 16384 × 4 = 65536 body bytes, while format 0 takes one
    // byte a step.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"kind 7", {7, 1, 4}},
        {"negative kind", {-1, 1, 4}},
        {"count claims more codes than given", {0, 3, 4, 5}},
        {"negative count", {0, -1}},
        {"59 codes", [] { std::vector<int> v{0, 59}; v.resize(61, 4); return v; }()},
        {"57 emulation codes", [] { std::vector<int> v{1, 30, 57}; v.resize(60, 4); return v; }()},
        {"emulation short", {1, 30}},
        {"macro header short", {2, 0, 1, 0, 30}},
        {"play mode 3", {2, 3, 1, 0, 30, 1, 4}},
        {"256 cycles", {2, 0, 256, 0, 30, 1, 4}},
        {"format 0 steps missing", {2, 0, 1, 0, 30, 3, 4, 5}},
        {"format 1 steps missing", {2, 0, 1, 1, 30, 3, 4, 10, 5, 10}},
        {"format 1 body over 65535", {2, 0, 1, 1, 30, 16384}},
        {"format 0 body over 65535", {2, 0, 1, 0, 30, 65536}},
        {"empty", {}},
    };
    for (const auto& [name, values] : cases) {
        // The array is exactly `count` ints long, so any read past it shows under ASan.
        auto copy = std::make_unique<int[]>(values.size() + 1);
        std::copy(values.begin(), values.end(), copy.get());
        EXPECT_FALSE(DefineFromArray(1, 1, copy.get(), static_cast<int>(values.size()))) << name;
    }
    // A null array is refused even with a nonzero count.
    EXPECT_FALSE(DefineFromArray(1, 1, nullptr, 3));
}

TEST(KeyConfigArray, NeverWritesPastCapacity) {
    auto d = DefineFromArray(1, 1, std::vector<int>{2, 0, 1, 1, 0, 3, 4, 10, 5, 10, 6}.data(), 11);
    ASSERT_TRUE(d);
    // Three paired steps with the last delay left out: 6 + 2 × 3 − 1 = 11 ints.
    ASSERT_EQ(ArrayLength(d.get()), 11);
    std::vector<int> small(10, -1);
    // One int short fails and writes nothing; the empty slot's two ints do not fit a capacity of 1
    // either.
    EXPECT_FALSE(DefineToArray(d.get(), small.data(), 10));
    EXPECT_EQ(small, std::vector<int>(10, -1));
    std::vector<int> exact(11, -1);
    EXPECT_TRUE(DefineToArray(d.get(), exact.data(), 11));
    int tiny[1] = {-1};
    EXPECT_FALSE(DefineToArray(nullptr, tiny, 1));
    EXPECT_EQ(tiny[0], -1);
}

}  // namespace
}  // namespace hwi
