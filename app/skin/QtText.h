#pragma once
// A bilingual UTF-8 text as Qt shows it: the language's text, picked by Bilingual::in.
#include <QString>

#include "core/language/Language.h"

namespace qv {

inline QString QtText(const Bilingual<const char*>& text, Language language) {
    return QString::fromUtf8(text.in(language));
}

}  // namespace qv
