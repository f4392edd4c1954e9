// The virtual keyboard's memory file is read back from disk: any bytes either decode to a
// memory that encodes to exactly those bytes, or are refused.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hwi/virtual/VirtualKeyboardState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto memory = hwi::DecodeKeyboardMemory(bytes, 0x502a);
    if (memory && hwi::EncodeKeyboardMemory(*memory, 0x502a) != bytes) std::abort();
    return 0;
}
