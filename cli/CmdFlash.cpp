// qvctl flash FILE.bin: the firmware download, after the file-name check of the model and
// the check of the whole file, with a backup of the keys and colours before it and a watch
// for the keyboard's return after it. qvctl flash --check FILE.bin: the file check alone.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "core/jobs/JobCoreBackup.h"
#include "core/jobs/JobCoreFirmware.h"
#include "core/jobs/JobCoreReturn.h"
#include "hwi/virtual/VirtualKeyboard.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {
namespace {

// The failure of a file that could not be read or did not pass the check; empty otherwise.
std::string FileProblem(const jobs::FirmwareFileCheck& result, const std::filesystem::path& path) {
    switch (result.code) {
    case jobs::kFirmwareUnreadable: return "Can't open firmware file " + path.string();
    case jobs::kFirmwareNotAFile:
    case jobs::kFirmwareTooLarge: return jobs::FirmwareFileText(result, path.string(), qv::Language::English);
    case jobs::kFirmwareNoMemory: return "not enough memory for the firmware file " + path.string();
    case jobs::kFirmwareCorrupt:
        return "The firmware file is corrupt: " + path.string() + ", " +
               jobs::FirmwareFaultText(result.check, qv::Language::English);
    default: return {};
    }
}

int CheckOnly(const std::filesystem::path& path) {
    const jobs::FirmwareFileCheck result = jobs::CheckFirmwareFile(path);
    if (const std::string problem = FileProblem(result, path); !problem.empty()) return Fail(problem);
    std::cout << path.string() << ": well-formed, " << jobs::FirmwareSummaryText(result, qv::Language::English) << '\n';
    return kExitOk;
}

// Where the backup is, for the end of an error line.
std::string BackupNote(const jobs::BackupResult& backup) {
    return backup.ok ? "; the backup is " + backup.path.string() : std::string();
}

constexpr int kDefaultWaitSeconds = 60;
constexpr int kMaxWaitSeconds = 3600;

// The window's texts end lines in CR LF; the terminal wants LF.
std::string ForTerminal(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

std::optional<int> WaitSeconds(const Invocation& invocation) {
    const std::string text = invocation.option("--wait").value_or(std::to_string(kDefaultWaitSeconds));
    int seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > kMaxWaitSeconds)
        return std::nullopt;
    return seconds;
}

// After a successful download: wait for the keyboard, say what came back and, when its
// configuration no longer matches the backup, write the backup back (--restore) or say how.
int CheckAfter(Session& session, jobs::ReturnWatch& watch, const jobs::BackupResult& backup, const std::string& before,
               const std::string& promised, int waitSeconds, bool restore) {
    std::cout << "Waiting up to " << waitSeconds << " seconds for the keyboard to come back..." << std::endl;
    jobs::WaitForReturn(watch, std::chrono::seconds(waitSeconds), std::chrono::milliseconds(250));
    const auto now = watch.back() ? std::optional<std::string_view>(watch.version()) : std::nullopt;
    const jobs::ReturnOutcome outcome = jobs::JudgeReturn(now, before, promised);
    const std::string text =
        ForTerminal(jobs::ReturnText(outcome, before, watch.version(), promised, backup.path, qv::Language::English));
    if (outcome == jobs::ReturnOutcome::NotBack) {
        std::cerr << text << '\n';
        return kExitFailure;
    }
    (outcome == jobs::ReturnOutcome::Updated ? std::cout : std::cerr) << text << '\n';
    int status = outcome == jobs::ReturnOutcome::Updated ? kExitOk : kExitFailure;
    if (!backup.ok) return status;
    const auto differences = CountDifferencesFromBackup(session.doc(), backup.keyboard, session.jobSettings());
    if (!differences) return Fail("the keyboard is back, but reading its configuration failed; the backup is " +
                                  backup.path.string());
    if (*differences == 0) {
        std::cout << "The keyboard still holds the keys and colours of the backup.\n";
        return status;
    }
    if (!restore) {
        std::cerr << "The keyboard's keys and colours differ from the backup in " << *differences
                  << " places; write it back with: qvctl write --verify \"" << backup.path.string()
                  << "\" (or flash with --restore)\n";
        return kExitFailure;
    }
    const jobs::RestoreResult restored = jobs::RestoreBackup(session.doc(), backup.keyboard, session.jobSettings());
    const std::string said = ForTerminal(jobs::RestoreResultText(restored, backup.path, qv::Language::English));
    if (!restored.ok) return Fail(said);
    std::cout << said << '\n';
    return status;
}

}  // namespace

