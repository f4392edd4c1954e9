// LoadProfile on arbitrary file bytes: every index and count from the file must stay inside the
// document's tables, and what was loaded must save and load back to the same profile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/model/ConfigDocument.h"
#include "app/profile/MarkupDocument.h"
#include "app/profile/Profile.h"

namespace {

long long CountItems(const ActionList& list) {
    long long count = list.ItemCount();
    for (int i = 0; i < list.ItemCount(); ++i) count += CountItems(list.ChildAt(i));  // nesting is bounded
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* first = new ConfigDocument();
    static auto* second = new ConfigDocument();
    qv::MarkupDocument::SetAnsiCodePage(936);
    qv::MarkupDocument reader;
    std::wstring text;
    reader.DecodeFileBytes(std::string_view(reinterpret_cast<const char*>(data), size), text);
    LoadProfileText(*first, text);
    for (const int category : first->Categories) {
        if (!IsValidCategory(category)) __builtin_trap();
    }
    for (const auto& colour : first->LightColours) {
        for (const int c : colour) {
            if (c < 0 || c > 255) __builtin_trap();
        }
    }
    // The round trip writes all 198 keys whatever the input, which is slow under the sanitizers:
    // it runs for one small input in four (chosen by length, so a crash reproduces), and never
    // for tens of thousands of gap items. The load above has run whatever the input.
    if (size > 4096 || size % 4 != 0) return 0;
    long long items = 0;
    for (const auto& list : first->KeyActions) items += CountItems(list);
    for (const ActionList* library : {&first->ComboLibrary, &first->MacroLibrary, &first->EmulationLibrary}) {
        items += CountItems(*library);
    }
    if (items > 4096) return 0;
    const std::wstring saved = ProfileText(*first);
    LoadProfileText(*second, saved);
    if (ProfileText(*second) != saved) __builtin_trap();
    return 0;
}
