#include "app/main/InfoText.h"

#include "app/model/ConfigDocument.h"
#include "app/model/KeyCodes.h"

namespace qv::mainwin {
namespace {

constexpr std::size_t kSummaryLimit = 120;

bool EndsWithFirst(std::wstring_view text, std::wstring_view suffix) {
    const auto at = text.find(suffix);
    return at != std::wstring_view::npos && at + suffix.size() == text.size();
}

std::wstring JoinSteps(const std::vector<std::wstring>& steps, std::wstring_view separator) {
    std::wstring joined;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) joined += separator;
        joined += steps[i];
    }
    return joined;
}

std::wstring SummaryOfMacro(const std::vector<std::wstring>& steps) {
    std::wstring summary;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) summary += L",";
        summary += ShortenMacroStep(steps[i]);
        if (summary.size() > kSummaryLimit) {
            summary += L" ... ...";
            break;
        }
    }
    return summary;
}

std::wstring KindOf(const ConfigDocument& doc, int keyIndex, int layer, int* kind) {
    const int slot = SlotOf(keyIndex, layer);
    *kind = doc.Categories[static_cast<std::size_t>(slot)];
    return CategoryName(doc, doc.Language, *kind);
}

}  // namespace

std::wstring ShortenMacroStep(std::wstring_view text) {
    if (text.size() > 4 && text.front() == L'<' && text.find(L'>') == text.size() - 1)
        return std::wstring(text.substr(1, text.size() - 5));
    if (text.size() > 5 && EndsWithFirst(text, kPressSuffix))
        return std::wstring(text.substr(0, text.size() - kPressSuffix.size()));
    if (text.size() > 3 && EndsWithFirst(text, kReleaseSuffix))
        return std::wstring(text.substr(0, text.size() - kReleaseSuffix.size()));
    return std::wstring(text);
}

std::wstring AssignmentSummary(const ConfigDocument& doc, int keyIndex, int layer) {
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex || !IsValidLayer(layer)) return {};
    const auto slot = static_cast<std::size_t>(SlotOf(keyIndex, layer));
    const auto& steps = doc.KeyActions[slot].Names();
    switch (static_cast<ActionCategory>(doc.Categories[slot])) {
    case ActionCategory::Single:
    case ActionCategory::Multimedia:
    case ActionCategory::Mouse:
    case ActionCategory::Function:
    case ActionCategory::Power:
        return KeyNameOfHw(doc, doc.AssignedHw[slot]);
    case ActionCategory::Combo:
    case ActionCategory::Emulation:
        return JoinSteps(steps, L" | ");
    case ActionCategory::Macro:
        return SummaryOfMacro(steps);
    case ActionCategory::NotSet:
        break;
    }
    return {};
}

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
