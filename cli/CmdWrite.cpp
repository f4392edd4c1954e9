// qvctl write FILE.pro: a profile's keys, then its colours, to the keyboard.
#include <iostream>

#include "core/jobs/Conversion.h"
#include "core/model/FnLockout.h"
#include "cli/Diff.h"
#include "cli/ProfileIO.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {

int RunWrite(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    Session session(invocation);
    std::string error;
    // The file first: nothing is sent for a profile that cannot be read.
    if (!LoadProfileFile(session.doc(), path, error)) return Fail(error);
    if (!session.connect(error, /*keepDocument=*/true)) return Fail(error);
    // A key the keyboard cannot carry refuses the whole profile before any report is sent.
    const conversion::BuiltKeyTable keys = conversion::BuildKeyTable(session.doc());
    if (keys.refusal) return Fail(Utf8(conversion::DescribeRefusal(session.doc(), *keys.refusal, qv::Language::English)));
    // A keymap that locks a Fn layer away is refused unless the user insists.
    if (const auto lockouts = FindFnLockouts(session.doc()); !lockouts.empty() && !invocation.flag("--force")) {
        for (const std::wstring& line : DescribeFnLockouts(session.doc(), lockouts, qv::Language::English))
            std::cerr << "qvctl: " << Utf8(line) << '\n';
        return Fail("nothing was written; give --force to write this keymap anyway");
    }
    const DocumentState sent = DocumentState::Capture(session.doc());
    if (!session.runJob(jobs::kJobWriteKeys, "Writing keys", &keys))
        return session.failJob("writing the keys failed; the keyboard may hold a partly written key table");
    if (!session.runJob(jobs::kJobWriteLight, "Writing colours"))
        return session.failJob("the keys were written, but writing the colours failed");
    if (!invocation.flag("--verify")) return kExitOk;
    // Read back whole: a keyboard that took a report without keeping it is caught here.
    const auto differences = ReadAndCompare(session, sent);
    if (!differences) return session.failJob("the profile was written, but reading it back failed");
    if (differences->empty()) return kExitOk;
    PrintDifferences(session.doc(), *differences, false, std::cerr);
    return Fail("the keyboard does not hold what was written");
}

}  // namespace qvctl
