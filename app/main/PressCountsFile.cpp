/*
 * Writes the press counts as CSV through QSaveFile, which replaces the target only when commit
 * succeeds.
 */
#include "app/main/PressCountsFile.h"

#include <QSaveFile>

#include "core/model/PressCounts.h"

namespace qv {

bool SavePressCountsFile(const ConfigDocument& doc, const QString& path, QString* error) {
    const std::string csv = PressCountsCsv(doc);
    QSaveFile file(path);
    // A short write counts as a failure too; the reason is prefixed with the path.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) || !file.commit()) {
        if (error) *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

}  // namespace qv
