/*
 * Keeps the program's remembered choices in an INI-format QSettings object and works out the
 * language a run starts in. The settings object is either the user's own file or a file given by
 * the caller, and every setter writes the file at once with sync. Readers trim what they read to
 * the same bounds the writers keep. StartLanguage takes the command line first, then the
 * remembered language, then the desktop locale, which DesktopLocaleName reads from the environment
 * and LanguageOfLocale maps to a language.
 */
#include "app/platform/ProgramSettings.h"

#include <QSettings>

namespace qv {
namespace {

// Profile, and any value the switch does not name, falls through to the profiles key.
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

std::optional<Language> ProgramSettings::language() const {
    return LanguageOfCode(settings_->value(QStringLiteral("language")).toString().toStdString());
}

// sync writes the file now, so the choice is on disk before the program goes on.
void ProgramSettings::setLanguage(Language language) {
    settings_->setValue(QStringLiteral("language"), QString::fromUtf8(CodeOf(language)));
    settings_->sync();
}

QString ProgramSettings::folder(FileKind kind) const { return settings_->value(FolderKey(kind)).toString(); }

void ProgramSettings::setFolder(FileKind kind, const QString& folder) {
    settings_->setValue(FolderKey(kind), folder);
    settings_->sync();
}

QStringList ProgramSettings::recentProfiles() const {
    // The stored list is the user's file; hold it to the same bound as what is written.
    QStringList list = settings_->value(QStringLiteral("recent/profiles")).toStringList();
    // Empty paths are dropped before the cut, so a blank entry in the file does not take one of
    // the eight places.
    list.removeAll(QString());
    return list.mid(0, kRecentProfiles);
}

void ProgramSettings::addRecentProfile(const QString& path) {
    settings_->setValue(QStringLiteral("recent/profiles"), WithRecent(recentProfiles(), path));
    settings_->sync();
}

// For example, [a, b, c] with b gives [b, a, c], and a ninth distinct path pushes the oldest of
// eight off the end.
QStringList WithRecent(QStringList list, const QString& path) {
    list.removeAll(path);
    list.prepend(path);
    return list.mid(0, kRecentProfiles);
}

Language LanguageOfLocale(const QString& localeName) {
    const QString name = localeName.trimmed();
    // "C", "C.UTF-8" and "POSIX" name no language, so they get kDefaultLanguage like an unset
    // locale; a name LanguageOfLocaleName does not know falls to English.
    if (name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
        name == QLatin1String("POSIX"))
        return kDefaultLanguage;
    return LanguageOfLocaleName(name.toStdString()).value_or(Language::English);
}

QString DesktopLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is skipped, so LANG still counts when LC_ALL is empty.
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return {};
}

Language StartLanguage(const std::optional<Language>& commandLine, const ProgramSettings& settings,
                       const QString& localeName) {
    if (commandLine) return *commandLine;
    if (auto remembered = settings.language()) return *remembered;
    return LanguageOfLocale(localeName);
}

}  // namespace qv
