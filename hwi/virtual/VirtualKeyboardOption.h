#pragma once
// The --virtual-keyboard[=MODEL] option shared by the program and qvctl.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi {

// Returned for the option with a MODEL no model of the table has; the caller reports the error.
inline constexpr int kInvalidVirtualKeyboardModel = kNoModel;

// nullopt: arg is not the option. "--virtual-keyboard" gives the first model,
// "--virtual-keyboard=N" gives N for a model value N and kInvalidVirtualKeyboardModel for
// anything else after '='.
std::optional<int> ParseVirtualKeyboardOption(std::string_view arg);

// $XDG_STATE_HOME/39qv/virtual-keyboard-<model>.mem; $XDG_STATE_HOME defaults to
// ~/.local/state (a relative value is ignored, as the base directory rules say).
std::filesystem::path DefaultVirtualMemoryPath(int model);

// What the virtual keyboard does after a firmware download, as QV_VIRTUAL_REBOOT gives it:
// "new:VERSION" (comes back with that version), "same" (comes back unchanged) or "away"
// (stays unplugged), each optionally followed by ",reset" (comes back with its keys and
// colours forgotten). Empty: no reboot. Nothing for any other text.
std::optional<VirtualKeyboard::RebootPlan> ParseRebootPlan(std::string_view text);

// Creates the keyboard, reboots it after a download as QV_VIRTUAL_REBOOT says (a value it
// does not understand is ignored), keeps its memory in the file when one is given, makes it the
// process-wide HID backend and returns it.
std::shared_ptr<VirtualKeyboard> InstallVirtualKeyboard(int model,
                                                        std::optional<std::filesystem::path> memory);

}  // namespace hwi
