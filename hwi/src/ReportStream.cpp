/*
 * Turns the key table, light area and counters into report sequences and back, through writer and
 * reader callbacks only. Written reports are 65 bytes with report id 0 first, so payload offset n
 * is byte n + 1; reads get bare 64-byte payloads indexed by offset. Definitions go out through
 * their own encode and come back through makeDefine and decode.
 */
#include "ReportStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "KeyDefine.h"
#include "KeyProtocol.h"

namespace hwi {
namespace {

using namespace proto;
using Report = std::array<unsigned char, kReport>;

bool sendCommand(const ReportWriter& write, unsigned char command) {
    Report r{};
    r[1 + kOffCommand] = command;
    return write(r.data());
}

// The two end markers differ: the light write's end is the command in all 64 payload bytes,
// the key table's keeps payload offset 0 at zero and fills the other 63.
bool sendLightEnd(const ReportWriter& write) {
    Report r{};
    std::fill(r.begin() + 1, r.end(), kLightEnd);
    return write(r.data());
}

bool sendTableEnd(const ReportWriter& write) {
    Report r{};
    std::fill(r.begin() + 1 + kOffCommand, r.end(), kTableEnd);
    return write(r.data());
}

// Slot s maps to layer s / kKeyCount + 1 and key s % kKeyCount + 1, the inverse of the slot
// computed when reading; an empty slot sends just that header, with type and count zero.
bool sendSlot(const CKeyDefine* define, int slot, const ReportWriter& write, std::vector<unsigned char>& buffer) {
    Report r{};
    if (!define) {  // an empty slot: type 0 with no codes
        r[1 + kOffCommand] = kDefinition;
        r[1 + kOffLayer] = static_cast<unsigned char>(slot / kKeyCount + 1);
        r[1 + kOffKey] = static_cast<unsigned char>(slot % kKeyCount + 1);
        return write(r.data());
    }
    int size = 0;
    // Called with null out only to get the size; a negative size, or one that is not whole
    // payloads, fails the table write.
    define->encode(nullptr, kPayload, &size, nullptr);
    if (size < 0 || size % kPayload != 0) return false;
    // assign zero-fills the buffer shared across slots, which encode needs before it writes.
    buffer.assign(static_cast<std::size_t>(size), 0);
    define->encode(buffer.data(), kPayload, &size, nullptr);
    // Byte 0 of r is never written, so the report id stays 0, and each chunk replaces all 64
    // payload bytes.
    for (int off = 0; off < size; off += kPayload) {
        std::memcpy(r.data() + 1, buffer.data() + off, kPayload);
        if (!write(r.data())) return false;
    }
    return true;
}

std::unique_ptr<CKeyDefine> makeDefine(int type, int layer, int key) {
    switch (type) {
    case 0: return std::make_unique<CNormalKeyDefine>(key, layer);
    case 1: return std::make_unique<CContinousKeyDefine>(key, layer);
    case 2:
    case 3:
    case 4: return std::make_unique<CMacroKeyDefine>(key, layer, type);
    default: return nullptr;
    }
}

}  // namespace

bool WriteKeyTableStream(const SlotTable& slots, const ReportWriter& write, const SlotDone& done) {
    if (!sendCommand(write, kTableBegin)) return false;
    std::vector<unsigned char> buffer;
    // An early false returns without the end marker; done runs only after all of a slot's reports
    // went out.
    for (int s = 0; s < kSlotCount; ++s) {
        if (!sendSlot(slots[static_cast<std::size_t>(s)].get(), s, write, buffer)) return false;
        if (done) done(s);
    }
    return sendTableEnd(write);
}

bool ReadKeyTableStream(SlotTable& slots, const PayloadReader& read, const SlotDone& done) {
    std::vector<unsigned char> reports(kPayload);
    for (;;) {
        reports.resize(kPayload);
        unsigned char* first = reports.data();
        if (!read(first)) return false;
        if (first[0] == kTableEnd) return true;
        if (first[kOffCommand] != kDefinition) continue;
        const int layer = first[kOffLayer];
        const int key = first[kOffKey];
        const int type = first[kOffType];
        // A packet for a key or layer that does not exist is one report to skip; trusting
        // its length could swallow the packets after it and the end marker.
        if (layer < 1 || layer > kLayerCount || key < 1 || key > kKeyCount) continue;
        int count = 1;
        if (type >= 2 && type <= 4) {
            const int length = first[kMacroOffBodyLength] * 256 + first[kMacroOffBodyLength + 1];
            // A macro's body length at offsets 9..10 goes 53 bytes a report: 120 bytes need (120 +
            // 52) / 53 = 3 reports, and 53 or fewer, zero included, stay at 1.
            if (length > kMacroChunk) count = (length + kMacroChunk - 1) / kMacroChunk;
        }
        // Growing keeps the first payload in front; the others follow it 64 bytes apart, the
        // layout decode reads.
        reports.resize(static_cast<std::size_t>(count) * kPayload);
        for (int i = 1; i < count; ++i)
            if (!read(reports.data() + static_cast<std::size_t>(i) * kPayload)) return false;
        // A type the image does not know leaves the slot empty; a malformed one is skipped.
        auto define = makeDefine(type, layer, key);
        // A failed decode leaves the slot as it was and skips done; a null define, from an unknown
        // type, falls through and clears the slot.
        if (define && !define->decode(reports.data(), kPayload, count * kPayload)) continue;
        const int slot = (layer - 1) * kKeyCount + key - 1;
        slots[static_cast<std::size_t>(slot)] = std::move(define);
        if (done) done(slot);
    }
}

bool WriteLightStream(const unsigned char* area, const ReportWriter& write) {
    if (!sendCommand(write, kLightBegin)) return false;
    // 198 bytes go as 61, 61, 61 and 15; each report starts zeroed, so bytes past the chunk stay
    // zero.
    for (int sent = 0; sent < kLightAreaSize;) {
        const int n = std::min(kLightAreaSize - sent, kBlockChunk);
        Report r{};
        r[1 + kOffCommand] = kLightData;
        r[1 + kBlockOffCount] = static_cast<unsigned char>(n);
        std::memcpy(r.data() + 1 + kBlockOffData, area + sent, static_cast<std::size_t>(n));
        if (!write(r.data())) return false;
        sent += n;
    }
    return sendLightEnd(write);
}

bool ReadBlockStream(unsigned char dataCommand, unsigned char* block, int blockSize, const PayloadReader& read) {
    std::array<unsigned char, kPayload> p{};
    int position = 0;
    for (;;) {
        if (!read(p.data())) return false;
        // Counter reads end on the same E6 marker as light reads, whatever dataCommand is.
        if (p[kOffCommand] == kLightEnd) return true;
        if (p[kOffCommand] != dataCommand) continue;
        // The count is cut to one chunk and to the space left: at position 183 of 198 a 61-byte
        // chunk copies 15, and once the block is full, chunks are read and dropped until the end
        // marker.
        const int n = std::min({static_cast<int>(p[kBlockOffCount]), kBlockChunk, blockSize - position});
        if (n > 0) {
            std::memcpy(block + position, p.data() + kBlockOffData, static_cast<std::size_t>(n));
            position += n;
        }
    }
}

}  // namespace hwi
