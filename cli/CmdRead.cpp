// qvctl read FILE.pro: the read-all job, saved as a profile.
#include "cli/ProfileIO.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"

namespace qvctl {

// With the configurator program running on the session bus, the read goes to it and its verdict is
// returned. Otherwise this process connects itself, runs the read-all job into the session's
// document and saves that, so a failed job writes nothing.
int RunRead(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    std::string error;
    if (const auto service = ServiceClient::Find(invocation))
        return service->readProfile(path, error) ? kExitOk : Fail(error);
    Session session(invocation);
    if (!session.connect(error)) return Fail(error);
    if (!session.runJob(jobs::kJobReadAll, "Reading"))
        return session.failJob("reading the keyboard's configuration failed; " + path + " was not written");
    if (!SaveProfileFile(session.doc(), path, error)) return Fail(error);
    return kExitOk;
}

}  // namespace qvctl
