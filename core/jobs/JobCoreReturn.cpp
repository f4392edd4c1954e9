/*
 * Follows up a firmware download. PromisedVersion takes the version from the file name, and
 * ReturnWatch, polled by WaitForReturn, notices the keyboard going away and coming back and reads
 * its new version. JudgeReturn compares that version with the old one and the promised one, and
 * ReturnText says what happened. CountDifferencesFromBackup and RestoreBackup run device jobs
 * through doc, so each captures doc's state first and restores it at the end.
 */
#include "core/jobs/JobCoreReturn.h"

#include <thread>

#include "core/jobs/Conversion.h"
#include "core/jobs/ConversionDiff.h"
#include "core/model/ConfigDocument.h"
#include "core/model/Utf8Text.h"
#include "hwi/CMoraHWI.h"
#include "hwi/Models.h"

namespace jobs {
namespace {


std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The shell line that writes a backup back by hand.
std::string WriteCommand(const std::filesystem::path& backup) {
    // The path is wrapped in double quotes so a path with spaces can be pasted into a shell as one
    // argument.
    return "qvctl write --verify " + Quoted(backup.string());
}

}  // namespace

// The part after the model prefix, up to its last dot, capped at 62 characters. With prefix "P",
// "P1.07.hex" gives "1.07", a name without a dot keeps its whole rest, and a name without the
// prefix gives an empty string.
std::string PromisedVersion(std::string_view fileName, int deviceModel) {
    const std::string_view prefix = hwi::ModelByValue(deviceModel).firmwarePrefix;
    if (fileName.substr(0, prefix.size()) != prefix) return {};
    std::string_view rest = fileName.substr(prefix.size());
    if (const auto dot = rest.rfind('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
    return std::string(rest.substr(0, 62));
}

// No reading gives NotBack, a match with the promised version gives Updated, a match with the old
// one gives NotTaken, and any other version counts as Updated. With before "V1.06" and promised
// "V1.07", now "V1.06" is NotTaken and now "V1.08" is Updated.
ReturnOutcome JudgeReturn(std::optional<std::string_view> now, std::string_view before, std::string_view promised) {
    if (!now) return ReturnOutcome::NotBack;
    // The file's own version counts as taken even when it equals the old one (a re-flash).
    if (!promised.empty() && *now == promised) return ReturnOutcome::Updated;
    return *now == before ? ReturnOutcome::NotTaken : ReturnOutcome::Updated;
}

bool ReturnWatch::check() {
    // Once the keyboard is back the result is kept and no more device calls are made.
    if (back_) return true;
    if (!device_.DetectDevice()) {
        left_.store(true);
        return false;
    }
    // A device that was never seen gone is still the pre-download keyboard, so it does not count
    // as back.
    if (!left_.load()) return false;
    // The old handle is closed before the model check and reopen. Any failing step returns false,
    // so the next poll tries again.
    device_.__closeDev();
    // The zeroed 64-character buffer gives ToUtf8 terminated text even if the read fills less.
    wchar_t version[64] = {};
    if (device_.DetectDeviceType() != model_ || !device_.__createDev() || !device_.ReadKeyboardVersion(version))
        return false;
    back_ = true;
    version_ = ToUtf8(version);
    return true;
}

bool WaitForReturn(ReturnWatch& watch, std::chrono::milliseconds limit, std::chrono::milliseconds interval,
                   const std::function<bool()>& stop) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The watch is checked before stop and the deadline, so a limit of 0 still checks once. The
    // total wait can pass limit by up to one interval plus a check, and stop may be an empty
    // function.
    while (!watch.check()) {
        if ((stop && stop()) || std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

std::string ReturnText(ReturnOutcome outcome, std::string_view before, std::string_view now,
                       std::string_view promised, const std::filesystem::path& backup, qv::Language language) {
    using Text = qv::Bilingual<std::string>;
    // The promised and backup parts are empty strings when there is nothing to say, so each case's
    // text just leaves them out.
    const std::string promise = promised.empty() ? std::string()
                                                 : Text{"（文件标明的版本：" + std::string(promised) + "）",
                                                        " (the file promises " + std::string(promised) + ")"}
                                                       .in(language);
    const std::string keep =
        backup.empty() ? std::string() : Text{"\r\n备份：" + backup.string(), "\r\nThe backup is " + backup.string()}.in(language);
    switch (outcome) {
    case ReturnOutcome::Updated:
        return Text{"键盘已重新连接，固件版本为 " + std::string(now) + promise + "，原版本为 " + std::string(before) + "。" +
                        keep,
                    "The keyboard is back with firmware version " + std::string(now) + promise + "; it had " +
                        std::string(before) + " before." + keep}
            .in(language);
    case ReturnOutcome::NotTaken:
        return Text{"键盘已重新连接，但固件版本仍为 " + std::string(now) + promise +
                        "：更新没有生效。\r\n请在键盘可以应答时用同一个文件重新下载，并保持USB连接直到三个状态指示灯同时闪烁。" +
                        keep,
                    "The keyboard is back, but still with firmware version " + std::string(now) + promise +
                        ": the update did not take.\r\nDownload the same file again while the keyboard answers, and "
                        "keep it plugged in until its three indicator lights flash together." +
                        keep}
            .in(language);
    case ReturnOutcome::NotBack:
        return Text{"键盘尚未重新连接。\r\n请等待三个状态指示灯同时闪烁，然后拔下USB再重新插上；仍无反应时请换一个USB接口。"
                    "键盘重新连接后，如更新未生效，请用同一个文件重新下载。" +
                        keep,
                    "The keyboard has not come back yet.\r\nWait until its three indicator lights flash together, "
                    "then unplug it and plug it in again; if it still does not come back, try another USB port. "
                    "Once it is back, download the same file again if the update did not take." +
                        keep}
            .in(language);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

std::optional<std::size_t> CountDifferencesFromBackup(ConfigDocument& doc, const DocumentState& backup,
                                                      const JobSettings& settings) {
    const DocumentState mine = DocumentState::Capture(doc);
    std::optional<std::size_t> count;
    // A failed read leaves count empty, which tells the caller that nothing is known, as opposed
    // to zero differences.
    if (RunDeviceJob(kJobReadAll, doc, 0, settings))
        count = conversion::CompareConfigurations(doc, backup, DocumentState::Capture(doc)).size();
    mine.Restore(doc);
    return count;
}

RestoreResult RestoreBackup(ConfigDocument& doc, const DocumentState& backup, const JobSettings& settings) {
    const DocumentState mine = DocumentState::Capture(doc);
    RestoreResult result;
    // doc takes the backup's contents so BuildKeyTable and the write jobs work from it. The user's
    // own state comes back at the end on every path.
    backup.Restore(doc);
    const conversion::BuiltKeyTable keys = conversion::BuildKeyTable(doc);
    if (keys.refusal) {
        // The error is kept in English like the other errors here.
        result.error = ToUtf8(conversion::DescribeRefusal(doc, *keys.refusal, qv::Language::English));
    } else if (!RunDeviceJob(kJobWriteKeys, doc, 0, settings, nullptr, &keys)) {
        result.error = "writing the keys failed";
    } else if (!RunDeviceJob(kJobWriteLight, doc, 0, settings)) {
        result.error = "the keys were written, but writing the colours failed";
    } else if (!RunDeviceJob(kJobReadAll, doc, 0, settings)) {
        result.error = "the backup was written, but reading it back failed";
    } else if (const auto differences = conversion::CompareConfigurations(doc, backup, DocumentState::Capture(doc));
               !differences.empty()) {
        result.error = "the keyboard does not hold what was written (" + std::to_string(differences.size()) +
                       " differences)";
    } else {
        result.ok = true;
    }
    mine.Restore(doc);
    return result;
}

std::string RestoreQuestion(std::size_t differences, const std::filesystem::path& backup, qv::Language language) {
    const std::string count = std::to_string(differences);
    return qv::Bilingual<std::string>{
        "键盘上的按键与灯光设置与下载前的备份有 " + count + " 处不同（固件更新可能已将其重置）。\r\n"
        "现在把备份写回键盘吗？\r\n备份：" + backup.string(),
        "The keyboard's keys and colours differ from the backup taken before the download in " + count +
            " places (a firmware update may reset them).\r\nWrite the backup back to the keyboard now?\r\nThe backup is " +
            backup.string()}
        .in(language);
}

std::string RestoreResultText(const RestoreResult& result, const std::filesystem::path& backup,
                              qv::Language language) {
    if (result.ok)
        return qv::Bilingual{"备份已写回键盘并已校验。", "The backup was written back to the keyboard and checked."}.in(language);
    // The failure text includes the qvctl command line so the user can write the backup back by
    // hand.
    return qv::Bilingual<std::string>{"写回备份失败（" + result.error + "）。\r\n备份仍在：" + backup.string() + "\r\n可用 " +
                                          WriteCommand(backup) + " 再次写回。",
                                      "Writing the backup back failed (" + result.error + ").\r\nThe backup is still at " +
                                          backup.string() + "; write it with " + WriteCommand(backup) + "."}
        .in(language);
}

}  // namespace jobs
