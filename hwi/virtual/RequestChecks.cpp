/*
 * Checks a payload as the keyboard receives it against the expected layout, returning an empty
 * string when it fits and otherwise a sentence about the first offending byte. FilledFrom and
 * ZeroFrom repeat ByteIs to the payload's end. A report's place in a sequence comes from the
 * caller: its index within a definition, or the light bytes already received.
 */
#include "hwi/virtual/RequestChecks.h"

#include <algorithm>
#include <cstdio>

#include "hwi/virtual/KeyboardPackets.h"

namespace hwi::keyboard {
namespace {

// Only the low byte is printed, so 8 characters hold 0xFF and the terminator.
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

std::string ByteIs(const Payload& p, std::size_t offset, unsigned char want) {
    if (p[offset] == want) return {};
    return "offset " + std::to_string(offset) + " is " + Hex(p[offset]) + ", not " + Hex(want);
}

std::string FilledFrom(const Payload& p, std::size_t from, unsigned char want) {
    for (std::size_t i = from; i < p.size(); ++i)
        if (std::string why = ByteIs(p, i, want); !why.empty()) return why;
    return {};
}

std::string ZeroFrom(const Payload& p, std::size_t from) { return FilledFrom(p, from, 0x00); }

std::string CheckMacro(const Payload& p, std::size_t index) {
    const unsigned format = p[kMacroOffStepFormat];
    if (format > 1) return "step format " + std::to_string(format) + " is neither 0 nor 1";
    const std::size_t length = std::size_t{p[kMacroOffLengthHigh]} * 256 + p[kMacroOffLengthLow];
    if (length == 0) return "a macro without steps is never sent";
    if (format == 1 && length % kMacroStepBytes != 0)
        return "body length " + std::to_string(length) + " is not four bytes a step";
    // With length 120, report index 2 starts at body byte 106 and carries 14, so zeros are due
    // from offset 25.
    const std::size_t first = index * kMacroChunk;
    if (first >= length) return "report " + std::to_string(index + 1) + " is past the body";
    const std::size_t carried = std::min(kMacroChunk, length - first);
    if (format == 1)
        for (std::size_t i = 0; i < carried; ++i)
            if ((first + i) % kMacroStepBytes == 1)
                if (std::string why = ByteIs(p, kMacroOffBody + i, kStepMarker); !why.empty())
                    return "step marker: " + why;
    return ZeroFrom(p, kMacroOffBody + carried);
}

}  // namespace

std::string CheckBareCommand(const Payload& p) {
    if (std::string why = ByteIs(p, 0, 0x00); !why.empty()) return why;
    return ZeroFrom(p, kOffCommand + 1);
}

std::string CheckTableEnd(const Payload& p) {
    if (std::string why = ByteIs(p, 0, 0x00); !why.empty()) return why;
    // Unlike the light end, offset 0 stays zero; only offsets 1 onward are F6.
    return FilledFrom(p, kOffCommand, kTableEnd);
}

std::string CheckLightEnd(const Payload& p) { return FilledFrom(p, 0, kLightEnd); }

std::string CheckDefinition(const Payload& p, std::size_t index) {
    if (std::string why = ByteIs(p, 0, 0x00); !why.empty()) return why;
    const int layer = p[kDefOffLayer];
    const int key = p[kDefOffKey];
    const unsigned type = p[kDefOffType];
    if (layer < 1 || layer > kLayerCount || key < 1 || key > kKeyCount)
        return "no key " + std::to_string(key) + " on layer " + std::to_string(layer);
    if (type >= kTypeFirstMacro && type <= kTypeLastMacro) return CheckMacro(p, index);
    // A non-macro type at a later index fails here, even an unknown type.
    if (index > 0) return "a type " + std::to_string(type) + " definition is one report";
    if (type == kTypeNormal) {
        const std::size_t count = p[kNormalOffCount];
        if (count > kNormalMaxCodes) return std::to_string(count) + " codes do not fit a report";
        // The codes themselves go unchecked; with count 0, zeros are due from offset 6.
        return ZeroFrom(p, kNormalOffCodes + count);
    }
    if (type == kTypeSequence) {
        const std::size_t count = p[kSequenceOffCount];
        if (count > kSequenceMaxCodes) return std::to_string(count) + " codes do not fit a report";
        // An empty sequence is the bare header: no interval either.
        return ZeroFrom(p, count == 0 ? kSequenceOffInterval : kSequenceOffCodes + count);
    }
    return "type " + std::to_string(type) + " is not a definition type";
}

std::string CheckLightData(const Payload& p, std::size_t position) {
    if (std::string why = ByteIs(p, 0, 0x00); !why.empty()) return why;
    // At position 183, due is 15; at 198 it is 0, so another chunk is refused.
    const std::size_t due = std::min(kLightBytes - std::min(position, kLightBytes), kBlockChunk);
    if (due == 0) return "the whole area is already in";
    if (p[kBlockOffCount] != due)
        return std::to_string(p[kBlockOffCount]) + " bytes where " + std::to_string(due) + " are due";
    return ZeroFrom(p, kBlockOffData + due);
}

std::string CheckFirmwareRecord(const Payload& p) {
    if (std::string why = ByteIs(p, 0, 0x00); !why.empty()) return why;
    // Offset 2 is the record's data count, plus 5 overhead bytes: 16 gives 21 bytes and zeros from
    // offset 23; the clamp stops counts that run past the payload.
    const std::size_t record = std::size_t{p[kFirmwareOffRecord]} + kFirmwareRecordOverhead;
    return ZeroFrom(p, std::min(kFirmwareOffRecord + record, p.size()));
}

}  // namespace hwi::keyboard
