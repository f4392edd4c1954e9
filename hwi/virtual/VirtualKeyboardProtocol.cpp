// The keyboard's side of the configuration protocol: what it does with each request on
// interface 01 and what it answers.
#include <algorithm>
#include <cstring>

#include <cstdio>

#include "hwi/virtual/KeyboardPackets.h"
#include "hwi/virtual/RequestChecks.h"
#include "hwi/virtual/VirtualKeyboardState.h"

namespace hwi {
namespace {

using namespace keyboard;
using Payload = VirtualKeyboard::Payload;
using Answers = std::vector<Payload>;

Payload Answer(unsigned char command) {
    Payload p{};
    p[kOffCommand] = command;
    return p;
}

// End of a block answer: every byte the command, as the host sends its own end reports.
Payload EndMarker(unsigned char command) {
    Payload p;
    p.fill(command);
    return p;
}

Payload EmptyDefinition(int slot) {
    Payload p = Answer(kDefinition);
    p[kDefOffLayer] = static_cast<unsigned char>(slot / kKeyCount + 1);
    p[kDefOffKey] = static_cast<unsigned char>(slot % kKeyCount + 1);
    // Type 0 with no codes: offsets 4 and 5 stay zero.
    return p;
}

// A block goes out in chunks of 61 bytes, each with its command and byte count; light and
// counter answers alike end with the light end marker.
void AnswerBlock(const unsigned char* bytes, std::size_t size, unsigned char command,
                 Answers& out) {
    for (std::size_t sent = 0; sent < size;) {
        const std::size_t n = std::min(size - sent, kBlockChunk);
        Payload p = Answer(command);
        p[kBlockOffCount] = static_cast<unsigned char>(n);
        std::memcpy(p.data() + kBlockOffData, bytes + sent, n);
        out.push_back(p);
        sent += n;
    }
    out.push_back(EndMarker(kLightEnd));
}

// How many reports the definition starting with this packet spans.
std::size_t ReportsOfDefinition(const Payload& p) {
    const unsigned char type = p[kDefOffType];
    if (type < kTypeFirstMacro || type > kTypeLastMacro) return 1;
    const std::size_t length =
        std::size_t{p[kMacroOffLengthHigh]} * 256 + p[kMacroOffLengthLow];
    return length > kMacroChunk ? (length + kMacroChunk - 1) / kMacroChunk : 1;
}

int SlotOfPacket(const Payload& p) {
    const int layer = p[kDefOffLayer];
    const int key = p[kDefOffKey];
    if (layer < 1 || layer > kLayerCount || key < 1 || key > kKeyCount) return -1;
    return VirtualKeyboard::SlotOf(layer, key);
}

bool SameHeader(const Payload& a, const Payload& b) {
    return std::equal(a.begin(), a.begin() + kMacroOffBody, b.begin());
}

// The rest of a long macro repeats its first report's header; any other packet abandons
// the macro and starts afresh.
std::string TakeDefinition(VirtualKeyboard::State& s, const Payload& p) {
    PendingDefinition& pending = s.pending;
    const bool continues = pending.slot >= 0 && SameHeader(pending.reports.front(), p);
    if (std::string why = CheckDefinition(p, continues ? pending.reports.size() : 0); !why.empty())
        return why;
    s.fresh = false;
    if (continues) {
        pending.reports.push_back(p);
        if (pending.reports.size() == pending.expected) {
            if (pending.slot != s.droppedSlot)
                s.memory.definitions[static_cast<std::size_t>(pending.slot)] = std::move(pending.reports);
            pending = {};
        }
        return {};
    }
    pending = {};
    const int slot = SlotOfPacket(p);
    const std::size_t expected = ReportsOfDefinition(p);
    if (expected == 1) {
        if (slot != s.droppedSlot) s.memory.definitions[static_cast<std::size_t>(slot)] = {p};
        return {};
    }
    pending.slot = slot;
    pending.expected = expected;
    pending.reports = {p};
    return {};
}

std::string TakeLightData(VirtualKeyboard::State& s, const Payload& p) {
    if (std::string why = CheckLightData(p, s.lightPosition); !why.empty()) return why;
    const std::size_t n = std::min<std::size_t>(p[kBlockOffCount], kBlockChunk);
    const std::size_t room = s.memory.light.size() - s.lightPosition;
    const std::size_t stored = std::min(n, room);
    std::memcpy(s.memory.light.data() + s.lightPosition, p.data() + kBlockOffData, stored);
    s.lightPosition += stored;
    s.fresh = false;
    return {};
}

void TakeFirmwareRecord(VirtualKeyboard::State& s, const Payload& p) {
    // A bound on what one download can leave behind; real images are far smaller.
    constexpr std::size_t kMaxRecords = 1u << 20;
    if (s.firmware.size() >= kMaxRecords) return;
    const std::size_t size = std::min(std::size_t{p[kFirmwareOffRecord]} + kFirmwareRecordOverhead,
                                      kFirmwareMaxRecord);
    const auto* first = p.data() + kFirmwareOffRecord;
    s.firmware.emplace_back(first, first + size);
    // An end-of-file record completes the image: keep it where tools outside can read it.
    if (first[kFirmwareRecordTypeAt] != kFirmwareEndOfFile) return;
    if (s.memoryFile)
        SaveFirmwareImage(VirtualKeyboard::FirmwareFileOf(*s.memoryFile), s.firmware, s.firmwareImageStart);
    s.firmwareImageStart = s.firmware.size();
    s.rebootDue = s.reboot.mode != VirtualKeyboard::RebootPlan::Mode::None;
}

void SaveIfKept(const VirtualKeyboard::State& s) {
    if (s.memoryFile) SaveKeyboardMemory(*s.memoryFile, s.memory, s.model->productId);
}

std::vector<unsigned char> CounterBytes(const VirtualKeyboard::CounterValues& counters) {
    std::vector<unsigned char> bytes;
    bytes.reserve(kCounterBlockSize);
    for (std::uint32_t c : counters)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(c >> shift));  // least significant first
    return bytes;
}

}  // namespace

