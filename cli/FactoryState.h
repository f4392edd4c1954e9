#pragma once
// What a new virtual keyboard holds on its first run, as a keyboard comes out of the box:
// the model's default key map, a colour pattern and a history of key presses.
namespace hwi {
class VirtualKeyboard;
}

namespace qvctl {

// Writes the defaults through the normal protocol and saves the keyboard's memory.
bool SeedFactoryState(hwi::VirtualKeyboard& keyboard, int model);

}  // namespace qvctl
