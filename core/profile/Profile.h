#pragma once
// Profile files ("*.pro"): the three libraries, the light colour of every key and the
// assignment of every key on every Fn layer, as UTF-8 XML with CR LF lines.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class ActionList;
class ConfigDocument;

namespace qv {
class MarkupDocument;
}

// Outcome of a save or load. A failure carries the system's reason; the document is then
// untouched (load) or the file may be incomplete (save).
struct ProfileResult {
    bool ok = true;
    std::wstring message;
    explicit operator bool() const { return ok; }
};

// Bounds applied to data read from a profile.
// Empty items an x ID past a list's end may create in between, across all lists of one load.
inline constexpr int kProfileMaxGapItemsPerLoad = 1 << 16;
inline constexpr int kProfileMaxHwCode = 1023;           // the extent of the HWCode tables
// A list's settings as the editors allow them: a macro plays 1..255 times, a delay is
// 0..60000 ms, the play mode one of three (anything else reads as the first).
inline constexpr int kProfileMinCycles = 1;
inline constexpr int kProfileMaxCycles = 255;
inline constexpr int kProfileMaxDelay = 60000;
inline constexpr int kProfilePlayModes = 3;

ProfileResult SaveProfile(const ConfigDocument& doc, const std::filesystem::path& path);
ProfileResult LoadProfile(ConfigDocument& doc, const std::filesystem::path& path);

// The text SaveProfile writes, and the load of an already decoded text (what LoadProfile does
// once the file is read). Loading text never fails: what is not found is left empty. A smaller
// gap allowance than the files get (at most theirs) lets the fuzzer reach the same bounds
// without making tens of thousands of items for every input.
std::wstring ProfileText(const ConfigDocument& doc);
void LoadProfileText(ConfigDocument& doc, std::wstring_view text, int maxGapItems = kProfileMaxGapItemsPerLoad);

