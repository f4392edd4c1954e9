#include "Discovery.h"

#include <string>
#include <vector>

#include "hwi/HidBackend.h"
#include "hwi/Models.h"

namespace hwi {

namespace {
// The four characters after the first occurrence of tag, or empty when there are fewer.
std::string_view fieldAfter(std::string_view identity, std::string_view tag) {
    const auto at = identity.find(tag);
    if (at == std::string_view::npos) return {};
    const auto start = at + tag.size();
    if (identity.size() - start < 4) return {};
    return identity.substr(start, 4);
}
}  // namespace

int MatchKeyboardIdentity(std::string_view identity) {
    const auto mi = identity.find(kInterfaceText);
    if (mi == std::string_view::npos || mi == 0) return 0;
    if (fieldAfter(identity, "vid_") != kVendorIdText) return 0;
    const ModelInfo* model = ModelByProductText(fieldAfter(identity, "pid_"));
    return model ? model->value : 0;
}

FindResult findKeyboardInterface(FindMode mode) {
    FindResult result;
    auto backend = CurrentHidBackend();
    std::vector<HidInterfaceInfo> interfaces;
    if (!backend || !backend->enumerate(interfaces)) return result;
    for (const auto& info : interfaces) {
        const int model = MatchKeyboardIdentity(info.identity);
        if (model == kNoModel) continue;
        if (mode == FindMode::Open) result.transport = std::make_unique<CMoraUtil>(info.path);
        result.found = true;
        result.model = model;
        return result;
    }
    return result;
}

}  // namespace hwi
