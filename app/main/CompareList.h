#pragma once
// The text of the comparison of the configuration shown with what the keyboard holds, as its
// message box lists it in the window's language: one line per difference, at most 40, and how
// many more there are.
#include <vector>

#include <QString>

#include "core/jobs/ConversionDiff.h"

namespace qv {

QString CompareListText(const ConfigDocument& doc, const DocumentState& shown, const DocumentState& keyboard);

}  // namespace qv
