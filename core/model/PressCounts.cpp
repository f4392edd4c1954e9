/*
 * Reads the per-key press counters held in the document and names each key by its factory legend
 * on layer NoneFN. It then writes all keys out as CSV; each accessor bounds-checks the key first.
 */
#include "core/model/PressCounts.h"

#include "core/model/ConfigDocument.h"
#include "core/model/DefaultKeymap.h"
#include "core/model/Utf8Text.h"

namespace {

// A CSV field (RFC 4180).
std::string CsvField(const std::string& text) {
    // A field without a comma, quote, CR or LF goes out bare. Otherwise it is quoted with inner
    // quotes doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool PressCountsRead(const ConfigDocument& doc) {
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        if (doc.PressCounts[static_cast<std::size_t>(key)] != kUnreadPressCount) return true;
    return false;
}

std::uint32_t PressCountOf(const ConfigDocument& doc, int key) {
    if (key < kFirstKeyIndex || key > kLastKeyIndex) return 0;
    // The cast turns the stored int back into the keyboard's unsigned count.
    return static_cast<std::uint32_t>(doc.PressCounts[static_cast<std::size_t>(key)]);
}

std::uint32_t HighestPressCount(const ConfigDocument& doc) {
    std::uint32_t highest = 0;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        if (PressCountOf(doc, key) > highest) highest = PressCountOf(doc, key);
    return highest;
}

std::wstring PressKeyName(const ConfigDocument& doc, int key) {
    if (key < kFirstKeyIndex || key > kLastKeyIndex) return {};
    return KeyNameOfHw(doc, DefaultKeymap(doc.DeviceModel)[static_cast<std::size_t>(key)][NoneFN]);
}

std::string PressCountsCsv(const ConfigDocument& doc) {
    std::string csv = "key,name,count\n";
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        csv += std::to_string(key) + ',' + CsvField(ToUtf8(PressKeyName(doc, key))) + ',' +
               std::to_string(PressCountOf(doc, key)) + '\n';
    return csv;
}
