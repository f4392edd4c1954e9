#pragma once
// qvctl's commands: one table row per command (words, arguments, options, help text and the
// function that runs it), the parsed invocation each function receives, and error output.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvctl {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no keyboard, unreadable file, failed transfer, refused firmware
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

struct Invocation {
    std::vector<std::string> arguments;          // positional, after the command's words
    std::map<std::string, std::string> options;  // "--model" -> "2"
    std::optional<int> virtualKeyboard;          // model given with --virtual-keyboard
    bool direct = false;                         // --direct: never through the running program

    std::optional<std::string> option(const std::string& name) const;
    bool flag(const std::string& name) const { return options.count(name) != 0; }
};

struct Command {
    std::string_view words;    // "read", "profile default"
    std::string_view synopsis; // arguments after the words, for the usage line
    std::string_view summary;  // one line for the overview
    std::string_view details;  // the rest of --help
    int minArguments;
    int maxArguments;
    std::vector<std::string_view> valueOptions;  // options that take a value, "--model"
    std::vector<std::string_view> flagOptions;   // options that take none, "--force"
    int (*run)(const Invocation&);
};

std::span<const Command> Commands();

// Prints "qvctl: <message>" as one line on stderr and returns kExitFailure.
int Fail(std::string_view message);
// The same for a wrong command line, with a hint at --help; returns kExitUsage.
int UsageError(std::string_view message, std::string_view helpFor = {});

// Command bodies, one file each.
int RunDetect(const Invocation& invocation);
int RunRead(const Invocation& invocation);
int RunWrite(const Invocation& invocation);
int RunDiff(const Invocation& invocation);
int RunCounters(const Invocation& invocation);
int RunApply(const Invocation& invocation);
int RunFlash(const Invocation& invocation);
int RunProfileDefault(const Invocation& invocation);
int RunProfileNormalize(const Invocation& invocation);
int RunProfileSwapKeys(const Invocation& invocation);
int RunProfileCopyLayer(const Invocation& invocation);
int RunExport(const Invocation& invocation);

}  // namespace qvctl
