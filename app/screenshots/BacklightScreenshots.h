#pragma once
// Pictures of the backlight windows for the screenshot command: the settings window with a
// rainbow of key colours, and the multi-key window with some keys chosen.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves backlight-<suffix> and multikey-<suffix> into the folder; false when one could not be
// made or written.
bool RenderBacklightScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
