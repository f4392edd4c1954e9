#pragma once
// The main window in the states the mouse and keyboard put it in, for the screenshot command:
// key A dragged over key C, three keys chosen with Ctrl+click, and the keyboard focus on key 1.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves main-drag-<suffix>, main-selection-<suffix> and main-focus-<suffix> into the folder; false when one could
// not be written. The document's configuration is left as it was.
bool RenderEditingScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
