#pragma once
// What the keyboard picture's right-click menu opens, for the screenshot command: the press
// heatmap with the counts a virtual keyboard comes with, and the list of a comparison with
// the keyboard.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves heatmap-<suffix> and compare-<suffix> into the folder; false when one could not be
// written. The document's language and model are used; its configuration and counters are
// left as they were.
bool RenderMenuScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
