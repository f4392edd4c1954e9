// Light answers from the keyboard: arbitrary report streams stay inside the 198-byte area.
#include <cstdint>
#include <memory>

#include "FuzzPayloads.h"
#include "KeyProtocol.h"
#include "ReportStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPayloads stream{data, size};
    // Exactly the area's size on the heap, so any overrun is caught.
    auto area = std::make_unique<unsigned char[]>(hwi::kLightAreaSize);
    hwi::ReadBlockStream(hwi::proto::kLightData, area.get(), hwi::kLightAreaSize,
                         [&](unsigned char* p) { return stream.next(p); });
    return 0;
}
