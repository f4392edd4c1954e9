#pragma once
// What a keyboard holds when it leaves the factory, for simulated keyboards on their first run
// (qvctl and the program with --virtual-keyboard): the model's default key map, a colour
// pattern and a plausible history of key presses.
#include <array>
#include <cstdint>

#include "core/model/ConfigDocument.h"

namespace hwi {
class VirtualKeyboard;
}

namespace jobs {

// A warm-to-cool sweep along the key numbers, from the accent orange to violet.
RgbColour FactoryColour(int keyIndex);

// Counters of keys 1..66 (element 0 is key 1) after a few weeks of typing prose: letters by
// their share of English text, the space bar and editing keys often, none at zero.
std::array<std::uint32_t, 66> FactoryPressCounts(int model);

// Writes the default key map of the model and the colour pattern, through the normal
// protocol, to the keyboard the current HID backend finds. False when a transfer failed.
bool WriteFactoryKeysAndColours(int model);

// Gives a new virtual keyboard its factory state (key map, colours, counters) through the
// normal protocol and saves its memory. False when a transfer failed.
bool SeedFactoryState(hwi::VirtualKeyboard& keyboard, int model);

}  // namespace jobs