// A refused request changes nothing; the reason names the request and the byte.
std::string TakeRequest(VirtualKeyboard::State& s, const Payload& request, Answers& answers) {
    const unsigned char command = request[kOffCommand];
    auto refuse = [](const char* what, std::string why) {
        return why.empty() ? why : std::string(what) + ": " + why;
    };
    std::string why;
    switch (command) {
    case kVersion: why = refuse("version query", CheckBareCommand(request)); break;
    case kTableBegin: why = refuse("table begin", CheckBareCommand(request)); break;
    case kDefinition: why = refuse("definition", TakeDefinition(s, request)); break;
    case kTableEnd: why = refuse("table end", CheckTableEnd(request)); break;
    case kTableRead: why = refuse("table read", CheckBareCommand(request)); break;
    case kLightBegin: why = refuse("light begin", CheckBareCommand(request)); break;
    case kLightData: why = refuse("light data", TakeLightData(s, request)); break;
    case kLightEnd: why = refuse("light end", CheckLightEnd(request)); break;
    case kLightRead: why = refuse("light read", CheckBareCommand(request)); break;
    case kCounterRead: why = refuse("counter read", CheckBareCommand(request)); break;
    case kFirmwareRecord: why = refuse("firmware record", CheckFirmwareRecord(request)); break;
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "offset 1: 0x%02X is not a command of this keyboard", command);
        why = text;
    }
    }
    if (!why.empty()) return why;

    if (command != kDefinition) s.pending = {};
    switch (command) {
    case kVersion: {
        Payload p = Answer(kVersion);
        const std::size_t n = std::min(s.memory.version.size(), kVersionMaxText);
        std::memcpy(p.data() + kVersionOffText, s.memory.version.data(), n);
        answers.push_back(p);
        break;
    }
    case kTableEnd:
        SaveIfKept(s);
        break;
    case kTableRead:
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto& stored = s.memory.definitions[static_cast<std::size_t>(slot)];
            if (stored.empty())
                answers.push_back(EmptyDefinition(slot));
            else
                answers.insert(answers.end(), stored.begin(), stored.end());
        }
        answers.push_back(EndMarker(kTableEnd));
        break;
    case kLightBegin:
        s.lightPosition = 0;
        break;
    case kLightEnd:
        s.lightPosition = 0;
        SaveIfKept(s);
        break;
    case kLightRead:
        AnswerBlock(s.memory.light.data(), s.memory.light.size(), kLightData, answers);
        break;
    case kCounterRead: {
        const auto bytes = CounterBytes(s.memory.counters);
        AnswerBlock(bytes.data(), bytes.size(), kCounterRead, answers);
        break;
    }
    case kFirmwareRecord:
        TakeFirmwareRecord(s, request);
        break;
    default:
        break;  // taken above (definitions, light data) or nothing to do (table begin)
    }
    return {};
}

Payload GarbageAnswer(std::mt19937& source) {
    auto byte = [&source] { return static_cast<unsigned char>(source() & 0xFFu); };
    Payload p;
    for (auto& b : p) b = byte();
    // Mostly commands the host decodes, with fields out of every bound.
    static constexpr unsigned char kCommands[] = {kDefinition, kLightData, kCounterRead,
                                                  kVersion,    kDefinition, 0x00};
    p[kOffCommand] = kCommands[source() % std::size(kCommands)];
    if (p[kOffCommand] == kDefinition && (source() & 1u) != 0) {
        p[kDefOffLayer] = static_cast<unsigned char>(1 + source() % kLayerCount);
        p[kDefOffType] = static_cast<unsigned char>(kTypeFirstMacro + source() % 3);
        p[kMacroOffLengthHigh] = 0xFF;
    }
    if (p[0] == kTableEnd) p[0] = 0x00;  // never the end of a table read
    return p;
}

}  // namespace hwi
