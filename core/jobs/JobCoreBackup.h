#pragma once
// The configuration kept before a firmware download: the keyboard's keys and colours read
// whole and saved as a profile under the user's state directory, the newest ten kept. A
// download may reset the keyboard, and the keyboard is the only place the keys live.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/jobs/JobCore.h"
#include "core/language/Language.h"
#include "core/model/DocumentState.h"

class ConfigDocument;

namespace jobs {

inline constexpr std::size_t kBackupsKept = 10;

// $XDG_STATE_HOME/org.qvconfig.Configurator/backups; $XDG_STATE_HOME defaults to
// ~/.local/state (a relative value is ignored).
std::filesystem::path BackupDirectory();

// "39QV_XRGB_Ble-2026-12-13_01-53-07-V1.07.pro": model, local date and time, and the version
// it was taken from. The version comes from the keyboard: only letters, digits, '.', '-' and
// '_' of its first 32 characters are kept.
std::string BackupFileName(int deviceModel, std::string_view version, std::chrono::system_clock::time_point when);

struct BackupResult {
    bool ok = false;
    std::filesystem::path path;  // where the backup is (or was to be)
    std::string error;           // why there is none, in English: a read or save that failed
    DocumentState keyboard;      // what was read, when the read succeeded
    bool read = false;
};

// Reads the keyboard's keys and colours through doc's device (doc's own configuration is
// left as it was: it may hold edits not yet written) and saves them as a new profile in directory, then removes all but the newest
// kBackupsKept backups there. Nothing else in the directory is touched.
BackupResult BackUpKeyboard(ConfigDocument& doc, std::string_view version, const std::filesystem::path& directory,
                            const JobSettings& settings, std::chrono::system_clock::time_point when);

// Removes the oldest backups (files named as BackupFileName names them) past `keep`.
void PruneBackups(const std::filesystem::path& directory, std::size_t keep = kBackupsKept);

// "Backup of the keys and colours: PATH" / the same in Chinese; UTF-8.
std::string BackupSavedText(const std::filesystem::path& path, qv::Language language);
// "The keys and colours could not be backed up (REASON). Download without a backup?"
std::string BackupFailedQuestion(const BackupResult& result, qv::Language language);

}  // namespace jobs
