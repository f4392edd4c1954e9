// Hook messages to key codes: release bit, Shift side, keypad Enter, the delay clock.
#include <gtest/gtest.h>

#include <map>

#include "core/keyedit/HookDecoder.h"

using namespace qv::keysettings;

namespace {

// The sign bit of a 16-bit key state. The cases use it as "down" both in what the queries report
// and in the saved pair for the two Shift sides.
constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);

TEST(HookDecoder, CodesFromMessages) {
    struct Case {
        const char* name;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::map<int, std::int16_t> keys;  // key states seen by both queries
        // These are the saved Shift states going in, left side first and then right, as the
        // release cases show. Saved {kDown, 0} with both sides now up decodes as left, 512 + 160.
        std::array<std::int16_t, 2> saved;
        int code;
        // This is the saved pair after the call. In these cases a press leaves it as it was, and a
        // Shift release rewrites it to the sides' current states.
        std::array<std::int16_t, 2> savedAfter;
    };
    const Case cases[] = {
        {"A press", 'A', 0, {}, {0, 0}, 'A', {0, 0}},
        {"A release", 'A' | 0x80000000u, 0, {}, {0, 0}, 512 + 'A', {0, 0}},
        {"system key bit plays no part", 'A' | 0x40000000u, 0, {}, {0, 0}, 'A', {0, 0}},
        {"Enter", 13, 0, {}, {0, 0}, 13, {0, 0}},
        {"keypad Enter", 13, 1 << 24, {}, {0, 0}, 269, {0, 0}},
        {"keypad Enter release", 13 | 0x80000000u, 1 << 24, {}, {0, 0}, 512 + 269, {0, 0}},
        {"left Shift press", 16, 0, {{160, kDown}}, {0, 0}, 160, {0, 0}},
        {"right Shift press", 16, 0, {{161, kDown}}, {0, 0}, 161, {0, 0}},
        {"Shift press, no side down", 16, 0, {}, {0, 0}, 16, {0, 0}},
        {"left Shift release", 16 | 0x80000000u, 0, {{160, 0}, {161, 0}}, {kDown, 0}, 512 + 160, {0, 0}},
        {"right Shift release", 16 | 0x80000000u, 0, {{160, kDown}, {161, 0}}, {kDown, kDown}, 512 + 161, {kDown, 0}},
        {"Shift release, nothing changed", 16 | 0x80000000u, 0, {}, {0, 0}, 512 + 16, {0, 0}},
    };
    for (const Case& c : cases) {
        std::array<std::int16_t, 2> saved = c.saved;
        // One lookup serves as both queries. A key missing from the case's map reads as up (0).
        const KeyStateQuery query = [&](int vk) {
            const auto it = c.keys.find(vk);
            return it == c.keys.end() ? std::int16_t{0} : it->second;
        };
        // The time fields are nanoseconds, as the next test shows, and play no part in the code.
        const HookKey key = DecodeHookMessage({c.wParam, c.lParam, 5'000'000'000, 0}, saved, query, query);
        EXPECT_EQ(key.code, c.code) << c.name;
        // This holds because every press code here stays below 512, the release offset; keypad
        // Enter is only 269.
        EXPECT_EQ(key.released, c.code >= 512) << c.name;
        EXPECT_EQ(saved, c.savedAfter) << c.name;
    }
}

TEST(HookDecoder, ElapsedMillisecondsAreClampedAndTheFirstMessageWaitsLongest) {
    std::array<std::int16_t, 2> saved{};
    struct Case {
        std::int64_t now, last;
        int ms;
    };
    // Times are in nanoseconds. 30,000,000 ns apart gives 30 ms, 999,999 ns truncates to 0, and 99
    // s is capped at 65535. A last time of 0 also gives 65535, so the first message gets the
    // longest delay.
    for (const Case& c : {Case{1'030'000'000, 1'000'000'000, 30}, Case{1'000'999'999, 1'000'000'000, 0},
                          Case{100'000'000'000, 1'000'000'000, 65535}, Case{5'000'000'000, 0, 65535}}) {
        // The queries are empty because 'A' is not Shift and only the time is under test.
        EXPECT_EQ(DecodeHookMessage({'A', 0, c.now, c.last}, saved, {}, {}).elapsedMs, c.ms) << c.now;
    }
}

}  // namespace
