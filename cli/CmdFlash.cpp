// qvctl flash FILE.bin: the firmware download, after the file-name check of the model.
#include <filesystem>
#include <iostream>

#include "app/jobs/JobCoreFirmware.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"
#include "cli/Session.h"

namespace qvctl {

int RunFlash(const Invocation& invocation) {
    const std::filesystem::path path = invocation.arguments.at(0);
    Session session(invocation);
    std::string error;
    if (!session.connect(error)) return Fail(error);

    const hwi::ModelInfo& model = hwi::ModelByValue(session.model());
    if (!jobs::FirmwareFileNameMatches(path.filename().string(), model.value)) {
        return Fail("The firmware does not match,please select " + std::string(model.firmwareName) +
                    " (the file name must begin with \"" + std::string(model.firmwarePrefix) + "\")");
    }

    int result = 0;
    {
        TerminalProgress progress("Firmware", 150);
        CancelOnInterrupt interrupt(session.doc().Device);
        result = jobs::DownloadFirmware(session.doc().Device, path, progress.handle());
        if (interrupt.interrupted()) return Fail(kInterruptedMessage);
    }
    switch (result) {
    case jobs::kFirmwareDone:
        std::cout << "The Firmware is downloaded successfully.\n"
                     "Please keep the USB plug in until three indicator lights flash simultaneously.\n"
                     "Then firmware updated completely,pleased unplug the USB and plug in.\n";
        return kExitOk;
    case jobs::kFirmwareUnreadable:
        return Fail("Can't open firmware file " + path.string());
    case jobs::kFirmwareNoMemory:
        return Fail("not enough memory for the firmware file " + path.string());
    default:
        return Fail("Firmware download failed. (the keyboard refused a report, or " + path.string() +
                    " is not Intel HEX text with CR LF line ends)");
    }
}

}  // namespace qvctl
