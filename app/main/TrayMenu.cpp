/*
 * Builds the notification icon's menu from the profiles folder listing and the recent profile
 * list, shows it at the pointer, and turns the returned command back into a Choice. Each list has
 * its own command base, so subtracting the base recovers a position in that list.
 */
#include "app/main/TrayMenu.h"

#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <vector>

#include "app/platform/PlatformServices.h"
#include "app/platform/ProgramSettings.h"
#include "app/skin/QtText.h"
#include "core/jobs/ProfileShelf.h"

namespace qv::tray {

Choice RunMenu(QWidget* owner, Language language) {
    const auto folder = jobs::ProfilesFolder();
    const auto profiles = folder ? jobs::ListProfiles(*folder) : std::vector<std::filesystem::path>{};
    // The recent list is cut to kRecentProfiles before missing files are dropped, so fewer entries
    // than that can appear.
    QStringList recent = Platform().recentProfiles().mid(0, kRecentProfiles);
    recent.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
    std::vector<MenuEntry> menu;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        menu.push_back({kFirstProfileCommand + static_cast<int>(i), QString::fromStdString(profiles[i].stem().string())});
    for (qsizetype i = 0; i < recent.size(); ++i)
        menu.push_back({kFirstRecentCommand + static_cast<int>(i), QFileInfo(recent[i]).fileName()});
    // This entry is greyed out when there is no profiles folder.
    menu.push_back({kOpenProfilesCommand, QtText({"打开配置文件夹", "Open profiles folder"}, language), {}, folder.has_value()});
    menu.push_back({kShowCommand, QtText({"显示", "Show"}, language)});
    menu.push_back({kExitCommand, QtText({"关闭", "Exit"}, language)});

    const int command = Platform().popupMenu(owner, Platform().cursorPosition(), menu);
    using Action = Choice::Action;
    // Command 102 maps to the third listed profile. Any command that matches nothing, including a
    // dismissed menu, falls through to an empty Choice with Action::None.
    if (const int profile = command - kFirstProfileCommand; profile >= 0 && profile < static_cast<int>(profiles.size()))
        return {Action::WriteProfile, QString::fromStdString(profiles[static_cast<std::size_t>(profile)].string())};
    if (const int lately = command - kFirstRecentCommand; lately >= 0 && lately < recent.size())
        return {Action::WriteProfile, recent[lately]};
    // The folder is checked again, so the path is never built from an empty optional.
    if (command == kOpenProfilesCommand && folder) return {Action::OpenProfilesFolder, QString::fromStdString(folder->string())};
    if (command == kShowCommand) return {Action::Show, {}};
    if (command == kExitCommand) return {Action::Exit, {}};
    return {};
}

}  // namespace qv::tray
