/*
 * Turns the differences between the configuration shown and the one the keyboard holds into
 * message text in the document's language. When nothing differs, the result is a fixed sentence.
 * Otherwise the first 40 differences get one line each, followed by a count of the rest.
 */
#include "app/main/CompareList.h"

#include "app/skin/QtText.h"
#include "core/model/ConfigDocument.h"

namespace qv {

QString CompareListText(const ConfigDocument& doc, const DocumentState& shown, const DocumentState& keyboard) {
    const Language language = doc.Language;
    const auto differences = conversion::CompareConfigurations(doc, shown, keyboard, language);
    const conversion::DifferenceWording wording{language, Bilingual{L"当前配置", L"this configuration"}.in(language),
                                                Bilingual{L"键盘", L"keyboard"}.in(language)};
    if (differences.empty())
        return QtText({"键盘与当前配置相同。", "The keyboard holds this configuration."}, language);
    QString text;
    constexpr std::size_t kLinesShown = 40;
    for (std::size_t i = 0; i < differences.size() && i < kLinesShown; ++i)
        text += QString::fromStdWString(conversion::DescribeDifference(doc, differences[i], wording)) + QStringLiteral("\n");
    if (differences.size() > kLinesShown)
        text += QtText({"…另有 %1 处不同", "… and %1 more"}, language)
                    .arg(differences.size() - kLinesShown);
    return text.trimmed();
}

}  // namespace qv
