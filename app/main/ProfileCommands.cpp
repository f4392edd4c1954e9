#include "app/main/ProfileCommands.h"

#include "app/model/ConfigDocument.h"

namespace qv {

bool SaveProfileFile(ConfigDocument&, const QString&, QString* error) {
    if (error) *error = QStringLiteral("profiles are not available in this build");
    return false;
}

bool LoadProfileFile(ConfigDocument&, const QString&, QString* error) {
    if (error) *error = QStringLiteral("profiles are not available in this build");
    return false;
}

}  // namespace qv
