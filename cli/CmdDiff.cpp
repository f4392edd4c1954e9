// qvctl diff FILE.pro: what the keyboard holds against a profile, one line per key, layer
// and colour that differ; exit 0 when equal, 1 when different. Also the read-back check of
// qvctl write --verify.
#include <iostream>

#include "core/jobs/ConversionDiff.h"
#include "core/model/FnLockout.h"
#include "cli/Diff.h"
#include "cli/Json.h"
#include "cli/ProfileIO.h"
#include "cli/ServiceClient.h"
#include "cli/Text.h"

namespace qvctl {

// The whole configuration is read into the session document, replacing the profile loaded there.
// That is why the caller captures the profile first. The keyboard's state is then captured from
// the same document after the read. Returns nullopt when the read job fails, leaving the caller to
// report it.
std::optional<std::vector<conversion::ConfigDifference>> ReadAndCompare(Session& session, const DocumentState& profile) {
    if (!session.runJob(jobs::kJobReadAll, "Reading")) return std::nullopt;
    return conversion::CompareConfigurations(session.doc(), profile, DocumentState::Capture(session.doc()));
}

// Plain output is one described line per difference. JSON output is an object with "equal" and a
// "differences" array. Only key differences carry a "layer"; colour differences have none.
void PrintDifferences(const ConfigDocument& doc, const std::vector<conversion::ConfigDifference>& differences,
                      bool json, std::ostream& out) {
    if (!json) {
        for (const auto& difference : differences) out << Utf8(conversion::DescribeDifference(doc, difference)) << '\n';
        return;
    }
    out << "{\"equal\":" << (differences.empty() ? "true" : "false") << ",\"differences\":[";
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const auto& d = differences[i];
        const bool key = d.what == conversion::ConfigDifference::What::Key;
        const std::wstring label = KeyLabel(doc, d.key);
        out << (i ? "," : "") << "{\"key\":" << d.key << ",\"label\":" << JsonString(Utf8(label))
            << ",\"what\":" << (key ? "\"key\"" : "\"colour\"");
        if (key) out << ",\"layer\":" << JsonString(Utf8(conversion::LayerName(d.layer)));
        out << ",\"profile\":" << JsonString(Utf8(d.profile)) << ",\"keyboard\":" << JsonString(Utf8(d.keyboard)) << '}';
    }
    out << "]}\n";
}

// Exit status is 0 with no differences and 1 with any. Every failure also returns 1 through Fail,
// so a failed read and a real difference share status 1.
int RunDiff(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    std::string error;
    const auto finish = [&](const ConfigDocument& doc, const std::vector<conversion::ConfigDifference>& differences) {
        PrintDifferences(doc, differences, invocation.flag("--json"), std::cout);
        return differences.empty() ? kExitOk : kExitFailure;
    };
    if (const auto service = ServiceClient::Find(invocation)) {
        // The file is read here too, so a bad one is told in the same words.
        const auto doc = NewCommandDocument();
        if (!LoadProfileFile(*doc, path, error)) return Fail(error);
        // The service's model is set on the locally loaded document so labels and descriptions use
        // the connected keyboard.
        doc->DeviceModel = service->model();
        const auto differences = service->diff(path, error);
        return differences ? finish(*doc, *differences) : Fail(error);
    }
    Session session(invocation);
    if (!LoadProfileFile(session.doc(), path, error)) return Fail(error);
    // keepDocument keeps the profile just loaded into the session document through the connection.
    if (!session.connect(error, /*keepDocument=*/true)) return Fail(error);
    // The capture must happen before ReadAndCompare, whose read overwrites this document.
    const DocumentState profile = DocumentState::Capture(session.doc());
    const auto differences = ReadAndCompare(session, profile);
    if (!differences) return session.failJob("reading the keyboard's configuration failed");
    return finish(session.doc(), *differences);
}

}  // namespace qvctl
