// qvctl profile default / profile normalize: profiles without a keyboard, to stdout.
#include <charconv>
#include <memory>

#include "core/model/ConfigDocument.h"
#include "cli/Cli.h"
#include "cli/ProfileIO.h"
#include "hwi/Models.h"

namespace qvctl {

namespace {

// The --model value, a model of the table; kNoModel when given but not a model; fallback when
// absent.
int ModelOption(const Invocation& invocation, int fallback) {
    // The whole text must parse as an int: "2x" or an empty value fail. A number that is not in
    // the model table also yields kNoModel.
    const auto text = invocation.option("--model");
    if (!text) return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || !hwi::FindModel(value)) return hwi::kNoModel;
    return value;
}

int BadModel(std::string_view command) { return UsageError("--model takes " + hwi::ModelValuesText(), command); }

}  // namespace

int RunProfileDefault(const Invocation& invocation) {
    // Without --model, the first model of the table is used.
    const int model = ModelOption(invocation, hwi::kModels.front().value);
    if (model == hwi::kNoModel) return BadModel("profile default");
    auto doc = NewDefaultDocument(model);
    std::string error;
    if (!SaveProfileToStdout(*doc, error)) return Fail(error);
    return kExitOk;
}

int RunProfileNormalize(const Invocation& invocation) {
    const std::string& path = invocation.arguments.at(0);
    // The -1 fallback marks --model as absent, so the model is taken from the file's root further
    // down.
    int model = ModelOption(invocation, -1);
    if (model == hwi::kNoModel) return BadModel("profile normalize");
    // The file is loaded over a default document of the first model. The model written out is then
    // replaced by the option's or the file's.
    auto doc = NewDefaultDocument(hwi::kModels.front().value);
    std::string error;
    if (!LoadProfileFile(*doc, path, error)) return Fail(error);
    if (model < 0) model = ProfileRootModel(path);
    // The saved model is the value of whatever table entry ModelByValue returns for the chosen
    // number.
    doc->DeviceModel = hwi::ModelByValue(model).value;
    if (!SaveProfileToStdout(*doc, error)) return Fail(error);
    return kExitOk;
}

}  // namespace qvctl
