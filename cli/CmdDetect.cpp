// qvctl detect: which keyboard is attached and its firmware version.
#include <iostream>

#include "cli/Json.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {

int RunDetect(const Invocation& invocation) {
    Session session(invocation);
    std::string error;
    if (!session.connect(error)) return Fail(error);
    const hwi::ModelInfo& model = hwi::ModelByValue(session.model());
    if (invocation.flag("--json")) {
        std::cout << "{\"model\":" << model.value << ",\"name\":" << JsonString(model.name)
                  << ",\"firmware\":" << JsonString(Utf8(session.version())) << "}\n";
        return kExitOk;
    }
    std::cout << "model:    " << model.value << '\n'
              << "name:     " << model.name << '\n'
              << "firmware: " << Utf8(session.version()) << '\n';
    return kExitOk;
}

}  // namespace qvctl
