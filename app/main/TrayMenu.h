#pragma once
// The notification icon's right-click menu: the profiles of the profiles folder, then the
// profiles opened lately that still exist (newest first), then "Open profiles folder", "Show"
// and "Exit". The menu says what was chosen; the main window does it.
#include <QString>

#include "core/language/Language.h"

class QWidget;

namespace qv::tray {

// The menu's commands (a profile's is its first command plus its place in its list).
inline constexpr int kExitCommand = 2;
inline constexpr int kShowCommand = 3;
inline constexpr int kOpenProfilesCommand = 4;
inline constexpr int kFirstProfileCommand = 100;  // one per profile of the profiles folder
inline constexpr int kFirstRecentCommand = 200;   // one per recently opened profile

struct Choice {
    enum class Action { None, WriteProfile, OpenProfilesFolder, Show, Exit };
    Action action = Action::None;
    QString path;  // the profile to write, or the folder to open
};

// Shows the menu at the pointer over owner and answers what was chosen.
Choice RunMenu(QWidget* owner, Language language);

}  // namespace qv::tray
