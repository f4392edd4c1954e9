#pragma once
// The press counters as the program and qvctl show and export them. The keyboard counts
// unsigned; the document keeps them as ints with "negative" meaning not read, so a read
// counter is taken back as the unsigned number the keyboard sent.
#include <cstdint>
#include <string>

class ConfigDocument;

// Whether the counters were read since start-up or the last profile load.
bool PressCountsRead(const ConfigDocument& doc);

// Presses of a KeyIndex 1..66 as the keyboard counts them; 0 outside that range.
std::uint32_t PressCountOf(const ConfigDocument& doc, int key);

// The largest count of keys 1..66.
std::uint32_t HighestPressCount(const ConfigDocument& doc);

// The key's legend in the model's default key map (layer without Fn): the physical key,
// whatever it is configured to do.
std::wstring PressKeyName(const ConfigDocument& doc, int key);

// "key,name,count" and one line per key 1..66, LF line ends, UTF-8; a name holding a comma,
// a quote or a line break is quoted.
std::string PressCountsCsv(const ConfigDocument& doc);
