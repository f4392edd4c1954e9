// qvctl profile swap-keys / profile copy-layer: a profile file edited in place, written whole
// or not at all, with the edits the main window makes.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "core/model/FnLockout.h"
#include "core/model/KeyEdits.h"
#include "cli/Cli.h"
#include "cli/ProfileIO.h"
#include "cli/Text.h"

namespace qvctl {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A key by its number (1..66) or by its caption or keycap legend in the main window ("A",
// "Esc", "Caps"), any case. A name two keys share (Shift, Ctrl, Alt) must be given by number.
int KeyOf(std::string_view text, std::string& error) {
    if (const auto number = Number(text)) {
        if (*number >= kFirstKeyIndex && *number <= kLastKeyIndex) return *number;
        error = "no key " + std::string(text) + ": keys are numbered 1 to 66";
        return 0;
    }
    const std::string wanted = Lower(text);
    std::vector<int> found;
    for (const auto& item : qv::layout::ItemsFor(qv::layout::WindowId::Main, 1)) {
        if (item.keyIndex < kFirstKeyIndex || item.textOnly()) continue;
        if ((Lower(item.en) == wanted || (!item.legend.empty() && Lower(item.legend) == wanted)) &&
            std::find(found.begin(), found.end(), item.keyIndex) == found.end())
            found.push_back(item.keyIndex);
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        error = "no key named \"" + std::string(text) + "\" (give a name such as A or Esc, or a number 1 to 66)";
    } else {
        error = "\"" + std::string(text) + "\" names keys";
        for (const int key : found) error += " " + std::to_string(key);
        error += ": give the key's number";
    }
    return 0;
}

// A layer by name (NoneFN, RightFN, LeftFN, any case) or by number (0, 1, 2 in that order).
std::optional<int> LayerOf(std::string_view text, std::string& error) {
    if (const auto number = Number(text); number && IsValidLayer(*number)) return *number;
    const std::string wanted = Lower(text);
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (Lower(Utf8(LayerText(layer, qv::Language::English))) == wanted) return layer;
    error = "no layer \"" + std::string(text) + "\": give NoneFN, RightFN or LeftFN (or 0, 1, 2)";
    return std::nullopt;
}

// A file the user made read-only stays untouched: the save renames a new file over it, which
// the directory's permissions alone would allow.
bool Writable(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    using std::filesystem::perms;
    const bool anyWriteBit = (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
    if (!ec && std::filesystem::is_regular_file(status) && anyWriteBit && ::access(path.c_str(), W_OK) == 0) return true;
    error = ec || !std::filesystem::exists(status) ? "cannot read profile " + path
            : std::filesystem::is_regular_file(status) ? "profile " + path + " is read-only: nothing changed"
                                                       : "profile " + path + " is not a regular file";
    return false;
}

// Loads the profile, applies edit and saves it over the file; the model of the root stays.
template <typename Edit>
int EditProfile(const std::string& path, Edit edit) {
    std::string error;
    if (!Writable(path, error)) return Fail(error);
    const int model = ProfileRootModel(path);
    auto doc = NewDefaultDocument(hwi::ModelByValue(model).value);
    if (!LoadProfileFile(*doc, path, error)) return Fail(error);
    edit(*doc);
    if (!SaveProfileFile(*doc, path, error)) return Fail(error);
    // The file is the user's to finish; a keyboard write would refuse it until then.
    for (const std::wstring& line : DescribeFnLockouts(*doc, FindFnLockouts(*doc), qv::Language::English))
        std::cerr << "qvctl: warning: " << Utf8(line) << '\n';
    return kExitOk;
}

}  // namespace

int RunProfileSwapKeys(const Invocation& invocation) {
    std::string error;
    const int keyA = KeyOf(invocation.arguments.at(1), error);
    const int keyB = keyA ? KeyOf(invocation.arguments.at(2), error) : 0;
    if (!keyB) return UsageError(error, "profile swap-keys");
    std::optional<int> layer = NoneFN;
    if (const auto name = invocation.option("--layer")) layer = LayerOf(*name, error);
    if (!layer) return UsageError(error, "profile swap-keys");
    return EditProfile(invocation.arguments.at(0), [&](ConfigDocument& doc) { SwapKeys(doc, *layer, keyA, keyB); });
}

int RunProfileCopyLayer(const Invocation& invocation) {
    std::string error;
    const std::optional<int> from = LayerOf(invocation.arguments.at(1), error);
    const std::optional<int> to = from ? LayerOf(invocation.arguments.at(2), error) : std::nullopt;
    if (!to) return UsageError(error, "profile copy-layer");
    return EditProfile(invocation.arguments.at(0), [&](ConfigDocument& doc) { CopyLayer(doc, *from, *to); });
}

}  // namespace qvctl
