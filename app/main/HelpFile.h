#pragma once
// Where the help is: the help file beside the program when it is there, else the short
// manual shipped with the program in the current language.
#include <QString>

#include "core/language/Language.h"

namespace qv {

inline constexpr const char* kHelpFileName = "39QV(XRGB)Ble.chm";

// The document to open for the help in `language` (the manual is named by its code). Looks
// beside the program, then in the installed data folder; the help file's path when nothing is
// found.
QString HelpDocumentPath(Language language);

// The same search from a given program folder (tests).
QString HelpDocumentPathFrom(const QString& programDir, Language language);

}  // namespace qv
