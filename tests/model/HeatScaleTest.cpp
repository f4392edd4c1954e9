// The heatmap's colour scale: its ends, lightness that rises all the way (so counts read in
// order even in grey), clamping, the legend's counts and the short counts on keycaps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/model/HeatScale.h"

namespace {

// CIE L* of an sRGB colour, 0 (black) .. 100 (white).
double Lightness(HeatColour c) {
    // Undoes the sRGB transfer curve per channel and weights the linear channels into relative
    // luminance Y. It then maps Y to L* with the cube root above 216/24389 and a linear piece
    // below it, so white gives Y 1 and L* 116 − 16 = 100.
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

TEST(HeatScale, EndsAreDarkVioletAndBrightYellowAndOutsideIsClamped) {
    EXPECT_EQ(HeatColourAt(0.0), (HeatColour{0x44, 0x01, 0x54}));
    EXPECT_EQ(HeatColourAt(1.0), (HeatColour{0xFD, 0xE7, 0x25}));
    // Values below 0 and NaN both give the start colour, and values above 1 give the end colour.
    EXPECT_EQ(HeatColourAt(-3.0), HeatColourAt(0.0));
    EXPECT_EQ(HeatColourAt(std::numeric_limits<double>::quiet_NaN()), HeatColourAt(0.0));
    EXPECT_EQ(HeatColourAt(7.0), HeatColourAt(1.0));
    EXPECT_LT(Lightness(HeatColourAt(0.0)), 20.0);
    EXPECT_GT(Lightness(HeatColourAt(1.0)), 85.0);
}

TEST(HeatScale, LightnessRisesEvenlyAlongTheWholeScale) {
    // The scale is walked in 500 steps of 0.002. Each step may dip by at most 0.3 L* and may rise
    // by at most three times the average step plus 0.5.
    constexpr int kSteps = 500;
    const double span = Lightness(HeatColourAt(1.0)) - Lightness(HeatColourAt(0.0));
    double previous = Lightness(HeatColourAt(0.0));
    for (int i = 1; i <= kSteps; ++i) {
        const double at = static_cast<double>(i) / kSteps;
        const double now = Lightness(HeatColourAt(at));
        EXPECT_GE(now, previous - 0.3) << "at " << at;  // rounding to 8 bits may wobble a little
        // Even: no stretch where lightness jumps or stalls by much more than its average rate.
        EXPECT_LT(now - previous, 3.0 * span / kSteps + 0.5) << "at " << at;
        previous = now;
    }
    // The middle tenth must carry at least 5% of the total rise, so the scale has no flat middle.
    EXPECT_GT(Lightness(HeatColourAt(0.55)) - Lightness(HeatColourAt(0.45)), 0.05 * span);
}

// HeatPosition gives count over highest, held within 0 to 1, and 0 when highest is 0. For example,
// 5 of 10 is 0.5 and 20 of 10 is 1, and equal counts give exactly 1 even at the largest 32-bit
// value.
TEST(HeatScale, PositionOfACount) {
    EXPECT_EQ(HeatPosition(0, 0), 0.0);
    EXPECT_EQ(HeatPosition(5, 0), 0.0);
    EXPECT_EQ(HeatPosition(0, 10), 0.0);
    EXPECT_EQ(HeatPosition(5, 10), 0.5);
    EXPECT_EQ(HeatPosition(10, 10), 1.0);
    EXPECT_EQ(HeatPosition(0xFFFFFFFFu, 0xFFFFFFFFu), 1.0);
    EXPECT_EQ(HeatPosition(20, 10), 1.0);
}

// Counts start at 0, go up in round steps and end at the highest itself; a round step too close
// below the highest is dropped, so 101 gives 0, 50, 101. The sweep then checks, for many highests,
// that there are at most six counts and that they strictly increase.
TEST(HeatScale, LegendCountsRunFromZeroToTheHighestInRoundSteps) {
    struct Case {
        std::uint32_t highest;
        std::vector<std::uint32_t> counts;
    };
    const std::vector<Case> cases{
        {0, {0}},
        {1, {0, 1}},
        {3, {0, 1, 2, 3}},
        {100, {0, 50, 100}},
        {101, {0, 50, 101}},  // 100 would crowd 101
        {120, {0, 50, 100, 120}},
        {1234, {0, 500, 1000, 1234}},
        {1234567, {0, 500000, 1000000, 1234567}},
        {0xFFFFFFFFu, {0, 1000000000, 2000000000, 3000000000u, 0xFFFFFFFFu}},  // 4000000000 would crowd it
    };
    for (const Case& c : cases) EXPECT_EQ(HeatLegendCounts(c.highest), c.counts) << c.highest;
    for (std::uint32_t highest = 1; highest < 5000; highest += 7) {
        const auto counts = HeatLegendCounts(highest);
        ASSERT_LE(counts.size(), 6u) << highest;
        EXPECT_EQ(counts.front(), 0u);
        EXPECT_EQ(counts.back(), highest);
        for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LT(counts[i - 1], counts[i]) << highest;
    }
}

// Short forms cut off digits instead of rounding, so 12399 reads 12.3k, 99999 reads 99.9k and
// 999999 reads 999k. Counts below 10000 are shown whole.
TEST(HeatScale, ShortCountsNeverClaimMoreThanThereWere) {
    const std::vector<std::pair<std::uint32_t, const char*>> cases{
        {0, "0"},        {9999, "9999"},     {10000, "10.0k"},    {12399, "12.3k"},
        {99999, "99.9k"}, {123456, "123k"}, {999999, "999k"},   {1250000, "1.2M"},
        {0xFFFFFFFFu, "4.2G"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(ShortCount(count), text) << count;
}

}  // namespace
