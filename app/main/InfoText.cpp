#include "app/main/InfoText.h"

#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace qv::mainwin {
namespace {

std::wstring KindOf(const ConfigDocument& doc, int keyIndex, int layer, int* kind) {
    const int slot = SlotOf(keyIndex, layer);
    *kind = doc.Categories[static_cast<std::size_t>(slot)];
    return CategoryName(doc, doc.Language, *kind);
}

}  // namespace

std::wstring InfoBaseText(int model, std::string_view language, const std::wstring& highest,
                          const std::wstring& lowest) {
    const std::wstring product = model == 2 ? L"39QV(S)Ble " : model == 3 ? L"39QV(S) " : L"39QV(XRGB)Ble ";
    if (language == kLanguageChinese)
        return product + L"编程软件 [版本 1.1.3]\r\n\r\n高频键：" + highest + L" 低频键：" + lowest +
               L"\r\n敲击次数：";
    return product + L"Programming Software [Ver 1.1.3]\r\n\r\nHighest: " + highest + L" Lowest: " +
           lowest + L"\r\nCounter: ";
}

std::wstring HoveredKeyText(const ConfigDocument& doc, int keyIndex) {
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex) return {};
    std::wstring text;
    const int count = doc.PressCounts[static_cast<std::size_t>(keyIndex)];
    if (count >= 0) text += std::to_wstring(count);

    const bool chinese = doc.Language == kLanguageChinese;
    struct Line {
        const wchar_t* zh;
        const wchar_t* en;
        int layer;
    };
    static constexpr Line kLines[] = {
        {L"\r\n\r\n无FN键：", L"\r\n\r\nNoneFN Key：", NoneFN},
        {L"\r\n左FN键：", L"\r\nLeftFN Key：", LeftFN},
        {L"\r\n右FN键：", L"\r\nRightFN Key：", RightFN},
    };
    for (const Line& line : kLines) {
        int kind = 0;
        const std::wstring kindName = KindOf(doc, keyIndex, line.layer, &kind);
        text += chinese ? line.zh : line.en;
        text += kindName + L" " + AssignmentSummary(doc, keyIndex, line.layer);
    }
    return text;
}

std::wstring PressedKeyName(const std::wstring* caption) {
    if (!caption) return L"     ";
    return *caption + L" ";
}

}  // namespace qv::mainwin
