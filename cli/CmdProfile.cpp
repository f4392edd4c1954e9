// qvctl profile default / profile normalize: profiles without a keyboard, to stdout.
#include <charconv>
#include <memory>

#include "core/model/ConfigDocument.h"
#include "cli/Cli.h"
#include "cli/ProfileIO.h"

namespace qvctl {

namespace {

// The --model value, 1..3; 0 when given but not a model; fallback when absent.
int ModelOption(const Invocation& invocation, int fallback) {
    const auto text = invocation.option("--model");
    if (!text) return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || value < 1 || value > 3) return 0;
    return value;
}

}  // namespace

int RunProfileDefault(const Invocation& invocation) {
    const int model = ModelOption(invocation, 1);
    if (model == 0) return UsageError("--model takes 1, 2 or 3", "profile default");
    auto doc = NewDefaultDocument(model);
    std::string error;
    if (!SaveProfileToStdout(*doc, error)) return Fail(error);
    return kExitOk;
}

int RunProfileNormalize(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    int model = ModelOption(invocation, -1);
    if (model == 0) return UsageError("--model takes 1, 2 or 3", "profile normalize");
    auto doc = NewDefaultDocument(1);
    std::string error;
    if (!LoadProfileFile(*doc, path, error)) return Fail(error);
    if (model < 0) model = ProfileRootModel(path);
    doc->DeviceModel = model > 0 ? model : 1;
    if (!SaveProfileToStdout(*doc, error)) return Fail(error);
    return kExitOk;
}

}  // namespace qvctl
