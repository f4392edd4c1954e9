// MarkupDocument on arbitrary file bytes: decoding, lenient parsing, navigation and in-place
// editing must never overrun, and an attribute set on any element must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/profile/MarkupDocument.h"

namespace {

constexpr int kMaxVisits = 4096;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::MarkupDocument::SetAnsiCodePage(936);
    qv::MarkupDocument doc;
    std::wstring text;
    doc.DecodeFileBytes(std::string_view(reinterpret_cast<const char*>(data), size), text);
    doc.SetText(text);
    Check(doc.ResultLog().size() <= qv::MarkupDocument::kResultLogLimit + 512);

    // Walk the whole tree depth first, editing as we go.
    const std::wstring value = L"<&>\"' \u4E2D";
    int visits = 0;
    while (visits < kMaxVisits) {
        if (doc.FindNextElement()) {
            ++visits;
            const std::wstring name = doc.GetTagName();
            Check(!name.empty());
            (void)doc.GetAttribute(L"ID");
            if (visits % 3 == 0) {
                Check(doc.SetAttribute(L"fz", value));
                Check(doc.GetAttribute(L"fz") == value);
            }
            if (visits % 7 == 0) {
                doc.EnterElement();
                Check(doc.AddElement(L"added"));
                Check(doc.GetTagName() == L"added");
                doc.LeaveElement();
                Check(doc.GetTagName() == name);
            }
            doc.EnterElement();
            continue;
        }
        if (doc.ParentPos() == 0) break;
        doc.LeaveElement();
    }
    // Whatever the edits did, the text parses again without trouble for the parser.
    qv::MarkupDocument again;
    again.SetText(doc.Text());
    return 0;
}
