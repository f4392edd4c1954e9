#pragma once
// The report sequences as pure functions over a stream of reports, so that they run the same
// against the transport, a recorded stream or a fuzzer's bytes.
#include <functional>

#include "CMora.h"

namespace hwi {

// Sends one full 65-byte report (report id at 0); false stops the sequence.
using ReportWriter = std::function<bool(const unsigned char* report)>;
// Fetches the next 64-byte payload; false stops the sequence (failed or cancelled read).
using PayloadReader = std::function<bool(unsigned char* payload)>;
// Called after each slot is handled, with the slot number 0..197.
using SlotDone = std::function<void(int slot)>;

// Begin report, every slot in order (an empty slot as a type 0 packet without codes), end
// report. False at the first refused report, or for a definition the wire cannot carry.
bool WriteKeyTableStream(const SlotTable& slots, const ReportWriter& write, const SlotDone& done);

// Everything after the request: definition packets into their slots until the end marker.
// True only on the end marker. Packets that cannot be placed or decoded are skipped and the
// slot keeps what it held.
bool ReadKeyTableStream(SlotTable& slots, const PayloadReader& read, const SlotDone& done);

// E1, the 198 bytes in chunks of at most 61, all-E6 end. False at the first refused report.
bool WriteLightStream(const unsigned char* area, const ReportWriter& write);

// Everything after the request: data chunks (command `dataCommand`) into block at a running
// position until a report whose command byte is E6. Chunks are cut to 61 bytes and to the
// block's end. True only on the end marker.
bool ReadBlockStream(unsigned char dataCommand, unsigned char* block, int blockSize,
                     const PayloadReader& read);

}  // namespace hwi
