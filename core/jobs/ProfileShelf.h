#pragma once
// The user's profiles folder, which the notification-area menu lists and `qvctl apply NAME`
// picks from: $XDG_DATA_HOME/org.qvconfig.Configurator/profiles (~/.local/share/... without it).
// No Qt.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jobs {

// The folder, made on first use; nothing when it cannot be made.
std::optional<std::filesystem::path> ProfilesFolder();

// The profiles in folder (regular "*.pro" files), by name, at most limit of them.
std::vector<std::filesystem::path> ListProfiles(const std::filesystem::path& folder, std::size_t limit = 40);

// What NAME means: an absolute path as it is; else a profile of folder by its file name, with
// or without ".pro". Names that would leave the folder ("..", "a/b") mean nothing.
std::optional<std::filesystem::path> ResolveProfileName(const std::string& name, const std::filesystem::path& folder);

}  // namespace jobs
