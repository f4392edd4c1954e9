/*
 * Checks firmware files and sends them to the keyboard. ReadAndCheck reads a file whole into a
 * zero-terminated buffer, hashes its bytes and runs the hwi record check. CheckFirmwareFile stops
 * at that point, while DownloadFirmware goes on to send the checked bytes through the device.
 * FirmwareDownloader runs DownloadFirmware on a worker thread and resets the device's cancel flag
 * before starting and after joining. The text functions turn codes and faults into bilingual
 * messages through two linear lookup tables.
 */
#include "core/jobs/JobCoreFirmware.h"

#include <array>
#include <fstream>
#include <new>
#include <vector>

#include "core/jobs/JobCoreSha256.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Models.h"

namespace jobs {
namespace {

struct FaultText {
    hwi::FirmwareFault fault;
    qv::Bilingual<std::string_view> text;
};
// FirmwareFaultText scans this table; a fault missing from it is shown as the generic "malformed".
// Adding an entry means raising the array size, since more initializers than the size fail to
// compile.
constexpr std::array<FaultText, 13> kFaultTexts{{
    {hwi::FirmwareFault::Empty, "文件中没有记录", "no records"},
    {hwi::FirmwareFault::NoColon, "行首不是“:”", "the line does not start with ':'"},
    {hwi::FirmwareFault::BadCharacter, "含有非十六进制字符", "a character that is not a hexadecimal digit"},
    {hwi::FirmwareFault::OddDigits, "十六进制位数为奇数", "an odd number of hexadecimal digits"},
    {hwi::FirmwareFault::TooShort, "记录过短", "the record is too short"},
    {hwi::FirmwareFault::CountMismatch, "字节数与该行不符", "the byte count does not match the line"},
    {hwi::FirmwareFault::BadChecksum, "校验和错误", "bad checksum"},
    {hwi::FirmwareFault::UnknownType, "未知的记录类型", "unknown record type"},
    {hwi::FirmwareFault::BadTypeLength, "记录长度与类型不符", "wrong length for its record type"},
    {hwi::FirmwareFault::TooLongForReport, "单条记录超过57个数据字节", "more than 57 data bytes in one record"},
    {hwi::FirmwareFault::EmptyLine, "结束记录之前有空行", "an empty line before the end-of-file record"},
    {hwi::FirmwareFault::AfterEnd, "结束记录之后还有内容", "text after the end-of-file record"},
    {hwi::FirmwareFault::NoEndRecord, "缺少结束记录", "no end-of-file record"},
}};

struct FileKind {
    std::filesystem::file_type type;
    qv::Bilingual<std::string_view> text;
};
// Types not listed here, such as unknown, fall back to "a special file" in FirmwareFileText.
constexpr std::array<FileKind, 5> kFileKinds{{
    {std::filesystem::file_type::directory, "目录", "a directory"},
    {std::filesystem::file_type::fifo, "命名管道（FIFO）", "a FIFO (named pipe)"},
    {std::filesystem::file_type::character, "字符设备", "a character device"},
    {std::filesystem::file_type::block, "块设备", "a block device"},
    {std::filesystem::file_type::socket, "套接字", "a socket"},
}};

// The file's bytes, or the code saying why there are none. What the path is and how large
// is looked at first: opening a FIFO would wait for a writer, reading a device might never end.
int ReadWhole(const std::filesystem::path& path, std::vector<unsigned char>& text, FirmwareFileCheck& result) {
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted and a dangling link
    // counts as unreadable.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The type is stored before any return, so FirmwareFileText can name what a refused path is.
    result.type = status.type();
    if (error || !std::filesystem::exists(status)) return kFirmwareUnreadable;
    if (!std::filesystem::is_regular_file(status)) return kFirmwareNotAFile;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return kFirmwareUnreadable;
    result.size = size;
    // The limit is 16 × 1024 × 1024 = 16,777,216 bytes; a file of exactly that size still passes.
    if (size > kMaxFirmwareFileBytes) return kFirmwareTooLarge;
    std::ifstream file(path, std::ios::binary);
    if (!file) return kFirmwareUnreadable;
    try {
        // One extra byte holds a terminating zero, and every byte starts as zero. An allocation
        // failure becomes kFirmwareNoMemory instead of an exception.
        text.assign(static_cast<std::size_t>(size) + 1, 0);  // the zero byte ends the text
    } catch (const std::bad_alloc&) {
        return kFirmwareNoMemory;
    }
    // An empty file skips the read and reaches the check with zero bytes.
    if (size > 0 && !file.read(reinterpret_cast<char*>(text.data()), static_cast<std::streamsize>(size)))
        return kFirmwareUnreadable;
    return kFirmwareDone;
}

FirmwareFileCheck ReadAndCheck(const std::filesystem::path& path, std::vector<unsigned char>& text) {
    FirmwareFileCheck result;
    result.code = ReadWhole(path, text, result);
    if (result.code != kFirmwareDone) return result;
    // Both the hash and the check cover the file's own bytes only; size() - 1 leaves out the added
    // terminator.
    result.sha256 = Sha256Hex(text.data(), text.size() - 1);
    // Every byte of the file, a stray zero byte included, must pass.
    result.check = hwi::CheckFirmwareText({reinterpret_cast<const char*>(text.data()), text.size() - 1});
    if (!result.check.ok()) result.code = kFirmwareCorrupt;
    return result;
}

}  // namespace

bool FirmwareFileNameMatches(std::string_view fileName, int deviceModel) {
    const std::string_view prefix = hwi::ModelByValue(deviceModel).firmwarePrefix;
    // substr clamps, so a name shorter than the prefix compares as itself and fails; an empty
    // prefix would match every name.
    return fileName.substr(0, prefix.size()) == prefix;
}

FirmwareFileCheck CheckFirmwareFile(const std::filesystem::path& path) {
    std::vector<unsigned char> text;
    return ReadAndCheck(path, text);
}

FirmwareFileCheck DownloadFirmware(CMoraHWI& device, const std::filesystem::path& path,
                                   hwi::WindowHandle notify) {
    std::vector<unsigned char> text;
    FirmwareFileCheck result = ReadAndCheck(path, text);
    if (result.code != kFirmwareDone) return result;
    // The int cast is sound because the size limit, 16,777,216 bytes, fits in an int. text lives
    // until this call returns. The check stays in result and only the code changes on a device
    // failure.
    const bool ok = device.WriteFirmwareToKeyboard(text.data(), static_cast<int>(text.size() - 1), notify);
    result.code = ok ? kFirmwareDone : kFirmwareFailed;
    return result;
}

// A running worker captures this, so it must be cancelled and joined before the members go away.
FirmwareDownloader::~FirmwareDownloader() {
    if (running()) {
        cancel();
        join();
    }
}

bool FirmwareDownloader::start(CMoraHWI& device, std::filesystem::path path, hwi::WindowHandle notify) {
    if (running()) return false;
    device_ = &device;
    // Clearing the device's cancel flag first keeps an earlier cancel from stopping this run.
    device.ResetCancel();
    finished_.store(false);
    result_ = {};
    // The worker keeps references to this and to device, so both must outlive it. result_ is
    // written here and read by join only after worker_.join(), which orders the two accesses.
    worker_ = std::thread([this, &device, path = std::move(path), notify] {
        result_ = DownloadFirmware(device, path, notify);
        // finished_ is set before the message is posted, so a window handling WM_JOB_DONE already
        // sees finished() true.
        finished_.store(true);
        if (notify) hwi::PostWindowMessage(notify, hwi::WM_JOB_DONE, static_cast<std::uintptr_t>(result_.code), 0);
    });
    return true;
}

void FirmwareDownloader::cancel() {
    if (running() && device_) device_->CancelTransfer();
}

// A worker that has ended but was not joined is still joinable, so start keeps refusing until join
// runs.
FirmwareFileCheck FirmwareDownloader::join() {
    if (!running()) return result_;
    worker_.join();
    // Resetting after the join leaves the device able to transfer again after a cancelled
    // download.
    if (device_) device_->ResetCancel();
    return result_;
}

std::string FirmwareFileText(const FirmwareFileCheck& result, const std::string& path, qv::Language language) {
    if (result.code == kFirmwareTooLarge) {
        const std::string size = std::to_string(result.size);
        const std::string limit = std::to_string(kMaxFirmwareFileBytes);
        return qv::Bilingual<std::string>{
            "固件文件过大：" + path + " 大小为 " + size + " 字节，上限为 " + limit + " 字节",
            "The firmware file is too large: " + path + " is " + size + " bytes, the limit is " + limit + " bytes"}
            .in(language);
    }
    // Only the too-large and not-a-file codes get a message here; each other code returns an empty
    // string.
    if (result.code != kFirmwareNotAFile) return {};
    std::string what(qv::Bilingual<std::string_view>{"特殊文件", "a special file"}.in(language));
    for (const FileKind& kind : kFileKinds)
        if (kind.type == result.type) what = kind.text.in(language);
    return qv::Bilingual<std::string>{"打开固件文件失败：" + path + " 是" + what + "，不是普通文件",
                                      "Can't open firmware file " + path + ": it is " + what + ", not a regular file"}
        .in(language);
}

std::string FirmwareSummaryText(const FirmwareFileCheck& result, qv::Language language) {
    if (result.sha256.empty()) return {};
    const std::string size = std::to_string(result.size);
    const std::string records = std::to_string(result.check.records);
    return qv::Bilingual<std::string>{size + " 字节，" + records + " 条记录，SHA-256 " + result.sha256,
                                      size + " bytes, " + records + " records, SHA-256 " + result.sha256}
        .in(language);
}

std::string FirmwareFaultText(const hwi::FirmwareCheck& check, qv::Language language) {
    std::string what(qv::Bilingual<std::string_view>{"格式错误", "malformed"}.in(language));
    for (const FaultText& t : kFaultTexts)
        if (t.fault == check.fault) what = t.text.in(language);
    // A line of 0 gives the fault text alone, without a line number.
    if (check.line == 0) return what;
    const std::string number = std::to_string(check.line);
    return qv::Bilingual<std::string>{"第" + number + "行：" + what, "line " + number + ": " + what}.in(language);
}

}  // namespace jobs
