#pragma once
// Writing the press counters to a CSV file, in the format qvctl counters --csv prints.
#include <QString>

class ConfigDocument;

namespace qv {

// Written whole or not at all: a failure leaves any file already there as it was, and
// `error` says why.
bool SavePressCountsFile(const ConfigDocument& doc, const QString& path, QString* error);

}  // namespace qv
