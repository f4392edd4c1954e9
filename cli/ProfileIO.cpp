/*
 * These functions turn the profile library's load and save results into one-line errors that name
 * the path and, when the library gives one, its reason. They also stream a profile to standard
 * output and find a profile's model from the root tag near the start of the file.
 */
#include "cli/ProfileIO.h"

#include <array>
#include <fstream>
#include <iostream>

#include "core/model/ConfigDocument.h"
#include "core/profile/Profile.h"
#include "core/profile/ProfileWriter.h"
#include "cli/Text.h"
#include "hwi/Models.h"

namespace qvctl {

namespace {

// An empty message adds nothing, so the error ends at the path instead of with a dangling colon.
std::string Reason(const ProfileResult& result) {
    return result.message.empty() ? std::string() : ": " + Utf8(result.message);
}

}  // namespace

bool LoadProfileFile(ConfigDocument& doc, const std::string& path, std::string& error) {
    const ProfileResult result = LoadProfile(doc, path);
    if (!result) error = "cannot read profile " + path + Reason(result);
    return result.ok;
}

bool SaveProfileFile(const ConfigDocument& doc, const std::string& path, std::string& error) {
    const ProfileResult result = SaveProfile(doc, path);
    if (!result) error = "cannot write profile " + path + Reason(result);
    return result.ok;
}

bool SaveProfileToStdout(const ConfigDocument& doc, std::string& error) {
    // A piece at a time: a large profile never sits in memory whole, as wide text or as UTF-8.
    qv::WriteProfileWide(doc, [](std::wstring_view text) {
        const std::string bytes = Utf8(text);
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(std::cout);
    });
    std::cout.flush();
    if (!std::cout) {
        error = "cannot write the profile to standard output";
        return false;
    }
    return true;
}

// Only the first 4096 bytes are searched, model by model in kModels order, and the first tag found
// wins. A file that cannot be opened reads zero bytes and gives kNoModel.
int ProfileRootModel(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4096> head{};
    file.read(head.data(), head.size());
    const std::string_view text(head.data(), static_cast<std::size_t>(file.gcount()));
    for (const hwi::ModelInfo& model : hwi::kModels) {
        const std::string tag = "<" + std::string(model.name) + ">";
        if (text.find(tag) != std::string_view::npos) return model.value;
    }
    return hwi::kNoModel;
}

}  // namespace qvctl
