// What every command shares: its options and its error output.
#include "cli/Cli.h"

#include <iostream>

namespace qvctl {

std::optional<std::string> Invocation::option(const std::string& name) const {
    const auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

int Fail(std::string_view message) {
    std::cerr << "qvctl: " << message << '\n';
    return kExitFailure;
}

int UsageError(std::string_view message, std::string_view helpFor) {
    std::cerr << "qvctl: " << message << " (see 'qvctl " << helpFor << (helpFor.empty() ? "" : " ")
              << "--help')\n";
    return kExitUsage;
}

}  // namespace qvctl
