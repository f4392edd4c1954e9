// qvctl detect: which keyboard is attached and its firmware version.
#include <iostream>

#include "cli/Json.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {

// The model value and firmware version come from the running program or from a direct Session.
// Either way the model is then looked up by value for its name. The output is one JSON object or
// three aligned lines.
int RunDetect(const Invocation& invocation) {
    std::string error;
    int value = 0;
    std::string version;
    if (const auto service = ServiceClient::Find(invocation)) {
        if (!service->detect(value, version, error)) return Fail(error);
    } else {
        Session session(invocation);
        if (!session.connect(error)) return Fail(error);
        value = session.model();
        version = Utf8(session.version());
    }
    // The printed number is the looked-up table entry's value, not the raw value received.
    const hwi::ModelInfo& model = hwi::ModelByValue(value);
    if (invocation.flag("--json")) {
        std::cout << "{\"model\":" << model.value << ",\"name\":" << JsonString(model.name)
                  << ",\"firmware\":" << JsonString(version) << "}\n";
        return kExitOk;
    }
    std::cout << "model:    " << model.value << '\n'
              << "name:     " << model.name << '\n'
              << "firmware: " << version << '\n';
    return kExitOk;
}

}  // namespace qvctl
