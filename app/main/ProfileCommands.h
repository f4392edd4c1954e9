#pragma once
// Saving and opening profile files from the windows: the result and, on failure, a reason
// to show. A profile that cannot be read leaves the configuration as it was.
#include <QString>

class ConfigDocument;

namespace qv {

bool SaveProfileFile(ConfigDocument& doc, const QString& path, QString* error);
bool LoadProfileFile(ConfigDocument& doc, const QString& path, QString* error);

}  // namespace qv
