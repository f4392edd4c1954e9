// qvctl write FILE.pro: a profile's keys, then its colours, to the keyboard.
#include <iostream>
#include <optional>

#include "core/jobs/Conversion.h"
#include "core/model/FnLockout.h"
#include "cli/Diff.h"
#include "cli/ProfileIO.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {

namespace {

// The checks before anything is sent; an exit status when the profile is refused.
std::optional<int> RefuseUnwritable(const ConfigDocument& doc, const conversion::BuiltKeyTable& keys,
                                    const Invocation& invocation) {
    // A key the keyboard cannot carry refuses the whole profile before any report is sent.
    if (keys.refusal) return Fail(Utf8(conversion::DescribeRefusal(doc, *keys.refusal, qv::Language::English)));
    // A keymap that locks a Fn layer away is refused unless the user insists.
    if (const auto lockouts = FindFnLockouts(doc); !lockouts.empty() && !invocation.flag("--force")) {
        for (const std::wstring& line : DescribeFnLockouts(doc, lockouts, qv::Language::English))
            std::cerr << "qvctl: " << Utf8(line) << '\n';
        return Fail("nothing was written; give --force to write this keymap anyway");
    }
    return std::nullopt;
}

int FailDifferent(const ConfigDocument& doc, const std::vector<conversion::ConfigDifference>& differences) {
    PrintDifferences(doc, differences, false, std::cerr);
    return Fail("the keyboard does not hold what was written");
}

// The same checks and the same words, with the running program doing the transfers.
int WriteThroughProgram(ServiceClient& service, const std::string& path, const Invocation& invocation) {
    const auto doc = NewCommandDocument();
    std::string error;
    if (!LoadProfileFile(*doc, path, error)) return Fail(error);
    doc->DeviceModel = service.model();
    if (const auto refused = RefuseUnwritable(*doc, conversion::BuildKeyTable(*doc), invocation)) return *refused;
    if (!service.writeProfile(path, error)) return Fail(error);
    if (!invocation.flag("--verify")) return kExitOk;
    const auto differences = service.diff(path, error);
    if (!differences) return Fail("the profile was written, but reading it back failed");
    return differences->empty() ? kExitOk : FailDifferent(*doc, *differences);
}

}  // namespace

int RunWrite(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    if (const auto service = ServiceClient::Find(invocation)) return WriteThroughProgram(*service, path, invocation);
    Session session(invocation);
    std::string error;
    // The file first: nothing is sent for a profile that cannot be read.
    if (!LoadProfileFile(session.doc(), path, error)) return Fail(error);
    if (!session.connect(error, /*keepDocument=*/true)) return Fail(error);
    const conversion::BuiltKeyTable keys = conversion::BuildKeyTable(session.doc());
    if (const auto refused = RefuseUnwritable(session.doc(), keys, invocation)) return *refused;
    const DocumentState sent = DocumentState::Capture(session.doc());
    if (!session.runJob(jobs::kJobWriteKeys, "Writing keys", &keys))
        return session.failJob("writing the keys failed; the keyboard may hold a partly written key table");
    if (!session.runJob(jobs::kJobWriteLight, "Writing colours"))
        return session.failJob("the keys were written, but writing the colours failed");
    if (!invocation.flag("--verify")) return kExitOk;
    // Read back whole: a keyboard that took a report without keeping it is caught here.
    const auto differences = ReadAndCompare(session, sent);
    if (!differences) return session.failJob("the profile was written, but reading it back failed");
    return differences->empty() ? kExitOk : FailDifferent(session.doc(), *differences);
}

}  // namespace qvctl
