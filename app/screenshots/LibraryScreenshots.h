#pragma once
// Pictures of the library pages for the screenshot command: the Macro page with a recorded
// macro, the Emulate page and the macro insert menu, in one language.
#include <QString>

class ConfigDocument;

namespace qv {

// Saves the pictures into the folder, their names ending in `suffix`; false when one could
// not be made or written.
bool RenderLibraryScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix);

}  // namespace qv
