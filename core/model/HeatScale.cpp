#include "core/model/HeatScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Stops every tenth of the way along a perceptually uniform blue-green-yellow map.
constexpr std::array<std::uint32_t, 11> kStops = {
    0x440154, 0x482475, 0x414487, 0x355F8D, 0x2A788E, 0x21918C,
    0x22A884, 0x44BF70, 0x7AD151, 0xBDDF26, 0xFDE725,
};

std::uint8_t Channel(std::uint32_t rgb, int shift) { return static_cast<std::uint8_t>((rgb >> shift) & 0xFF); }

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

HeatColour HeatColourAt(double position) {
    if (!(position > 0.0)) position = 0.0;  // NaN too
    if (position > 1.0) position = 1.0;
    const double scaled = position * static_cast<double>(kStops.size() - 1);
    const auto low = std::min(static_cast<std::size_t>(scaled), kStops.size() - 2);
    const double t = scaled - static_cast<double>(low);
    const std::uint32_t a = kStops[low], b = kStops[low + 1];
    return {Mix(Channel(a, 16), Channel(b, 16), t), Mix(Channel(a, 8), Channel(b, 8), t), Mix(Channel(a, 0), Channel(b, 0), t)};
}

double HeatPosition(std::uint32_t count, std::uint32_t highest) {
    if (highest == 0) return 0.0;
    return std::min(1.0, static_cast<double>(count) / static_cast<double>(highest));
}

std::vector<std::uint32_t> HeatLegendCounts(std::uint32_t highest, int maxLabels) {
    if (highest == 0 || maxLabels < 2) return {0};
    // The smallest step of 1, 2 or 5 times a power of ten that needs no more labels than
    // allowed, the highest count included.
    const auto fits = [&](std::uint64_t step) { return highest / step + 2 <= static_cast<std::uint64_t>(maxLabels); };
    std::uint64_t step = 1;
    for (std::uint64_t power = 1; !fits(step); power *= 10)
        for (std::uint64_t factor : {1u, 2u, 5u, 10u})
            if (fits(step = power * factor)) break;
    std::vector<std::uint32_t> counts;
    for (std::uint64_t count = 0; count < highest; count += step) {
        // A step too close to the highest count would crowd its label.
        if (count > 0 && static_cast<double>(highest - count) < 0.4 * static_cast<double>(step)) break;
        counts.push_back(static_cast<std::uint32_t>(count));
    }
    counts.push_back(highest);
    return counts;
}

std::string ShortCount(std::uint32_t count) {
    if (count < 10000) return std::to_string(count);
    struct Unit {
        double size;
        const char* suffix;
    };
    static constexpr Unit kUnits[] = {{1e3, "k"}, {1e6, "M"}, {1e9, "G"}};
    const Unit* unit = &kUnits[0];
    for (const Unit& u : kUnits)
        if (static_cast<double>(count) >= u.size) unit = &u;
    const double value = static_cast<double>(count) / unit->size;
    char text[16];
    // One decimal below 100 of the unit (12.3k), none above (123k); rounding down keeps the
    // shown number from claiming more presses than there were.
    if (value < 100.0)
        std::snprintf(text, sizeof text, "%.1f%s", std::floor(value * 10.0) / 10.0, unit->suffix);
    else
        std::snprintf(text, sizeof text, "%.0f%s", std::floor(value), unit->suffix);
    return text;
}
