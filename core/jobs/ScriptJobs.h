#pragma once
// What other programs ask of the running program, without the bus: read the keyboard into a
// profile file, write a profile file (with the lockout check and an optional read-back), compare
// a profile file with the keyboard, read the press counters. Each runs on the calling thread on
// a document that holds the keyboard's connection and says what went wrong in both languages,
// in the words qvctl uses when it goes to the keyboard itself. No Qt.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/jobs/ConversionDiff.h"
#include "core/jobs/JobCore.h"
#include "core/language/Language.h"

class ConfigDocument;

namespace jobs {

struct ScriptOutcome {
    enum class Failure {
        None,
        File,      // the profile could not be read or written, or its path is not absolute
        Refused,   // the profile was checked and nothing was sent
        Transfer,  // the keyboard did not take or give a transfer
        Mismatch,  // written, but the keyboard does not hold it
    };
    Failure failure = Failure::None;
    qv::Bilingual<std::string> message;  // UTF-8; empty on success
    std::vector<conversion::ConfigDifference> differences;  // Diff, and a failed read-back

    bool ok() const { return failure == Failure::None; }
};

// Told the stage of a job ("Writing keys", in qvctl's words) and how far it is, 0 to 100, on
// the job's thread, each time the figure changes.
using ScriptProgress = std::function<void(const char* stage, int percent)>;

struct ScriptJobOptions {
    JobSettings settings;
    CancelToken* cancel = nullptr;
    ScriptProgress progress;  // may be empty
};

// doc: key tables built, model set, connected. On success it holds what the keyboard holds.
ScriptOutcome ReadToProfile(ConfigDocument& doc, const std::filesystem::path& path, const ScriptJobOptions& options);
// Keys, then colours. A keymap that locks a Fn layer away is refused unless force. With
// verify the keyboard is read back and compared. On success doc holds what was written.
ScriptOutcome WriteFromProfile(ConfigDocument& doc, const std::filesystem::path& path, bool verify, bool force,
                               const ScriptJobOptions& options);
// The differences between the keyboard and the profile; an empty list when they are equal.
ScriptOutcome CompareWithProfile(ConfigDocument& doc, const std::filesystem::path& path,
                                 const ScriptJobOptions& options);
// The 66 counters in doc.PressCounts, most and least pressed set.
ScriptOutcome ReadPressCounters(ConfigDocument& doc, const ScriptJobOptions& options);

}  // namespace jobs
