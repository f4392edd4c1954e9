/*
 * Carries out scripted requests on a document and turns the first failure into a ScriptOutcome
 * with Chinese and English texts. Each request checks or loads a profile path, then runs device
 * jobs through Run. Run passes transfer progress to the caller's callback through a temporary
 * notification window and reports only changes of percent. WriteFromProfile sends keys and then
 * colours and, with verify, reads back and compares against the state captured before sending.
 * CompareWithProfile captures the loaded profile before the read replaces it.
 */
#include "core/jobs/ScriptJobs.h"

#include "core/jobs/Conversion.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "core/model/FnLockout.h"
#include "core/model/Utf8Text.h"
#include "core/profile/Profile.h"

namespace jobs {

namespace {

using Failure = ScriptOutcome::Failure;

// Builds an outcome with the given failure and both texts; the differences stay empty.
ScriptOutcome Fail(Failure failure, std::string zh, std::string en) {
    ScriptOutcome outcome;
    outcome.failure = failure;
    outcome.message = {std::move(zh), std::move(en)};
    return outcome;
}

// An empty message from the profile code adds nothing; otherwise it follows a colon, as in "cannot
// read profile /p.pro: reason".
std::string Reason(const ProfileResult& result) {
    return result.message.empty() ? std::string() : ": " + ToUtf8(result.message);
}

// Paths come from another process whose working folder is not ours.
bool Absolute(const std::filesystem::path& path, ScriptOutcome& outcome) {
    if (path.is_absolute()) return true;
    outcome = Fail(Failure::File, "路径必须是绝对路径: " + path.string(), "the path must be absolute: " + path.string());
    return false;
}

bool Load(ConfigDocument& doc, const std::filesystem::path& path, ScriptOutcome& outcome) {
    if (!Absolute(path, outcome)) return false;
    const ProfileResult result = LoadProfile(doc, path);
    if (result) return true;
    outcome = Fail(Failure::File, "无法读取配置文件 " + path.string() + Reason(result),
                   "cannot read profile " + path.string() + Reason(result));
    return false;
}

// Only the key write passes keys; the other jobs let RunDeviceJob go without a prebuilt table.
bool Run(int job, const char* stage, ConfigDocument& doc, const ScriptJobOptions& options,
         const conversion::BuiltKeyTable* keys = nullptr) {
    // Without a progress callback no window is registered, and notify stays 0 for both
    // RunDeviceJob and UnregisterWindow.
    hwi::WindowHandle notify = 0;
    int shown = -1;
    if (options.progress) {
        // The callback captures shown, stage and options by reference; this holds because the
        // window is unregistered before Run returns.
        notify = hwi::RegisterWindow([&](unsigned msg, std::uintptr_t notice, std::intptr_t) {
            if (msg != hwi::WM_TRANSFER_PROGRESS) return;
            const int percent = ProgressPercent(job, notice);
            // Repeated notices with the same percent are dropped. Because shown starts at -1, the
            // first figure is reported even when it is 0.
            if (percent == shown) return;
            shown = percent;
            options.progress(stage, percent);
        });
    }
    const bool ok = RunDeviceJob(job, doc, notify, options.settings, options.cancel, keys);
    hwi::UnregisterWindow(notify);
    return ok;
}

}  // namespace

ScriptOutcome ReadToProfile(ConfigDocument& doc, const std::filesystem::path& path, const ScriptJobOptions& options) {
    ScriptOutcome outcome;
    if (!Absolute(path, outcome)) return outcome;
    // The profile file is written only after a successful read, so a failed read leaves any
    // existing file as it was.
    if (!Run(kJobReadAll, "Reading", doc, options))
        return Fail(Failure::Transfer, "读取键盘配置失败；未写入 " + path.string(),
                    "reading the keyboard's configuration failed; " + path.string() + " was not written");
    if (const ProfileResult saved = SaveProfile(doc, path); !saved)
        return Fail(Failure::File, "无法写入配置文件 " + path.string() + Reason(saved),
                    "cannot write profile " + path.string() + Reason(saved));
    return outcome;
}

ScriptOutcome WriteFromProfile(ConfigDocument& doc, const std::filesystem::path& path, bool verify, bool force,
                               const ScriptJobOptions& options) {
    ScriptOutcome outcome;
    // The file first: nothing is sent for a profile that cannot be read.
    if (!Load(doc, path, outcome)) return outcome;
    // The key table is built once from the loaded profile and reused for the key write, so a
    // refused keymap stops before anything is sent.
    const conversion::BuiltKeyTable keys = conversion::BuildKeyTable(doc);
    if (keys.refusal)
        return Fail(Failure::Refused, ToUtf8(conversion::DescribeRefusal(doc, *keys.refusal, qv::Language::Chinese)),
                    ToUtf8(conversion::DescribeRefusal(doc, *keys.refusal, qv::Language::English)));
    // Every lockout line is gathered in both languages, one per line, and the closing notice
    // follows; force skips the whole check.
    if (const auto lockouts = FindFnLockouts(doc); !lockouts.empty() && !force) {
        outcome = Fail(Failure::Refused, "", "");
        for (qv::Language language : qv::kLanguages)
            for (const std::wstring& line : DescribeFnLockouts(doc, lockouts, language))
                outcome.message.in(language) += ToUtf8(line) + "\n";
        outcome.message.zh += "未写入任何内容";
        outcome.message.en += "nothing was written";
        return outcome;
    }
    // Captured before any job runs, because the read-back replaces doc's configuration with the
    // keyboard's.
    const DocumentState sent = DocumentState::Capture(doc);
    if (!Run(kJobWriteKeys, "Writing keys", doc, options, &keys))
        return Fail(Failure::Transfer, "写入按键失败；键盘上的按键表可能只写入了一部分",
                    "writing the keys failed; the keyboard may hold a partly written key table");
    // When this fails, the keys already written stay on the keyboard.
    if (!Run(kJobWriteLight, "Writing colours", doc, options))
        return Fail(Failure::Transfer, "按键已写入，但写入颜色失败", "the keys were written, but writing the colours failed");
    if (!verify) return outcome;
    // Read back whole: a keyboard that took a report without keeping it is caught here.
    if (!Run(kJobReadAll, "Reading", doc, options))
        return Fail(Failure::Transfer, "配置已写入，但读回失败", "the profile was written, but reading it back failed");
    outcome.differences = conversion::CompareConfigurations(doc, sent, DocumentState::Capture(doc));
    if (outcome.differences.empty()) return outcome;
    // Fail replaces the whole outcome, so the differences are moved out first and put back after
    // the texts are built.
    auto differences = std::move(outcome.differences);
    outcome = Fail(Failure::Mismatch, "", "");
    for (qv::Language language : qv::kLanguages) {
        for (const auto& difference : differences)
            outcome.message.in(language) += ToUtf8(conversion::DescribeDifference(doc, difference)) + "\n";
    }
    outcome.message.zh += "键盘上的配置与写入的不同";
    outcome.message.en += "the keyboard does not hold what was written";
    outcome.differences = std::move(differences);
    return outcome;
}

ScriptOutcome CompareWithProfile(ConfigDocument& doc, const std::filesystem::path& path,
                                 const ScriptJobOptions& options) {
    ScriptOutcome outcome;
    if (!Load(doc, path, outcome)) return outcome;
    // Captured before the read, which overwrites doc's configuration with what the keyboard holds.
    const DocumentState profile = DocumentState::Capture(doc);
    if (!Run(kJobReadAll, "Reading", doc, options))
        return Fail(Failure::Transfer, "读取键盘配置失败", "reading the keyboard's configuration failed");
    // Differences do not set a failure: the result is ok with a non-empty list when the keyboard
    // and the profile differ.
    outcome.differences = conversion::CompareConfigurations(doc, profile, DocumentState::Capture(doc));
    return outcome;
}

ScriptOutcome ReadPressCounters(ConfigDocument& doc, const ScriptJobOptions& options) {
    if (!Run(kJobReadCounters, "Reading counters", doc, options))
        return Fail(Failure::Transfer, "读取按键计数失败", "reading the press counters failed");
    // A default outcome means success; the counters themselves are left in doc.
    return {};
}

}  // namespace jobs
