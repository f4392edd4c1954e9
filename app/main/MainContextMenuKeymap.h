#pragma once
// "Export keymap…" of the keyboard picture's menu: asks where, by the platform services' save
// dialog (format by extension, folder remembered), writes the configuration's keymap and says
// why when it could not.
#include <QString>

class ConfigDocument;
class QWidget;

namespace qv {

// `profileName` is the file name of the profile last opened or saved, empty when none was;
// `colours` adds the page of backlight colours.
void ExportKeymapFromMenu(QWidget* parent, const ConfigDocument& doc, const QString& profileName, bool colours);

}  // namespace qv
