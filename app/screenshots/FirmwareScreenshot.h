#pragma once
// The firmware update window for the screenshot command: a chosen file and a download halfway.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves firmware-<suffix> into the folder; false when it could not be made or written.
bool RenderFirmwareScreenshot(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
