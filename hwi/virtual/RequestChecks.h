#pragma once
// What a keyboard of the family accepts, byte for byte: each check returns why a request
// differs from the report layout (empty when it does not). The virtual keyboard refuses
// such a request outright, so a host that builds one wrong byte fails its tests.
#include <cstddef>
#include <string>

#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi::keyboard {

using Payload = VirtualKeyboard::Payload;

// Version query, table begin and read, light begin and read, counter read: the command
// at offset 1 and zeros everywhere else.
std::string CheckBareCommand(const Payload& p);
// Table end: offset 0 zero, offsets 1..63 0xF6.
std::string CheckTableEnd(const Payload& p);
// Light end: all 64 bytes 0xE6.
std::string CheckLightEnd(const Payload& p);
// Report `index` (0: the first) of one definition: header in range, counts within the
// report, step markers, zeros after the data.
std::string CheckDefinition(const Payload& p, std::size_t index);
// A light chunk arriving when `position` bytes of the area are already in: exactly
// min(198 - position, 61) bytes, zeros after them.
std::string CheckLightData(const Payload& p, std::size_t position);
// A firmware record: zeros after the record's bytes (count + 5 of them).
std::string CheckFirmwareRecord(const Payload& p);

}  // namespace hwi::keyboard
