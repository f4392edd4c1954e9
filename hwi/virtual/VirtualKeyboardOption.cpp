// The --virtual-keyboard[=MODEL] option and where the virtual keyboard keeps its memory.
#include "hwi/virtual/VirtualKeyboardOption.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace hwi {

// Matches the option by prefix, then decides by what follows it. "--virtual-keyboard" gives the
// first table entry and "--virtual-keyboardx" gives nullopt. The text after '=' is compared with
// each model value printed in decimal, not parsed as a number. So "=7" gives 7 only if some model
// has value 7, while "=07", "= 7" or "=" give kInvalidVirtualKeyboardModel.
std::optional<int> ParseVirtualKeyboardOption(std::string_view arg) {
    constexpr std::string_view kOption = "--virtual-keyboard";
    if (arg.substr(0, kOption.size()) != kOption) return std::nullopt;
    const std::string_view rest = arg.substr(kOption.size());
    if (rest.empty()) return kModels.front().value;
    if (rest.front() != '=') return std::nullopt;  // some other option sharing the prefix
    const std::string_view value = rest.substr(1);
    for (const ModelInfo& model : kModels)
        if (value == std::to_string(model.value)) return model.value;
    return kInvalidVirtualKeyboardModel;
}

namespace {
// Tries a non-empty $HOME, then the password entry of the real user id, then the system temporary
// directory, so some base is returned even for a user with no home.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}
}  // namespace

// The model number is part of the file name, so each model keeps its own memory. Example: with
// XDG_STATE_HOME unset and HOME=/home/u, model 2 gives
// /home/u/.local/state/39qv/virtual-keyboard-2.mem. No directory is created here.
std::filesystem::path DefaultVirtualMemoryPath(int model) {
    std::filesystem::path base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state != '\0') {
        base = state;
        if (base.is_relative()) base.clear();  // relative values are to be ignored
    }
    if (base.empty()) base = HomeDirectory() / ".local" / "state";
    return base / "39qv" / ("virtual-keyboard-" + std::to_string(model) + ".mem");
}

// Strips an optional ",reset" suffix first, then reads the mode from what remains. "" gives a plan
// with the default mode. ",reset" alone leaves empty text with reset set, matches no mode and
// gives nullopt. "new:1.2,reset" gives NewVersion with version "1.2" and reset set.
std::optional<VirtualKeyboard::RebootPlan> ParseRebootPlan(std::string_view text) {
    using Mode = VirtualKeyboard::RebootPlan::Mode;
    VirtualKeyboard::RebootPlan plan;
    constexpr std::string_view kReset = ",reset";
    if (text.size() >= kReset.size() && text.substr(text.size() - kReset.size()) == kReset) {
        plan.reset = true;
        text.remove_suffix(kReset.size());
    }
    constexpr std::string_view kNew = "new:";
    if (text.empty() && !plan.reset) return plan;
    if (text == "same") {
        plan.mode = Mode::SameVersion;
    } else if (text == "away") {
        plan.mode = Mode::StayAway;
    } else if (text.substr(0, kNew.size()) == kNew && text.size() > kNew.size() && text.size() <= kNew.size() + 62) {
        plan.mode = Mode::NewVersion;
        plan.version = std::string(text.substr(kNew.size()));
    } else {
        return std::nullopt;
    }
    return plan;
}

// The reboot plan and the memory file are applied before SetHidBackend, so the keyboard is set up
// by the time it becomes the backend. An unset or unparsable QV_VIRTUAL_REBOOT leaves its default
// plan, and a missing path keeps no file.
std::shared_ptr<VirtualKeyboard> InstallVirtualKeyboard(
    int model, std::optional<std::filesystem::path> memory) {
    auto keyboard = std::make_shared<VirtualKeyboard>(model);
    if (const char* reboot = std::getenv("QV_VIRTUAL_REBOOT"))
        if (auto plan = ParseRebootPlan(reboot)) keyboard->rebootAfterFirmware(std::move(*plan));
    if (memory) keyboard->keepMemoryIn(*memory);
    SetHidBackend(keyboard);
    return keyboard;
}

}  // namespace hwi
