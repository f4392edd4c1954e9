#pragma once
// The firmware download without its window: which file names a model accepts, the check of
// a file's contents, and the one download path the window and qvctl share (read the file,
// check it whole, stream it to the keyboard, say how it ended).
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <string_view>

#include "core/language/Language.h"
#include "hwi/FirmwareText.h"
#include "hwi/WindowMessages.h"

class CMoraHWI;

namespace jobs {

// Completion codes, posted as wParam of WM_JOB_DONE by the firmware worker.
enum FirmwareResult : int {
    kFirmwareNoMemory = 0,
    kFirmwareDone = 1,
    kFirmwareFailed = 2,
    kFirmwareUnreadable = 3,
    kFirmwareCorrupt = 4,  // the file failed the check: nothing was sent
    kFirmwareNotAFile = 5,  // a directory, FIFO, device or socket: never opened
    kFirmwareTooLarge = 6,  // over kMaxFirmwareFileBytes: not read
};

// Firmware files larger than this are no firmware of this keyboard; they are not read.
inline constexpr std::uintmax_t kMaxFirmwareFileBytes = 16u * 1024u * 1024u;

// The name (without folder) must begin with the model's prefix, exactly and case-sensitively.
// Model 0 and unknown values are checked as model 1.
bool FirmwareFileNameMatches(std::string_view fileName, int deviceModel);

struct FirmwareFileCheck {
    // kFirmwareDone (well-formed), Unreadable, NotAFile, TooLarge, NoMemory or Corrupt
    int code = kFirmwareUnreadable;
    hwi::FirmwareCheck check;
    std::filesystem::file_type type = std::filesystem::file_type::none;  // what the path is
    std::uintmax_t size = 0;  // the file's size, when it is a regular file
    std::string sha256;       // lower-case hex of the file's bytes, once they were read
};

// Reads the file and checks its every byte; sends nothing. Anything but a regular file is
// refused before it is opened (opening a FIFO waits for a writer, a device may never end),
// and so is a file over the size limit.
FirmwareFileCheck CheckFirmwareFile(const std::filesystem::path& path);

// Reads the whole file, checks it and, when it is well-formed, sends it with
// WriteFirmwareToKeyboard, notices to notify (may be 0). `check` says why a corrupt file
// was refused.
FirmwareFileCheck DownloadFirmware(CMoraHWI& device, const std::filesystem::path& path,
                                   hwi::WindowHandle notify);

// The download on one worker thread. When it ends, WM_JOB_DONE goes to notify with wParam
// the completion code. cancel() stops the transfer at the next report boundary; destroying a
// downloader that still runs cancels and joins it, so a download never outlives its owner.
class FirmwareDownloader {
public:
    FirmwareDownloader() = default;
    ~FirmwareDownloader();
    FirmwareDownloader(const FirmwareDownloader&) = delete;
    FirmwareDownloader& operator=(const FirmwareDownloader&) = delete;

    // False (nothing started) while a download runs or has not been joined.
    bool start(CMoraHWI& device, std::filesystem::path path, hwi::WindowHandle notify);
    void cancel();
    // Waits for the worker and returns how the download ended (Unreadable when none ran).
    FirmwareFileCheck join();
    bool running() const { return worker_.joinable(); }
    bool finished() const { return finished_.load(); }

private:
    CMoraHWI* device_ = nullptr;
    std::thread worker_;
    std::atomic<bool> finished_{false};
    FirmwareFileCheck result_;
};

// Why a file was not read (kFirmwareNotAFile, kFirmwareTooLarge), naming path, in the
// language, UTF-8; empty for every other code.
std::string FirmwareFileText(const FirmwareFileCheck& result, const std::string& path, qv::Language language);

// What is known of a file that was read: "12345 bytes, 210 records, SHA-256 3f…" in the
// language, UTF-8; empty when it was not read.
std::string FirmwareSummaryText(const FirmwareFileCheck& result, qv::Language language);

// What is wrong with a corrupt file, with its line, in the language, UTF-8:
// "line 12: bad checksum".
std::string FirmwareFaultText(const hwi::FirmwareCheck& check, qv::Language language);

}  // namespace jobs
