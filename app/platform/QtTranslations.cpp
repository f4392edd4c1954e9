#include "app/platform/QtTranslations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv {
namespace {

// Loaded once, kept for the program's life, installed and removed as the language changes.
struct ChineseTranslation {
    std::unique_ptr<QTranslator> translator;
    bool loadTried = false;
    bool installed = false;
};

ChineseTranslation& Chinese() {
    static ChineseTranslation state;
    return state;
}

}  // namespace

bool ApplyQtTranslations(std::string_view language) {
    ChineseTranslation& chinese = Chinese();
    if (language != "zh-CN") {
        if (chinese.installed) QCoreApplication::removeTranslator(chinese.translator.get());
        chinese.installed = false;
        return true;
    }
    if (!chinese.loadTried) {
        chinese.loadTried = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            chinese.translator = std::move(translator);
    }
    if (!chinese.translator) return false;
    if (!chinese.installed) chinese.installed = QCoreApplication::installTranslator(chinese.translator.get());
    return chinese.installed;
}

bool QtChineseTranslationInstalled() { return Chinese().installed; }

}  // namespace qv
