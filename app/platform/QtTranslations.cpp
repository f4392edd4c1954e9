/*
 * Keeps one Qt translator per language for the program's whole life and switches which one is
 * installed in the application. ApplyQtTranslations removes every other language's installed
 * translator first, then loads the wanted one at most once and installs it. QtTranslationInstalled
 * reports the recorded flag.
 */
#include "app/platform/QtTranslations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv {
namespace {

// Qt's translation file per language; none where Qt's own English serves.
constexpr Bilingual<const char*> kQtTranslationFile{"qtbase_zh_CN", nullptr};

// Loaded once, kept for the program's life, installed and removed as the language changes.
struct Translation {
    std::unique_ptr<QTranslator> translator;
    // Set on the first attempt, so a missing file is looked for only once and later calls fail at
    // once.
    bool loadTried = false;
    bool installed = false;
};

Bilingual<Translation>& Translations() {
    static Bilingual<Translation> state;
    return state;
}

}  // namespace

bool ApplyQtTranslations(Language language) {
    for (Language other : kLanguages) {
        Translation& t = Translations().in(other);
        // Removing the other languages first means a switch to a language with no file leaves no
        // stale translator behind.
        if (other == language || !t.installed) continue;
        QCoreApplication::removeTranslator(t.translator.get());
        t.installed = false;
    }
    const char* file = kQtTranslationFile.in(language);
    // A language with no file, such as English, needs nothing and succeeds.
    if (!file) return true;
    Translation& wanted = Translations().in(language);
    if (!wanted.loadTried) {
        wanted.loadTried = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromLatin1(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            wanted.translator = std::move(translator);
    }
    if (!wanted.translator) return false;
    // The flag takes installTranslator's answer, so an install that was refused is tried again on
    // the next call.
    if (!wanted.installed) wanted.installed = QCoreApplication::installTranslator(wanted.translator.get());
    return wanted.installed;
}

bool QtTranslationInstalled(Language language) { return Translations().in(language).installed; }

}  // namespace qv
