#pragma once
// The firmware download without its window: which file names a model accepts, and the
// worker's body (read the file, stream it to the keyboard, say how it ended).
#include <filesystem>
#include <string_view>

#include "hwi/WindowMessages.h"

class CMoraHWI;

namespace jobs {

// Completion codes, posted as wParam of WM_JOB_DONE by the firmware worker.
enum FirmwareResult : int {
    kFirmwareNoMemory = 0,
    kFirmwareDone = 1,
    kFirmwareFailed = 2,
    kFirmwareUnreadable = 3,
};

// Firmware files larger than this are no firmware of this keyboard; they are not read.
inline constexpr std::uintmax_t kMaxFirmwareFileBytes = 16u * 1024u * 1024u;

// The name (without folder) must begin with the model's prefix, exactly and case-sensitively.
// Model 0 and unknown values are checked as model 1.
bool FirmwareFileNameMatches(std::string_view fileName, int deviceModel);

// Reads the whole file and sends it with WriteFirmwareToKeyboard, notices to notify (may be 0).
int DownloadFirmware(CMoraHWI& device, const std::filesystem::path& path, hwi::WindowHandle notify);

}  // namespace jobs
