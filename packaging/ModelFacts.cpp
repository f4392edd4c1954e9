// Prints what the packaging files need from the model and language tables, for the configure
// step that writes those files: the USB ids and interface each udev line and modalias names,
// the model values the command lines take, and the language codes. One fact per line:
//   interface 01
//   model 1 0483 502a 39QV(XRGB)Ble
//   language zh-CN
#include <cstdio>

#include "core/language/Language.h"
#include "hwi/Models.h"

int main() {
    std::printf("interface %02x\n", static_cast<unsigned>(hwi::kInterfaceNumber));
    for (const hwi::ModelInfo& model : hwi::kModels)
        std::printf("model %d %.*s %.*s %.*s\n", model.value, static_cast<int>(hwi::kVendorIdText.size()),
                    hwi::kVendorIdText.data(), static_cast<int>(model.productIdText.size()), model.productIdText.data(),
                    static_cast<int>(model.name.size()), model.name.data());
    for (const qv::Language language : qv::kLanguages) {
        const std::string_view code = qv::CodeOf(language);
        std::printf("language %.*s\n", static_cast<int>(code.size()), code.data());
    }
    return 0;
}
