#include "app/main/CompareList.h"

#include "core/model/ConfigDocument.h"

namespace qv {

QString CompareListText(const ConfigDocument& doc, const DocumentState& shown, const DocumentState& keyboard) {
    const bool chinese = doc.Language == kLanguageChinese;
    const auto differences = conversion::CompareConfigurations(doc, shown, keyboard, chinese);
    const conversion::DifferenceWording wording{chinese, chinese ? L"当前配置" : L"this configuration",
                                                chinese ? L"键盘" : L"keyboard"};
    if (differences.empty())
        return QString::fromUtf8(chinese ? "键盘与当前配置相同。" : "The keyboard holds this configuration.");
    QString text;
    constexpr std::size_t kLinesShown = 40;
    for (std::size_t i = 0; i < differences.size() && i < kLinesShown; ++i)
        text += QString::fromStdWString(conversion::DescribeDifference(doc, differences[i], wording)) + QStringLiteral("\n");
    if (differences.size() > kLinesShown)
        text += QString::fromUtf8(chinese ? "…另有 %1 处不同" : "… and %1 more").arg(differences.size() - kLinesShown);
    return text.trimmed();
}

}  // namespace qv
