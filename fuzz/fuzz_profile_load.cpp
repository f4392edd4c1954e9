// LoadProfile on arbitrary file bytes: every index and count from the file must stay inside the
// document's tables, and what was loaded must save and load back to the same profile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ConfigDocument.h"
#include "core/profile/MarkupDocument.h"
#include "core/profile/Profile.h"

namespace {

constexpr int kFuzzGapItems = 1024;

long long CountItems(const ActionList& list) {
    long long count = list.ItemCount();
    for (int i = 0; i < list.ItemCount(); ++i) count += CountItems(list.ChildAt(i));  // nesting is bounded
    return count;
}

// Whether two lists have the same profile form: the seven fields, the names and, down to the
// depth a profile holds, the nested lists. Cheaper than writing the second profile out.
bool SameForm(const ActionList& a, const ActionList& b, int depthLeft) {
    if (a.SizeOfView != b.SizeOfView || a.ViewStartAt != b.ViewStartAt || a.CursorPos != b.CursorPos ||
        a.Cycles != b.Cycles || a.IsAutoInterval != b.IsAutoInterval || a.Delay != b.Delay ||
        a.PlayMode != b.PlayMode || a.ItemCount() != b.ItemCount()) {
        return false;
    }
    for (int i = 0; i < a.ItemCount(); ++i) {
        if (a.NameAt(i) != b.NameAt(i)) return false;
        if (depthLeft > 1 && !SameForm(a.ChildAt(i), b.ChildAt(i), depthLeft - 1)) return false;
    }
    return true;
}

// Everything a profile holds (key 0 is never written): what ProfileText of each would compare.
bool SameProfile(const ConfigDocument& a, const ConfigDocument& b) {
    if (a.DeviceModel != b.DeviceModel) return false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        if (a.LightColours[static_cast<std::size_t>(key)] != b.LightColours[static_cast<std::size_t>(key)]) return false;
    }
    if (!SameForm(a.ComboLibrary, b.ComboLibrary, kMaxListDepth) || !SameForm(a.MacroLibrary, b.MacroLibrary, kMaxListDepth) ||
        !SameForm(a.EmulationLibrary, b.EmulationLibrary, kMaxListDepth)) {
        return false;
    }
    for (int slot = kFirstKeyIndex * kLayerCount; slot < kDocumentSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (a.Categories[s] != b.Categories[s] || a.AssignedHw[s] != b.AssignedHw[s] ||
            !SameForm(a.KeyActions[s], b.KeyActions[s], kMaxListDepth)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::MarkupDocument::SetAnsiCodePage(936);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fresh documents per input, freed at the end: memory kept from one input to the next
    // would look like a leak to the fuzzer, which then runs the input again to check.
    const auto first = std::make_unique<ConfigDocument>();
    const auto second = std::make_unique<ConfigDocument>();
    qv::MarkupDocument reader;
    std::wstring text;
    reader.DecodeFileBytes(std::string_view(reinterpret_cast<const char*>(data), size), text);
    // A gap of 65535 items is a few bytes of input but 7 MB of fresh memory under the sanitizers;
    // a smaller allowance reaches the same bounds (gaps, the allowance running out) at a
    // fraction of the cost. The unit tests load the full allowance.
    LoadProfileText(*first, text, kFuzzGapItems);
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
    if (!SameProfile(*first, *second)) __builtin_trap();
    return 0;
}
