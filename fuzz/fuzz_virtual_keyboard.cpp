// Any request stream on the protocol interface: the keyboard stores and answers without
// reading or writing outside its memory. Input: 64-byte payloads, the last one zero-padded.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "hwi/virtual/VirtualKeyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hwi::VirtualKeyboard keyboard(1);
    auto connection = keyboard.open(keyboard.protocolInterfacePath());
    hwi::VirtualKeyboard::Report report{};
    std::size_t received = 0;
    for (std::size_t at = 0; at < size; at += hwi::kPayloadSize) {
        report.fill(0);
        std::memcpy(report.data() + 1, data + at, std::min<std::size_t>(hwi::kPayloadSize, size - at));
        connection->write(report.data(), report.size());
        while (connection->read(report.data(), report.size(), &received, 0)) {
        }
    }
    return 0;
}
