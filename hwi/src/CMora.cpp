/*
 * Keeps the keyboard's key table, light area and press counters as an in-memory image and moves
 * them over the transport given to the constructor. Setters and getters touch only the image;
 * writeKeyTable and writeLight stream it out, and each read first sends its command report, then
 * fills the image from the answers. Every report passes through writerFor or readerFor, which
 * check the cancel flag before each one, so a cancelled transfer stops at the next report and
 * fails. Layers are 0-based here but 1-based inside each stored definition.
 */
#include "CMora.h"

#include <cstring>

#include "KeyConfigArray.h"
#include "KeyDefine.h"
#include "KeyProtocol.h"
#include "ReportStream.h"

namespace hwi {
namespace {

// Callers ask for this; the transport caps it so a silent keyboard cannot hang a job.
constexpr std::int32_t kReadTimeout = 100000;

// Layers count from 0 and keys from 1, as slotOf expects.
bool validPosition(int layer, int key) {
    return layer >= 0 && layer < kLayerCount && key >= 1 && key <= kKeyCount;
}

// Row-major by layer: layer 1, key 3 gives 1*66+3-1 = 68; callers check validPosition first, so
// the index stays below 198.
std::size_t slotOf(int layer, int key) { return static_cast<std::size_t>(layer * kKeyCount + key - 1); }

// An all-zero report with only the command byte set; byte 0 is the report id, so payload offsets
// shift by one.
bool sendCommand(CKeyboardUtil* t, unsigned char command) {
    unsigned char r[proto::kReport] = {};
    r[1 + proto::kOffCommand] = command;
    return !t->cancelled() && t->writeReport(r, proto::kReport);
}

ReportWriter writerFor(CKeyboardUtil* t) {
    return [t](const unsigned char* report) { return !t->cancelled() && t->writeReport(report, proto::kReport); };
}

PayloadReader readerFor(CKeyboardUtil* t) {
    return [t](unsigned char* payload) {
        if (t->cancelled()) return false;
        std::memset(payload, 0, proto::kPayload);  // a short report leaves no stale bytes
        std::uint32_t length = proto::kPayload;
        return t->readReport(payload, &length, kReadTimeout);
    };
}

}  // namespace

CMora::CMora(CKeyboardUtil* transport) : CKeyboardDefine(transport) {}
CMora::~CMora() = default;

void CMora::clearSlots() {
    for (auto& s : slots_) s.reset();
}

bool CMora::setSlot(int layer, int key, const int* values, int count) {
    if (!validPosition(layer, key)) return false;
    // The definition stores the layer 1-based, so layer 0 becomes 1; a refused array leaves the
    // slot as it was.
    auto define = DefineFromArray(layer + 1, key, values, count);
    if (!define) return false;
    slots_[slotOf(layer, key)] = std::move(define);
    return true;
}

bool CMora::getSlot(int layer, int key, int* values, int capacity) const {
    if (!validPosition(layer, key)) return false;
    return DefineToArray(slots_[slotOf(layer, key)].get(), values, capacity);
}

const CKeyDefine* CMora::slot(int index) const {
    return index >= 0 && index < kSlotCount ? slots_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CMora::writeKeyTable(WindowHandle notify) {
    if (!transport_) return false;
    // Progress reaches the window as WM_TRANSFER_PROGRESS with the slot in wParam; notify 0 posts
    // nothing.
    return WriteKeyTableStream(slots_, writerFor(transport_), [notify](int slot) {
        if (notify) PostWindowMessage(notify, WM_TRANSFER_PROGRESS, static_cast<std::uintptr_t>(slot), 0);
    });
}

bool CMora::readKeyTable(WindowHandle notify) {
    // The command goes out first; the stream then consumes the keyboard's answering reports into
    // slots_.
    if (!transport_ || !sendCommand(transport_, proto::kTableRead)) return false;
    return ReadKeyTableStream(slots_, readerFor(transport_), [notify](int slot) {
        if (notify) PostWindowMessage(notify, WM_TRANSFER_PROGRESS, static_cast<std::uintptr_t>(slot), 0);
    });
}

void CMora::setLightArea(const int* values) {
    // Only each value's low byte is kept: 300 is stored as 44.
    for (int i = 0; i < kLightAreaSize; ++i) light_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(values[i] & 0xFF);
}

void CMora::getLightArea(int* values) const {
    for (int i = 0; i < kLightAreaSize; ++i) values[i] = light_[static_cast<std::size_t>(i)];
}

bool CMora::writeLight() {
    return transport_ && WriteLightStream(light_.data(), writerFor(transport_));
}

bool CMora::readLight() {
    if (!transport_ || !sendCommand(transport_, proto::kLightRead)) return false;
    return ReadBlockStream(proto::kLightData, light_.data(), kLightAreaSize, readerFor(transport_));
}

bool CMora::readCounters() {
    if (!transport_ || !sendCommand(transport_, proto::kCounterRead)) return false;
    return ReadBlockStream(proto::kCounterData, counters_.data(), kCounterBlockSize, readerFor(transport_));
}

void CMora::getCounters(int* counters) const {
    for (int k = 0; k < kKeyCount; ++k) {
        const unsigned char* c = counters_.data() + 4 * k;
        // Four little-endian bytes per key, 66*4 = 264 in all; bytes 01 00 00 00 give 1, and
        // values from 0x80000000 up come out negative after the cast.
        const std::uint32_t v = c[0] | (std::uint32_t{c[1]} << 8) | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[3]} << 24);
        counters[k] = static_cast<std::int32_t>(v);
    }
}

}  // namespace hwi
