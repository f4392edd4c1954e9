#pragma once
// The main window while keys are edited many at a time, for the screenshot command: key A
// dragged over key C, and three keys chosen with Ctrl+click.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves main-drag-<suffix> and main-selection-<suffix> into the folder; false when one could
// not be written. The document's configuration is left as it was.
bool RenderEditingScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
