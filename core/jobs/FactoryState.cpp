/*
 * Builds a simulated keyboard's factory state. FactoryColour spreads a hue sweep over the keys,
 * and FactoryPressCounts derives counters from the names of each key's default NoneFN assignment.
 * WriteFactoryKeysAndColours sends a fresh default document with those colours through the normal
 * conversion calls. SeedFactoryState sets the counters on the virtual keyboard first, then writes,
 * then saves its memory.
 */
#include "core/jobs/FactoryState.h"

#include "hwi/virtual/VirtualKeyboard.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/jobs/Conversion.h"

namespace jobs {

namespace {

// Presses per 10000 letters of English text, A to Z.
constexpr int kLetterShare[26] = {817, 149, 278, 425, 1270, 223, 202, 609, 697, 15, 77, 403, 241,
                                  675, 751, 193, 10,  599, 633, 906, 276, 98,  236, 15, 197, 7};

std::uint32_t PlausibleCount(const std::wstring& name, int key) {
    // Fixed arithmetic on the key index gives a jitter of 0..96, so seeding again always yields
    // the same counts.
    const std::uint32_t jitter = ((static_cast<std::uint32_t>(key) * 2654435761u) >> 24) % 97;
    if (name.size() == 1 && name[0] >= L'A' && name[0] <= L'Z')
        return static_cast<std::uint32_t>(kLetterShare[name[0] - L'A']) * 12 + jitter;
    if (name == L"SPACEBAR") return 21000 + jitter;
    if (name == L"BACKSPACE") return 5400 + jitter;
    if (name == L"ENTER") return 3100 + jitter;
    if (name == L"LSHIFT" || name == L"RSHIFT") return 2600 + jitter;
    if (name == L"," || name == L"." || name == L"TAB" || name == L"LCTRL") return 1200 + jitter;
    if (name.size() == 1) return 350 + jitter * 3;  // digits and punctuation
    return 12 + jitter;
}

}  // namespace

RgbColour FactoryColour(int keyIndex) {
    // Key 1 sits at 24 degrees and key 66 at 260. Key 1: h = 0.4, x = 0.4, giving (255, 102, 0).
    // Key 66: h is about 4.33 and falls to the default case with x about 0.33, giving (85, 0,
    // 255).
    const double hue = 24.0 + (keyIndex - 1) * (260.0 - 24.0) / 65.0;  // degrees
    const double h = hue / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    default: r = x; b = 1; break;
    }
    auto level = [](double v) { return static_cast<int>(std::lround(v * 255.0)); };
    return {level(r), level(g), level(b)};
}

std::array<std::uint32_t, 66> FactoryPressCounts(int model) {
    const auto doc = NewDefaultDocument(model);
    // Key k is stored at index k - 1.
    std::array<std::uint32_t, 66> counts{};
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const std::wstring name = KeyNameOfHw(*doc, doc->AssignedHw[SlotOf(key, NoneFN)]);
        counts[static_cast<std::size_t>(key - 1)] = PlausibleCount(name, key);
    }
    return counts;
}

bool WriteFactoryKeysAndColours(int model) {
    auto doc = NewDefaultDocument(model);
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) doc->LightColours[key] = FactoryColour(key);
    // Without a device nothing is written and the result is false.
    if (!doc->Device.__createDev()) return false;
    // No window is given, so no progress is posted. The && means a failed key write skips the
    // colour write.
    return conversion::WriteKeyTable(*doc, 0) && conversion::WriteLightColours(*doc);
}

bool SeedFactoryState(hwi::VirtualKeyboard& keyboard, int model) {
    keyboard.setCounters(FactoryPressCounts(model));
    const bool ok = WriteFactoryKeysAndColours(model);
    // Memory is saved even after a failed write, so the counters already set on the keyboard are
    // kept.
    keyboard.saveMemory();  // the counters too, whatever the writes did
    return ok;
}

}  // namespace jobs
