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
    const std::wstring saved = ProfileText(*first);
    LoadProfileText(*second, saved);
    if (ProfileText(*second) != saved) __builtin_trap();
    return 0;
}
