/*
 * Backs up the keyboard's configuration before a firmware download and keeps the backup folder
 * bounded. BackUpKeyboard picks a free file name from BackupFileName and captures the document's
 * own state. It then runs the read-all job into that same document, saves the result as a profile,
 * and restores the captured state so unsaved edits survive the read. PruneBackups then deletes the
 * oldest files that IsBackupName recognises, and the two text functions turn a path or a result's
 * error into the bilingual message.
 */
#include "core/jobs/JobCoreBackup.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/model/ConfigDocument.h"
#include "core/model/Utf8Text.h"
#include "core/profile/Profile.h"
#include "hwi/Models.h"

namespace jobs {
namespace {

// The application id names the folder under the state home; kMaxVersionInName caps how much of the
// keyboard-supplied version is looked at.
constexpr std::string_view kApplicationId = "org.qvconfig.Configurator";
constexpr std::string_view kExtension = ".pro";
constexpr std::size_t kMaxVersionInName = 32;

// Only ASCII letters, digits, '.', '-' and '_' pass; every other byte is unsafe, including each
// byte of a multi-byte UTF-8 character.
bool SafeInName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// "39QV(XRGB)Ble" -> "39QV_XRGB_Ble": names that need no quoting in a shell.
std::string NamePart(std::string_view text, std::size_t limit, bool dropUnsafe) {
    std::string part;
    // substr clamps limit to the text's length, so passing size() keeps all of it. An unsafe
    // character becomes '_' for model names and is dropped for versions, and trailing underscores
    // are trimmed: "A(B)" gives "A_B_" and then "A_B".
    for (char c : text.substr(0, limit)) {
        if (SafeInName(c)) part += c;
        else if (!dropUnsafe) part += '_';
    }
    while (!part.empty() && part.back() == '_') part.pop_back();
    return part;
}

// The name must be longer than ".pro", end with it, and start with a known model's safe name plus
// '-', so that PruneBackups never deletes other files.
bool IsBackupName(const std::string& name) {
    if (name.size() <= kExtension.size() || name.substr(name.size() - kExtension.size()) != kExtension) return false;
    for (const hwi::ModelInfo& model : hwi::kModels) {
        // Built exactly as BackupFileName builds its model part, so every name this code writes
        // matches its own model's prefix.
        const std::string prefix = NamePart(model.name, model.name.size(), false) + "-";
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// An absolute XDG_STATE_HOME is used as it is. Otherwise HOME is tried, then the password database
// entry for the current user, then the temporary directory, and .local/state is appended to
// whichever is found.
std::filesystem::path StateHome() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state != '\0') {
        std::filesystem::path base = state;
        if (base.is_absolute()) return base;  // relative values are to be ignored
    }
    std::filesystem::path home;
    if (const char* value = std::getenv("HOME"); value != nullptr && *value != '\0') home = value;
    else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
    else home = std::filesystem::temp_directory_path();
    return home / ".local" / "state";
}

// Saves into directory, creating it first; why that failed, or nothing.
std::string SaveProfileIn(const ConfigDocument& doc, const std::filesystem::path& directory,
                          const std::filesystem::path& path);

}  // namespace

std::filesystem::path BackupDirectory() { return StateHome() / kApplicationId / "backups"; }

std::string BackupFileName(int deviceModel, std::string_view version, std::chrono::system_clock::time_point when) {
    const hwi::ModelInfo& model = hwi::ModelByValue(deviceModel);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills a caller-owned struct, so this conversion does not share static storage
    // with other threads.
    localtime_r(&seconds, &local);
    char stamp[32] = {};
    // The fixed-width fields use '-' and '_' instead of ':' and spaces, so names stay shell-safe
    // and sort by time within a model.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = NamePart(model.name, model.name.size(), false) + "-" + stamp;
    const std::string from = NamePart(version, kMaxVersionInName, true);
    // An empty or wholly unsafe version becomes "unknown", so the version part is never empty.
    name += "-" + (from.empty() ? std::string("unknown") : from);
    return name + std::string(kExtension);
}

BackupResult BackUpKeyboard(ConfigDocument& doc, std::string_view version, const std::filesystem::path& directory,
                            const JobSettings& settings, std::chrono::system_clock::time_point when) {
    BackupResult result;
    const std::string name = BackupFileName(doc.DeviceModel, version, when);
    // If the name is taken, suffixes -2 up to -99 are tried: "X.pro" existing gives "X-2.pro".
    // After -99 the last candidate is kept whether or not it exists.
    result.path = directory / name;
    // Two downloads within one second keep both backups.
    for (int n = 2; std::filesystem::exists(result.path) && n < 100; ++n)
        result.path = directory / (name.substr(0, name.size() - kExtension.size()) + "-" + std::to_string(n) +
                                   std::string(kExtension));
    // The read-all job overwrites doc with the keyboard's configuration. Capturing first lets
    // Restore below put back the user's state on every path, before any return.
    const DocumentState mine = DocumentState::Capture(doc);
    // Notify is 0 and no cancel token is given, so the read posts nothing and runs to its end.
    result.read = RunDeviceJob(kJobReadAll, doc, 0, settings);
    if (result.read) result.keyboard = DocumentState::Capture(doc);
    // The save runs while doc still holds the keyboard's data, before Restore. After a failed read
    // nothing is saved and saveError stays empty.
    const std::string saveError = result.read ? SaveProfileIn(doc, directory, result.path) : std::string();
    mine.Restore(doc);
    if (!result.read) {
        result.error = "reading the keyboard's keys and colours failed";
        return result;
    }
    if (!saveError.empty()) {
        result.error = saveError;
        return result;
    }
    result.ok = true;
    // Pruning runs only after a successful save, so the new file is one of the kept ones; pruning
    // errors are not reported.
    PruneBackups(directory);
    return result;
}

namespace {
std::string SaveProfileIn(const ConfigDocument& doc, const std::filesystem::path& directory,
                          const std::filesystem::path& path) {
    std::error_code error;
    // create_directories reports no error when the directory already exists.
    std::filesystem::create_directories(directory, error);
    if (error) return "cannot create " + directory.string() + ": " + error.message();
    if (const ProfileResult saved = SaveProfile(doc, path); !saved)
        return "cannot write " + path.string() + (saved.message.empty() ? "" : ": " + ToUtf8(saved.message));
    return {};
}
}  // namespace

void PruneBackups(const std::filesystem::path& directory, std::size_t keep) {
    struct Found {
        std::filesystem::file_time_type time;
        std::filesystem::path path;
    };
    std::vector<Found> found;
    std::error_code error;
    // An iteration error ends the scan, so a missing directory yields nothing and removes nothing.
    // Per-entry errors are ignored: a failed type check skips the entry.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !IsBackupName(it->path().filename().string())) continue;
        found.push_back({it->last_write_time(ignored), it->path()});
    }
    // With keep 10 and 12 backups found, the sort puts them newest first and the entries at
    // indices 10 and 11 are removed. A failed removal is ignored.
    if (found.size() <= keep) return;
    // Newest first: by time, and by name (which holds the time) where times tie.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
    });
    for (std::size_t i = keep; i < found.size(); ++i) std::filesystem::remove(found[i].path, error);
}

std::string BackupSavedText(const std::filesystem::path& path, qv::Language language) {
    return qv::Bilingual<std::string>{"按键与灯光设置已备份到：" + path.string(),
                                      "The keys and colours were backed up to: " + path.string()}
        .in(language);
}

std::string BackupFailedQuestion(const BackupResult& result, qv::Language language) {
    return qv::Bilingual<std::string>{
        "无法备份按键与灯光设置（" + result.error + "）。\r\n不备份，继续下载固件吗？",
        "The keys and colours could not be backed up (" + result.error + ").\r\nDownload the firmware without a backup?"}
        .in(language);
}

}  // namespace jobs
