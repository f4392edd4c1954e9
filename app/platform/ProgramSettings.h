#pragma once
// What the program remembers between runs: the language last chosen and the folders last used
// for profiles and firmware. Kept with QSettings in the user's configuration folder.
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "app/platform/PlatformServices.h"

class QSettings;

namespace qv {

class ProgramSettings {
public:
    ProgramSettings();                             // the user's own settings
    explicit ProgramSettings(const QString& file);  // a file of its own (tests)
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    // "zh-CN" or "en-US"; nothing when never chosen or the stored value is not one of them.
    std::optional<std::string> language() const;
    void setLanguage(const std::string& language);

    // The folder last used for a kind of file; empty when none.
    QString folder(FileKind kind) const;
    void setFolder(FileKind kind, const QString& folder);

private:
    std::unique_ptr<QSettings> settings_;
};

// The language a locale name (as in LANG: "zh_TW.UTF-8", "de_DE") starts the program in:
// Chinese locales "zh-CN", every other "en-US"; none ("", "C", "POSIX") keeps "zh-CN".
std::string LanguageOfLocale(const QString& localeName);

// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG.
QString DesktopLocaleName();

// The language of this start: the command line's, else the one last chosen, else the locale's.
std::string StartLanguage(const std::optional<std::string>& commandLine, const ProgramSettings& settings,
                          const QString& localeName);

}  // namespace qv
