/*
 * Builds the pieces of the main window's info text in the document's language. These are the title
 * block with the model name and the highest and lowest keys, the hovered key's count with one line
 * per Fn layer, one key's meaning on one layer, and a padded key name. A key's kind is read from
 * the document's per-slot categories, and its wording from AssignmentSummary.
 */
#include "app/main/InfoText.h"

#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "hwi/Models.h"

namespace qv::mainwin {
namespace {

// Maps the key and layer to a slot, stores that slot's category in *kind and returns the
// category's caption in the document's language.
std::wstring KindOf(const ConfigDocument& doc, int keyIndex, int layer, int* kind) {
    const int slot = SlotOf(keyIndex, layer);
    *kind = doc.Categories[static_cast<std::size_t>(slot)];
    return CategoryName(doc, doc.Language, *kind);
}

}  // namespace

// Each char of the model name becomes one wide character. The text ends on the open "Counter: "
// label, which the hovered key's count follows.
std::wstring InfoBaseText(int model, Language language, const std::wstring& highest, const std::wstring& lowest) {
    const std::string_view name = hwi::ModelByValue(model).name;
    const std::wstring product = std::wstring(name.begin(), name.end()) + L" ";
    return product + Bilingual<std::wstring>{L"编程软件 [版本 1.1.3]\r\n\r\n高频键：" + highest + L" 低频键：" + lowest +
                                                 L"\r\n敲击次数：",
                                             L"Programming Software [Ver 1.1.3]\r\n\r\nHighest: " + highest +
                                                 L" Lowest: " + lowest + L"\r\nCounter: "}
                         .in(language);
}

std::wstring HoveredKeyText(const ConfigDocument& doc, int keyIndex) {
    // Indexes outside kFirstKeyIndex..kLastKeyIndex give empty text, so the base text stands
    // alone.
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex) return {};
    std::wstring text;
    const int count = doc.PressCounts[static_cast<std::size_t>(keyIndex)];
    // A negative count is left out, so the layer lines follow the label directly.
    if (count >= 0) text += std::to_wstring(count);

    struct Line {
        Bilingual<const wchar_t*> lead;
        int layer;
    };
    // Only the first lead opens with a blank line, which sets the three layer lines apart from the
    // count.
    static constexpr Line kLines[] = {
        {{L"\r\n\r\n无FN键：", L"\r\n\r\nNoneFN Key："}, NoneFN},
        {{L"\r\n左FN键：", L"\r\nLeftFN Key："}, LeftFN},
        {{L"\r\n右FN键：", L"\r\nRightFN Key："}, RightFN},
    };
    for (const Line& line : kLines) {
        int kind = 0;
        const std::wstring kindName = KindOf(doc, keyIndex, line.layer, &kind);
        text += line.lead.in(doc.Language);
        text += kindName + L" " + AssignmentSummary(doc, keyIndex, line.layer);
    }
    return text;
}

std::wstring KeyOnLayerText(const ConfigDocument& doc, int keyIndex, int layer) {
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex || !IsValidLayer(layer)) return {};
    int kind = 0;
    const std::wstring kindName = KindOf(doc, keyIndex, layer, &kind);
    const std::wstring summary = AssignmentSummary(doc, keyIndex, layer);
    // An empty summary leaves the kind's caption alone, without a trailing space.
    return summary.empty() ? kindName : kindName + L" " + summary;
}

std::wstring PressedKeyName(const std::wstring* caption) {
    // Five spaces stand in the title when the key is unknown, matching the width convention of the
    // "%s " form.
    if (!caption) return L"     ";
    return *caption + L" ";
}

}  // namespace qv::mainwin
