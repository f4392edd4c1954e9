// Key configuration arrays as the device object hands them over, turned into slot assignments:
// whatever the counts say, nothing is read past the array, and a list result holds exactly the
// items the array can carry. Its array, built again, must decode to the same item count.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/jobs/Conversion.h"
#include "core/model/ConfigDocument.h"

namespace {

const ConfigDocument& Tables() {
    static const std::unique_ptr<ConfigDocument> doc = [] {
        auto d = std::make_unique<ConfigDocument>();
        BuildKeyTables(*d);
        return d;
    }();
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min<std::size_t>(size / 4, 4096);
    if (count == 0) return 0;
    // Exactly as many ints as the input gives, so any read past them is caught.
    std::vector<int> values(count);
    std::memcpy(values.data(), data, count * 4);
    const ConfigDocument& doc = Tables();

    ActionList list;
    const auto first = conversion::DecodeKeyConfig(doc, values.data(), static_cast<int>(count), list);
    if (first.category < 0 || first.category > 8) __builtin_trap();
    if (!first.setsActions) return 0;
    if (list.ItemCount() > static_cast<int>(count)) __builtin_trap();

    std::vector<int> rebuilt;
    conversion::BuildKeyConfig(doc, first.category, first.assignedHw, list, rebuilt);
    ActionList again;
    const auto second = conversion::DecodeKeyConfig(doc, rebuilt.data(), static_cast<int>(rebuilt.size()), again);
    // A combo of one code comes back as that single key; every other list keeps its length.
    if (second.setsActions && again.ItemCount() != list.ItemCount()) __builtin_trap();
    return 0;
}
