// Counter answers from the keyboard: arbitrary report streams stay inside the 264-byte block.
#include <cstdint>
#include <memory>

#include "FuzzPayloads.h"
#include "KeyProtocol.h"
#include "ReportStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPayloads stream{data, size};
    auto block = std::make_unique<unsigned char[]>(hwi::kCounterBlockSize);
    hwi::ReadBlockStream(hwi::proto::kCounterData, block.get(), hwi::kCounterBlockSize,
                         [&](unsigned char* p) { return stream.next(p); });
    return 0;
}
