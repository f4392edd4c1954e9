#pragma once
// The names windows put in their titles and message boxes: the program's own, and the
// attached model's from the model table.
#include <QString>

#include "hwi/Models.h"

namespace qv {

inline QString ProgramName() { return QStringLiteral("39QV(XRGB)Ble"); }

inline QString ModelTitle(int model) {
    const std::string_view name = hwi::ModelByValue(model).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace qv
