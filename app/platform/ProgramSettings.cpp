#include "app/platform/ProgramSettings.h"

#include <QSettings>

namespace qv {
namespace {

constexpr const char* kZh = "zh-CN";
constexpr const char* kEn = "en-US";

QString FolderKey(FileKind kind) {
    switch (kind) {
    case FileKind::Firmware: return QStringLiteral("folders/firmware");
    case FileKind::PressCounts: return QStringLiteral("folders/exports");
    case FileKind::Keymap: return QStringLiteral("folders/keymaps");
    case FileKind::Profile: break;
    }
    return QStringLiteral("folders/profiles");
}

}  // namespace

ProgramSettings::ProgramSettings()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("39qv-keyboard"), QStringLiteral("settings"))) {}

ProgramSettings::ProgramSettings(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

ProgramSettings::~ProgramSettings() = default;

std::optional<std::string> ProgramSettings::language() const {
    const QString value = settings_->value(QStringLiteral("language")).toString();
    if (value == QLatin1String(kZh)) return std::string(kZh);
    if (value == QLatin1String(kEn)) return std::string(kEn);
    return std::nullopt;
}

void ProgramSettings::setLanguage(const std::string& language) {
    settings_->setValue(QStringLiteral("language"), QString::fromStdString(language));
    settings_->sync();
}

QString ProgramSettings::folder(FileKind kind) const { return settings_->value(FolderKey(kind)).toString(); }

void ProgramSettings::setFolder(FileKind kind, const QString& folder) {
    settings_->setValue(FolderKey(kind), folder);
    settings_->sync();
}

std::string LanguageOfLocale(const QString& localeName) {
    const QString name = localeName.trimmed();
    if (name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
        name == QLatin1String("POSIX"))
        return kZh;
    return name.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? kZh : kEn;
}

QString DesktopLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return {};
}

std::string StartLanguage(const std::optional<std::string>& commandLine, const ProgramSettings& settings,
                          const QString& localeName) {
    if (commandLine) return *commandLine;
    if (auto remembered = settings.language()) return *remembered;
    return LanguageOfLocale(localeName);
}

}  // namespace qv
