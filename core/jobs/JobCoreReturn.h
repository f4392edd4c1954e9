#pragma once
// After a firmware download: the keyboard restarts, which looks like an unplug and a replug.
// The program finds out for itself whether it came back and with which version (the download
// has no handshake), says so plainly, and can put the backup taken before it back.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/jobs/JobCore.h"
#include "core/language/Language.h"
#include "core/model/DocumentState.h"

class CMoraHWI;
class ConfigDocument;

namespace jobs {

// The version a firmware file's name promises: what follows the model's prefix, without the
// extension ("39QV(S)_V1.08.bin" -> "V1.08"); empty when the name holds nothing more.
std::string PromisedVersion(std::string_view fileName, int deviceModel);

enum class ReturnOutcome {
    Updated,   // back, with a version other than before or the one the file promises
    NotTaken,  // back, with the version it had before: the update did not take
    NotBack,   // not seen back (yet)
};

ReturnOutcome JudgeReturn(std::optional<std::string_view> now, std::string_view before, std::string_view promised);

// Watches for the keyboard's return. Nothing is asked of the keyboard until it was seen
// leaving (a device change with a removal, noteLeft, or the device missing on a check): a
// keyboard still writing its new firmware is left alone. Once found again it is opened afresh
// and its version read.
class ReturnWatch {
public:
    ReturnWatch(CMoraHWI& device, int deviceModel) : device_(device), model_(deviceModel) {}
    void noteLeft() { left_.store(true); }
    // Looks once; true once the keyboard is back and answered.
    bool check();
    bool left() const { return left_.load(); }
    bool back() const { return back_; }
    const std::string& version() const { return version_; }

private:
    CMoraHWI& device_;
    int model_;
    std::atomic<bool> left_{false};
    bool back_ = false;
    std::string version_;
};

// Checks every interval until the keyboard is back, limit passes or stop() says so.
bool WaitForReturn(ReturnWatch& watch, std::chrono::milliseconds limit, std::chrono::milliseconds interval,
                   const std::function<bool()>& stop = {});

// What happened, with the versions, and what to try next; UTF-8, in the language.
// backup: where the backup is (empty: none was taken).
std::string ReturnText(ReturnOutcome outcome, std::string_view before, std::string_view now,
                       std::string_view promised, const std::filesystem::path& backup, qv::Language language);

// Reads the keyboard whole through doc's device and counts how its keys and colours differ
// from the backup; nothing when the read failed. doc's own configuration is left as it was.
std::optional<std::size_t> CountDifferencesFromBackup(ConfigDocument& doc, const DocumentState& backup,
                                                      const JobSettings& settings);

struct RestoreResult {
    bool ok = false;
    std::string error;  // in English, when not ok
};

// Writes the backup's keys, then its colours, reads the keyboard back and compares: ok only
// when it holds the backup again. doc's own configuration is left as it was.
RestoreResult RestoreBackup(ConfigDocument& doc, const DocumentState& backup, const JobSettings& settings);

// The offer to write the backup back, and how that went; UTF-8 in the language.
std::string RestoreQuestion(std::size_t differences, const std::filesystem::path& backup, qv::Language language);
std::string RestoreResultText(const RestoreResult& result, const std::filesystem::path& backup,
                              qv::Language language);

}  // namespace jobs
