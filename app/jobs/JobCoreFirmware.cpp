/*
 * Checks firmware file names against a model's prefix and streams a firmware file to the keyboard,
 * returning one of the FirmwareResult codes.
 */
#include "app/jobs/JobCoreFirmware.h"

#include <fstream>
#include <new>
#include <vector>

#include "hwi/CMoraHWI.h"
#include "hwi/Models.h"

namespace jobs {

bool FirmwareFileNameMatches(std::string_view fileName, int deviceModel) {
    const std::string_view prefix = hwi::ModelByValue(deviceModel).firmwarePrefix;
    // A name shorter than the prefix comes back whole from substr and compares unequal; an empty
    // prefix accepts every name.
    return fileName.substr(0, prefix.size()) == prefix;
}

int DownloadFirmware(CMoraHWI& device, const std::filesystem::path& path, hwi::WindowHandle notify) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return kFirmwareUnreadable;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size error or a file over the limit counts as unreadable before anything is allocated.
    if (error || size > kMaxFirmwareFileBytes) return kFirmwareUnreadable;

    std::vector<unsigned char> text;
    try {
        // A bad_alloc here is reported as kFirmwareNoMemory instead of propagating.
        text.resize(static_cast<std::size_t>(size) + 1, 0);  // the zero byte ends the text
    } catch (const std::bad_alloc&) {
        return kFirmwareNoMemory;
    }
    // An empty file skips the read and is sent with size 0.
    if (size > 0 && !file.read(reinterpret_cast<char*>(text.data()), static_cast<std::streamsize>(size)))
        return kFirmwareUnreadable;
    // The cast to int cannot overflow, as size is at most kMaxFirmwareFileBytes.
    const bool ok = device.WriteFirmwareToKeyboard(text.data(), static_cast<int>(size), notify);
    return ok ? kFirmwareDone : kFirmwareFailed;
}

}  // namespace jobs
