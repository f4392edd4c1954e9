#pragma once
// The colour scale of the press heatmap: dark blue-violet for few presses through green to
// yellow for many, lightness rising evenly, so the order of two keys reads from their
// lightness alone (also in grey and for the common colour-vision deficiencies).
#include <cstdint>
#include <string>
#include <vector>

struct HeatColour {
    std::uint8_t red, green, blue;
    friend bool operator==(const HeatColour&, const HeatColour&) = default;
};

// The colour at position 0..1 along the scale; positions outside are clamped.
HeatColour HeatColourAt(double position);

// Where a count sits on the scale of counts 0..highest (0 when highest is 0).
double HeatPosition(std::uint32_t count, std::uint32_t highest);

// The counts labelled under the legend: 0, the highest, and round steps between that leave
// room for their labels; at most `maxLabels` in all, rising.
std::vector<std::uint32_t> HeatLegendCounts(std::uint32_t highest, int maxLabels = 6);

// A count short enough for a keycap: 999, 12.3k, 123k, 1.2M, 4.3G.
std::string ShortCount(std::uint32_t count);
