#include "app/main/ProfileCommands.h"

#include <filesystem>

#include <QFile>

#include "core/model/ConfigDocument.h"
#include "core/profile/Profile.h"

namespace qv {
namespace {

// The bytes Qt itself would hand the file system. A wide string would go through the C++
// locale's conversion, which throws for any non-ASCII name under the default "C" locale.
std::filesystem::path PathOf(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

bool Report(const ProfileResult& result, QString* error) {
    if (!result && error) *error = QString::fromStdWString(result.message);
    return static_cast<bool>(result);
}

}  // namespace

bool SaveProfileFile(ConfigDocument& doc, const QString& path, QString* error) {
    return Report(SaveProfile(doc, PathOf(path)), error);
}

bool LoadProfileFile(ConfigDocument& doc, const QString& path, QString* error) {
    return Report(LoadProfile(doc, PathOf(path)), error);
}

}  // namespace qv
