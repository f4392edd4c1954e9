#pragma once
// What the program remembers between runs: the language last chosen and the folders last used
// for profiles and firmware. Kept with QSettings in the user's configuration folder.
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "app/platform/PlatformServices.h"
#include "core/language/Language.h"

class QSettings;

namespace qv {

class ProgramSettings {
public:
    ProgramSettings();                             // the user's own settings
    explicit ProgramSettings(const QString& file);  // a file of its own (tests)
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    // The language last chosen, stored by its code; nothing when never chosen or the stored
    // value is no language's code.
    std::optional<Language> language() const;
    void setLanguage(Language language);

    // The folder last used for a kind of file; empty when none.
    QString folder(FileKind kind) const;
    void setFolder(FileKind kind, const QString& folder);

    // The profiles opened lately, newest first, at most kRecentProfiles.
    QStringList recentProfiles() const;
    void addRecentProfile(const QString& path);

private:
    std::unique_ptr<QSettings> settings_;
};

inline constexpr int kRecentProfiles = 8;

// list with path put first: once, and cut to kRecentProfiles.
QStringList WithRecent(QStringList list, const QString& path);

// The language a locale name (as in LANG: "zh_TW.UTF-8", "de_DE") starts the program in:
// Chinese locales Chinese, every other English; none ("", "C", "POSIX") the default, Chinese.
Language LanguageOfLocale(const QString& localeName);

// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG.
QString DesktopLocaleName();

// The language of this start: the command line's, else the one last chosen, else the locale's.
Language StartLanguage(const std::optional<Language>& commandLine, const ProgramSettings& settings,
                       const QString& localeName);

}  // namespace qv