int RunFlash(const Invocation& invocation) {
    if (invocation.flag("--check")) return CheckOnly(invocation.arguments.at(0));
    // A download must not run behind the user's back while the program holds the keyboard.
    if (ServiceClient::Find(invocation)) return Fail(kFlashThroughProgram);
    const std::filesystem::path path = invocation.arguments.at(0);
    Session session(invocation);
    std::string error;
    if (!session.connect(error)) return Fail(error);

    const hwi::ModelInfo& model = hwi::ModelByValue(session.model());
    if (!jobs::FirmwareFileNameMatches(path.filename().string(), model.value)) {
        return Fail("The firmware does not match,please select " + std::string(model.firmwareName) +
                    " (the file name must begin with \"" + std::string(model.firmwarePrefix) + "\")");
    }

    const auto waitSeconds = WaitSeconds(invocation);
    if (!waitSeconds)
        return UsageError("--wait takes a number of seconds from 0 to " + std::to_string(kMaxWaitSeconds), "flash");
    // The whole file is checked before anything else is asked of the keyboard.
    jobs::FirmwareFileCheck result = jobs::CheckFirmwareFile(path);
    if (const std::string problem = FileProblem(result, path); !problem.empty())
        return Fail(problem + (result.code == jobs::kFirmwareCorrupt ? "; nothing was sent" : ""));
    std::cout << path.string() << ": " << jobs::FirmwareSummaryText(result, qv::Language::English) << '\n';

    const std::string before = Utf8(session.version());
    jobs::BackupResult backup;
    if (!invocation.flag("--no-backup")) {
        backup = jobs::BackUpKeyboard(session.doc(), before, jobs::BackupDirectory(), session.jobSettings(),
                                      std::chrono::system_clock::now());
        if (!backup.ok)
            return Fail("the keys and colours could not be backed up (" + backup.error +
                        "); nothing was sent. Give --no-backup to download without a backup");
        std::cout << jobs::BackupSavedText(backup.path, qv::Language::English) << '\n';
    }
    // A restarting keyboard leaves as an unplug would; the virtual one says so at once.
    jobs::ReturnWatch watch(session.doc().Device, model.value);
    if (const auto& keyboard = session.virtualKeyboard())
        keyboard->setDeviceChangeListener([&watch, keyboard = keyboard.get()] {
            if (!keyboard->pluggedIn()) watch.noteLeft();
        });
    struct ForgetListener {
        const std::shared_ptr<hwi::VirtualKeyboard>& keyboard;
        ~ForgetListener() {
            if (keyboard) keyboard->setDeviceChangeListener(nullptr);
        }
    } forget{session.virtualKeyboard()};

    {
        // The download's notices run from 0 to 150.
        TerminalProgress progress("Firmware", [](std::uintptr_t notice) {
            return static_cast<int>(std::min<std::uintptr_t>(notice, 150) * 100 / 150);
        });
        CancelOnInterrupt interrupt(session.doc().Device);
        result = jobs::DownloadFirmware(session.doc().Device, path, progress.handle());
        if (interrupt.interrupted())
            return Fail(std::string(kInterruptedMessage) + BackupNote(backup));
    }
    if (result.code == jobs::kFirmwareDone) {
        std::cout << "The Firmware is downloaded successfully.\n"
                     "Please keep the USB plug in until three indicator lights flash simultaneously.\n"
                     "Then firmware updated completely,pleased unplug the USB and plug in."
                  << std::endl;
        return CheckAfter(session, watch, backup, before, jobs::PromisedVersion(path.filename().string(), model.value),
                          *waitSeconds, invocation.flag("--restore"));
    }
    if (const std::string problem = FileProblem(result, path); !problem.empty())
        return Fail(problem + (result.code == jobs::kFirmwareCorrupt ? "; nothing was sent" : "") + BackupNote(backup));
    return Fail("Firmware download failed. (the keyboard refused a report or was unplugged); while the keyboard "
                "answers, download the same file again" + BackupNote(backup));
}

}  // namespace qvctl
