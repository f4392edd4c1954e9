/*
 * Finds or makes the profiles folder under the XDG data home, lists the .pro files in it in sorted
 * order, and turns a name given by a caller into either an absolute path or a file in that folder.
 */
#include "core/jobs/ProfileShelf.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace jobs {

std::optional<std::filesystem::path> ProfilesFolder() {
    std::filesystem::path base;
    const char* data = std::getenv("XDG_DATA_HOME");
    // An XDG_DATA_HOME that is empty or relative is ignored, as is a HOME that does not start with
    // '/'; with neither, there is no folder.
    if (data && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    const std::filesystem::path folder = base / "org.qvconfig.Configurator" / "profiles";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The is_directory check makes sure the path that now exists is a folder before it is handed
    // out.
    if (error || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

std::vector<std::filesystem::path> ListProfiles(const std::filesystem::path& folder, std::size_t limit) {
    std::vector<std::filesystem::path> profiles;
    std::error_code error;
    // A failing read stops the listing and keeps what was found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".pro" && it->is_regular_file(error)) profiles.push_back(it->path());
    }
    // Sorting by full path comes before the limit, so the cut keeps the first names in order.
    std::sort(profiles.begin(), profiles.end());
    if (profiles.size() > limit) profiles.resize(limit);
    return profiles;
}

std::optional<std::filesystem::path> ResolveProfileName(const std::string& name, const std::filesystem::path& folder) {
    const std::filesystem::path given(name);
    // An absolute path is returned without checking that it exists.
    if (given.is_absolute()) return given;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
    std::error_code error;
    // The exact name is tried before the name with ".pro" added, so "work" finds a file named
    // "work" before one named "work.pro".
    for (const std::filesystem::path& candidate : {folder / name, folder / (name + ".pro")})
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return std::nullopt;
}

}  // namespace jobs
