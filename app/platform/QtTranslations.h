#pragma once
// Qt's own translations follow the program's language, so the standard buttons of message
// boxes and the file dialogs read in Chinese in the Chinese interface.
#include <string_view>

namespace qv {

// Installs Qt's Chinese translation for "zh-CN" and removes it for any other language.
// False when the language wants a translation this system does not have (the package
// qt6-translations-l10n); the dialogs then stay in English.
bool ApplyQtTranslations(std::string_view language);

// Whether Qt's Chinese translation is installed in the application now.
bool QtChineseTranslationInstalled();

}  // namespace qv
