#pragma once
// The text of the comparison with the keyboard, as its message box lists it: one line per
// difference, at most 40, and how many more there are.
#include <vector>

#include <QString>

#include "app/jobs/ConversionDiff.h"

namespace qv {

QString CompareListText(const ConfigDocument& doc, const std::vector<conversion::ConfigDifference>& differences);

}  // namespace qv
