/*
 * Holds the document a command works on and, for --virtual-keyboard, the simulated keyboard
 * installed at construction. Calls go in order: connect detects the model, seeds a fresh virtual
 * keyboard, opens the device and reads its version; runJob then runs device jobs against the same
 * document under a progress bar and Ctrl-C handling, and records whether the last job was stopped
 * so failJob can report that instead of the caller's message.
 */
#include "cli/Session.h"

#include "core/jobs/FactoryState.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"
#include "cli/Text.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qvctl {

namespace {
constexpr const char* kUdevRule = "packaging/70-39qv-keyboard.rules";

// "no keyboard found (USB 0483:502a, 0483:512a or 0483:522a); is it plugged in?"
std::string NoKeyboardText() {
    return "no keyboard found (USB " + hwi::ModelListText([](const hwi::ModelInfo& m) {
               return std::string(hwi::kVendorIdText) + ":" + std::string(m.productIdText);
           }) + "); is it plugged in?";
}
}

Session::Session(const Invocation& invocation) : doc_(std::make_unique<ConfigDocument>()) {
    if (invocation.virtualKeyboard) {
        const int model = *invocation.virtualKeyboard;
        virtual_ = hwi::InstallVirtualKeyboard(model, hwi::DefaultVirtualMemoryPath(model));
    }
    BuildKeyTables(*doc_);
}

Session::~Session() = default;

bool Session::connect(std::string& error, bool keepDocument) {
    CMoraHWI& device = doc_->Device;
    const int model = device.DetectDeviceType();
    if (model == hwi::kNoModel) {
        error = NoKeyboardText();
        return false;
    }
    // A virtual keyboard's first run: it comes out of the box configured, like a real one.
    // When that fails the open below says why, and the next run tries again.
    if (virtual_ && virtual_->isFresh()) jobs::SeedFactoryState(*virtual_, model);
    doc_->DeviceModel = model;
    if (!keepDocument) doc_->ResetToDefaults();

    const bool opened = device.__createDev();
    const DeviceOpenFailure& failure = device.LastOpenFailure();
    // Three failure shapes: not opened with no path means nothing was found; opened but occupied
    // names the program holding it; any other reason, even with the device opened, is reported as
    // an access problem and points at the udev rule.
    if (!opened && failure.path.empty()) {
        error = NoKeyboardText();
        return false;
    }
    if (opened && failure.occupied) {
        error = "Keyboard has be occupied! " + failure.path + " is " + failure.reason +
                "; close that program and try again";
        return false;
    }
    if (!opened || !failure.reason.empty()) {
        error = "the keyboard at " + (failure.path.empty() ? std::string("its HID interface") : failure.path) +
                " cannot be opened: " + (failure.reason.empty() ? std::string("unknown reason") : failure.reason) +
                "; install the udev rule " + kUdevRule + " into /etc/udev/rules.d and replug it";
        return false;
    }
    wchar_t buffer[64] = {};
    if (!device.ReadKeyboardVersion(buffer)) {
        error = "the keyboard does not answer; is another program using it?";
        return false;
    }
    // The last element is forced to a terminator so the wstring copy stops inside the buffer even
    // if the read filled all 64 characters.
    buffer[63] = L'\0';
    version_ = buffer;
    return true;
}

jobs::JobSettings Session::jobSettings() const {
    if (virtual_) return jobs::JobSettings{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    return jobs::JobSettings{};
}

bool Session::runJob(int job, const char* label, const conversion::BuiltKeyTable* keys) {
    TerminalProgress progress(label, [job](std::uintptr_t notice) { return jobs::ProgressPercent(job, notice); });
    CancelOnInterrupt interrupt(doc_->Device);
    const bool ok = jobs::RunDeviceJob(job, *doc_, progress.handle(), jobSettings(), nullptr, keys);
    progress.finish();
    // Read after the job ends and overwritten on every run, so interrupted() and failJob describe
    // only the latest job.
    interrupted_ = interrupt.interrupted();
    return ok;
}

int Session::failJob(std::string_view message) const {
    return Fail(interrupted_ ? std::string_view(kInterruptedMessage) : message);
}

}  // namespace qvctl
