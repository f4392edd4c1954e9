// Key table answers from the keyboard: arbitrary report streams must never overrun, and
// whatever lands in the image must encode and read back to the same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzPayloads.h"
#include "KeyConfigArray.h"
#include "KeyDefine.h"
#include "ReportStream.h"

namespace {

std::vector<unsigned char> encoded(const hwi::CKeyDefine& d) {
    int size = 0;
    d.encode(nullptr, 64, &size, nullptr);
    if (size < 0) __builtin_trap();  // decoded from the wire, so the wire must carry it
    std::vector<unsigned char> out(static_cast<std::size_t>(size), 0);
    if (size > 0) d.encode(out.data(), 64, &size, nullptr);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPayloads stream{data, size};
    hwi::SlotTable slots;
    hwi::ReadKeyTableStream(slots, [&](unsigned char* p) { return stream.next(p); }, nullptr);
    for (const auto& slot : slots) {
        if (!slot) continue;
        // The program's array, exactly as large as the definition needs.
        std::vector<int> values(static_cast<std::size_t>(hwi::ArrayLength(slot.get())));
        if (!hwi::DefineToArray(slot.get(), values.data(), static_cast<int>(values.size()))) __builtin_trap();
        if (!values.empty() && hwi::DefineToArray(slot.get(), values.data(), static_cast<int>(values.size()) - 1))
            __builtin_trap();
        const auto bytes = encoded(*slot);
        if (bytes.empty()) continue;  // a macro without steps
        hwi::SlotTable again;
        std::size_t at = 0;
        FuzzPayloads replay{bytes.data(), bytes.size()};
        static const unsigned char end[64] = {0xF6};
        hwi::ReadKeyTableStream(again, [&](unsigned char* p) {
            if (replay.next(p)) return true;
            if (at++ > 0) return false;
            std::memcpy(p, end, 64);
            return true;
        }, nullptr);
        const int index = (slot->layer() - 1) * 66 + slot->key() - 1;
        const auto& back = again[static_cast<std::size_t>(index)];
        if (!back || encoded(*back) != bytes) __builtin_trap();
    }
    return 0;
}
