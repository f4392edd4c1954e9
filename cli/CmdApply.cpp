// qvctl apply NAME: a profile of the profiles folder (or a file) written and checked, through
// the running program when it runs.
#include <filesystem>

#include "core/jobs/ProfileShelf.h"
#include "cli/ServiceClient.h"

namespace qvctl {

namespace {

// A file named on the command line is taken as it is, relative to here; anything else is a
// profile of the profiles folder.
std::optional<std::filesystem::path> Resolve(const std::string& name) {
    std::error_code error;
    if (name.find('/') != std::string::npos || std::filesystem::is_regular_file(name, error))
        return std::filesystem::absolute(name, error);
    const auto folder = jobs::ProfilesFolder();
    return folder ? jobs::ResolveProfileName(name, *folder) : std::nullopt;
}

}  // namespace

int RunApply(const Invocation& invocation) {
    const std::string& name = invocation.arguments.at(0);
    const auto path = Resolve(name);
    if (!path) {
        const auto folder = jobs::ProfilesFolder();
        return Fail("no profile " + name + " in the profiles folder " +
                    (folder ? folder->string() : std::string("($XDG_DATA_HOME cannot be used)")));
    }
    std::string error;
    if (const auto service = ServiceClient::Find(invocation))
        return service->apply(path->string(), error) ? kExitOk : Fail(error);
    Invocation write = invocation;
    write.arguments = {path->string()};
    write.options["--verify"] = std::string();
    return RunWrite(write);
}

}  // namespace qvctl
