// qvctl flash FILE.bin: the firmware download, after the file-name check of the model and
// the check of the whole file. qvctl flash --check FILE.bin: the file check alone.
#include <filesystem>
#include <iostream>

#include "core/jobs/JobCoreFirmware.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"
#include "cli/Session.h"

namespace qvctl {
namespace {

// The failure of a file that could not be read or did not pass the check; empty otherwise.
std::string FileProblem(const jobs::FirmwareFileCheck& result, const std::filesystem::path& path) {
    switch (result.code) {
    case jobs::kFirmwareUnreadable: return "Can't open firmware file " + path.string();
    case jobs::kFirmwareNotAFile:
    case jobs::kFirmwareTooLarge: return jobs::FirmwareFileText(result, path.string(), "en-US");
    case jobs::kFirmwareNoMemory: return "not enough memory for the firmware file " + path.string();
    case jobs::kFirmwareCorrupt:
        return "The firmware file is corrupt: " + path.string() + ", " +
               jobs::FirmwareFaultText(result.check, "en-US");
    default: return {};
    }
}

int CheckOnly(const std::filesystem::path& path) {
    const jobs::FirmwareFileCheck result = jobs::CheckFirmwareFile(path);
    if (const std::string problem = FileProblem(result, path); !problem.empty()) return Fail(problem);
    std::cout << path.string() << ": " << result.check.records << " records, well-formed\n";
    return kExitOk;
}

}  // namespace

int RunFlash(const Invocation& invocation) {
    if (invocation.flag("--check")) return CheckOnly(invocation.arguments.at(0));
    const std::filesystem::path path = invocation.arguments.at(0);
    Session session(invocation);
    std::string error;
    if (!session.connect(error)) return Fail(error);

    const hwi::ModelInfo& model = hwi::ModelByValue(session.model());
    if (!jobs::FirmwareFileNameMatches(path.filename().string(), model.value)) {
        return Fail("The firmware does not match,please select " + std::string(model.firmwareName) +
                    " (the file name must begin with \"" + std::string(model.firmwarePrefix) + "\")");
    }

    jobs::FirmwareFileCheck result;
    {
        TerminalProgress progress("Firmware", 150);
        CancelOnInterrupt interrupt(session.doc().Device);
        result = jobs::DownloadFirmware(session.doc().Device, path, progress.handle());
        if (interrupt.interrupted()) return Fail(kInterruptedMessage);
    }
    if (result.code == jobs::kFirmwareDone) {
        std::cout << "The Firmware is downloaded successfully.\n"
                     "Please keep the USB plug in until three indicator lights flash simultaneously.\n"
                     "Then firmware updated completely,pleased unplug the USB and plug in.\n";
        return kExitOk;
    }
    if (const std::string problem = FileProblem(result, path); !problem.empty())
        return Fail(problem + (result.code == jobs::kFirmwareCorrupt ? "; nothing was sent" : ""));
    return Fail("Firmware download failed. (the keyboard refused a report or was unplugged)");
}

}  // namespace qvctl
