#pragma once
// Qt's own translations follow the program's language, so the standard buttons of message
// boxes and the file dialogs read in Chinese in the Chinese interface.
#include "core/language/Language.h"

namespace qv {

// Installs Qt's translation for the language and removes that of any other. Qt's own texts are
// English, so English needs none. False when the language wants a translation this system does
// not have (the package qt6-translations-l10n); the dialogs then stay in English.
bool ApplyQtTranslations(Language language);

// Whether Qt's translation for the language is installed in the application now.
bool QtTranslationInstalled(Language language);

}  // namespace qv
