// qvctl diff and write --verify against the virtual keyboard, and the machine-readable output
// of diff, detect and counters, parsed back.
#include <regex>
#include <sstream>

#include "tests/cli/QvctlRunner.h"

#ifdef QV_TEST_JSON_READER
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#endif

namespace qvctl::test {
namespace {

using CompareCommands = QvctlTest;

// Replaces only the first occurrence of from. If it is missing, the test records a failure and the
// text comes back unchanged, so later steps still run.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

#ifdef QV_TEST_JSON_READER
// A parse error or a non-object document is reported as a failure. The returned object is then
// empty, so the field checks that follow fail instead of crashing.
QJsonObject ParsedObject(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(json.isObject()) << text;
    return json.object();
}
#endif

// Builds two profiles from the default one and writes one to the virtual keyboard. It then checks
// diff in both directions, as text and, when a JSON reader is built in, as JSON.
TEST_F(CompareCommands, DiffListsWhatDiffersAndVerifyPasses) {
    const RunResult defaults = run({"profile", "default"});
    ASSERT_EQ(defaults.status, 0);
    // Key 1 becomes A and key 2 gets a colour; written with --verify it reads back equal.
    std::string profile = Replaced(defaults.out, "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">",
                                   "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"43\">");
    // Area 2 goes from black to green and blue 128, the #008080 that the diff later reports.
    profile = Replaced(profile, "<AREA ID=\"2\" Red=\"0\" Green=\"0\" Blue=\"0\"/>",
                       "<AREA ID=\"2\" Red=\"0\" Green=\"128\" Blue=\"128\"/>");
    WriteWhole(path("mine.pro"), profile);
    WriteWhole(path("default.pro"), defaults.out);

    // A fresh keyboard holds the default keys, with its colours lit: the colours differ.
    const RunResult fresh = run({"--virtual-keyboard", "diff", path("default.pro").string()});
    // Status 1 means diff found differences; 0 means the keyboard matches the profile.
    EXPECT_EQ(fresh.status, 1);
    // No NoneFN line: the fresh keyboard's key assignments match the defaults, and only the
    // colours differ.
    EXPECT_EQ(fresh.out.find(" NoneFN: "), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("key 1 (ESC) colour: profile #000000, keyboard #"), std::string::npos) << fresh.out;

    // Status 0 from write --verify means the profile read back after writing matched.
    ASSERT_EQ(run({"--virtual-keyboard", "write", "--verify", path("mine.pro").string()}).status, 0);
    const RunResult same = run({"--virtual-keyboard", "diff", path("mine.pro").string()});
    EXPECT_EQ(same.status, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "");

    // The keyboard now holds mine.pro, so comparing it with the defaults shows exactly the two
    // edits, the key line first and then the colour.
    const RunResult different = run({"--virtual-keyboard", "diff", path("default.pro").string()});
    EXPECT_EQ(different.status, 1);
    EXPECT_EQ(different.out, "key 1 (ESC) NoneFN: profile Single ESC, keyboard Single A\n"
                             "key 2 (1) colour: profile #000000, keyboard #008080\n");
#ifdef QV_TEST_JSON_READER
    const RunResult json = run({"--virtual-keyboard", "diff", "--json", path("default.pro").string()});
    EXPECT_EQ(json.status, 1);
    const QJsonObject root = ParsedObject(json.out);
    // A default of true makes a missing equal field fail the check.
    EXPECT_FALSE(root["equal"].toBool(true));
    const QJsonArray differences = root["differences"].toArray();
    ASSERT_EQ(differences.size(), 2);
    const QJsonObject key = differences[0].toObject();
    EXPECT_EQ(key["key"].toInt(), 1);
    EXPECT_EQ(key["label"].toString(), "key 1 (ESC)");
    EXPECT_EQ(key["what"].toString(), "key");
    EXPECT_EQ(key["layer"].toString(), "NoneFN");
    EXPECT_EQ(key["profile"].toString(), "Single ESC");
    EXPECT_EQ(key["keyboard"].toString(), "Single A");
    const QJsonObject colour = differences[1].toObject();
    EXPECT_EQ(colour["what"].toString(), "colour");
    // Colour differences carry no layer field, unlike key differences.
    EXPECT_FALSE(colour.contains("layer"));
    EXPECT_EQ(colour["keyboard"].toString(), "#008080");
    // Comparing against the file just written reports equal.
    EXPECT_TRUE(ParsedObject(run({"--virtual-keyboard", "diff", "--json", path("mine.pro").string()}).out)["equal"].toBool());
#endif
}

// A key element of a profile: its kind, code and list items, in the form the program saves.
std::string KeyElement(int key, int layer, int mode, int hw, const std::vector<std::string>& items = {},
                       const std::string& listFields = "Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"30\" PlayMode=\"0\"") {
    // The List header is fixed apart from listFields; an empty items vector still gives an empty
    // List element.
    std::string list = "<List SizeOfView=\"9\" ViewStartAt=\"0\" CursorPos=\"0\" " + listFields + ">";
    // Items are numbered from 0 in their ID attribute.
    for (std::size_t i = 0; i < items.size(); ++i)
        list += "<x ID=\"" + std::to_string(i) + "\" t1=\"" + items[i] + "\"/>";
    return "<KEY ID=\"" + std::to_string(key) + "\" Level=\"" + std::to_string(layer) + "\" Mode=\"" +
           std::to_string(mode) + "\" HWCode=\"" + std::to_string(hw) + "\"><ComboKey>" + list +
           "</List></ComboKey></KEY>";
}

// Matches the first KEY element with this ID and Level, up to its nearest closing tag. The quote
// after the ID keeps key 1 from matching key 10.
std::string WithKey(const std::string& profile, int key, int layer, const std::string& element) {
    const std::regex old("<KEY ID=\"" + std::to_string(key) + "\" Level=\"" + std::to_string(layer) +
                         "\"[^>]*>[\\s\\S]*?</KEY>");
    // A missing element is recorded as a failure, and regex_replace then returns the profile
    // unchanged.
    EXPECT_TRUE(std::regex_search(profile, old)) << key << " " << layer;
    return std::regex_replace(profile, old, element, std::regex_constants::format_first_only);
}

// Recorded macros keep " Down", " UP" and their closing delay in the profile, which the
// keyboard does not: written with --verify and compared with diff, they still read back equal.
TEST_F(CompareCommands, EveryKindOnEveryLayerVerifiesAndDiffsEqual) {
    std::string profile = run({"profile", "default"}).out;
    // Layers 0, 1 and 2 each get the same ten keys, so every kind is tried on every layer.
    for (int layer = 0; layer < 3; ++layer) {
        // Mode 3 with Down and UP items and a trailing delay: the forms the keyboard does not
        // keep.
        profile = WithKey(profile, 1, layer,
                          KeyElement(1, layer, 3, 0, {"A Down", "&lt;120 ms&gt;", "A UP", "&lt;50 ms&gt;"}));
        profile = WithKey(profile, 2, layer,
                          KeyElement(2, layer, 3, 0,
                                     {"LSHIFT Down", "&lt;15 ms&gt;", "B Down", "&lt;40 ms&gt;", "B UP",
                                      "&lt;10 ms&gt;", "LSHIFT UP", "&lt;50 ms&gt;"},
                                     "Cycles=\"4\" IsAutoInterval=\"0\" Delay=\"30\" PlayMode=\"2\""));
        // Same mode with plain key names, auto interval on, 2 cycles and a delay of 45.
        profile = WithKey(profile, 3, layer,
                          KeyElement(3, layer, 3, 0, {"C", "D"},
                                     "Cycles=\"2\" IsAutoInterval=\"1\" Delay=\"45\" PlayMode=\"0\""));
        profile = WithKey(profile, 4, layer, KeyElement(4, layer, 2, 0, {"LCTRL", "LALT", "DEL"}));
        profile = WithKey(profile, 5, layer,
                          KeyElement(5, layer, 4, 0, {"H", "I"},
                                     "Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"25\" PlayMode=\"0\""));
        // Modes 5 to 8 carry only a hardware code and no list items; key 8 repeats mode 6 with
        // another code.
        profile = WithKey(profile, 6, layer, KeyElement(6, layer, 5, 110));
        profile = WithKey(profile, 7, layer, KeyElement(7, layer, 6, 128));
        profile = WithKey(profile, 8, layer, KeyElement(8, layer, 6, 199));
        profile = WithKey(profile, 9, layer, KeyElement(9, layer, 7, 140));
        profile = WithKey(profile, 10, layer, KeyElement(10, layer, 8, 76));
    }
    WriteWhole(path("kinds.pro"), profile);
    // All thirty keys (ten on each of three layers) must pass write --verify and then diff as
    // equal.
    const RunResult written = run({"--virtual-keyboard", "write", "--verify", path("kinds.pro").string()});
    EXPECT_EQ(written.status, 0) << written.err;
    const RunResult same = run({"--virtual-keyboard", "diff", path("kinds.pro").string()});
    EXPECT_EQ(same.status, 0) << same.out;
    EXPECT_EQ(same.out, "");

    // A delay the keyboard does keep still counts, and the line names the key readably.
    WriteWhole(path("slower.pro"),
               WithKey(profile, 1, 1, KeyElement(1, 1, 3, 0, {"A Down", "&lt;125 ms&gt;", "A UP", "&lt;50 ms&gt;"})));
    // Only key 1 on layer 1 changed: its first delay went from 120 to 125 ms.
    const RunResult slower = run({"--virtual-keyboard", "diff", path("slower.pro").string()});
    EXPECT_EQ(slower.status, 1);
    // Layer 1 is named RightFN. The keyboard side shows the macro as stored, without Down, UP or
    // the closing delay, which is why the unchanged keys still compare equal.
    EXPECT_EQ(slower.out, "key 1 (ESC) RightFN: profile Macro A Down <125 ms> A UP <50 ms> (mode 0, 1x), "
                          "keyboard Macro A <120 ms> A (mode 0, 1x)\n");
}

// Counter output must parse back: CSV with one row per key and, when a JSON reader is built in,
// JSON for counters and for detect.
TEST_F(CompareCommands, CountersAsCsvAndDetectAndCountersAsJson) {
    const RunResult csv = run({"--virtual-keyboard", "counters", "--csv"});
    ASSERT_EQ(csv.status, 0);
    std::istringstream in(csv.out);
    std::string line;
    // The first line is the header.
    std::getline(in, line);
    EXPECT_EQ(line, "key,name,count");
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        // key and count hold no comma; a name may, and then comes quoted.
        const std::string key = line.substr(0, line.find(','));
        // The key lies before the first comma and the count after the last, so commas inside the
        // name do not split it.
        const std::string count = line.substr(line.rfind(',') + 1);
        // The name is what lies between, minus the two commas: for "1,ESC,5" that is substr(2, 7 -
        // 1 - 1 - 2) = "ESC".
        std::string name = line.substr(key.size() + 1, line.size() - key.size() - count.size() - 2);
        // A name containing a comma must be quoted, and the quotes are stripped before the name is
        // checked.
        if (name.find(',') != std::string::npos) {
            ASSERT_GE(name.size(), 2u);
            EXPECT_EQ(name.front(), '"') << line;
            EXPECT_EQ(name.back(), '"') << line;
            name = name.substr(1, name.size() - 2);
        }
        // Rows must be numbered from 1 in order, and every count must be above zero.
        EXPECT_EQ(std::stoi(key), rows) << line;
        EXPECT_FALSE(name.empty()) << line;
        EXPECT_GT(std::stoul(count), 0u) << line;
    }
    // The virtual keyboard reports 66 keys.
    EXPECT_EQ(rows, 66);
#ifdef QV_TEST_JSON_READER
    const QJsonObject counters = ParsedObject(run({"--virtual-keyboard", "counters", "--json"}).out);
    const QJsonArray keys = counters["counters"].toArray();
    ASSERT_EQ(keys.size(), 66);
    EXPECT_EQ(keys[0].toObject()["key"].toInt(), 1);
    EXPECT_EQ(keys[0].toObject()["name"].toString(), "ESC");
    EXPECT_GT(keys[0].toObject()["count"].toDouble(), 0);
    // most and least are only checked to be at least 1.
    EXPECT_GE(counters["most"].toInt(), 1);
    EXPECT_GE(counters["least"].toInt(), 1);

    // The =2 form picks model 2. detect must report it with its name and a firmware string
    // starting with V.
    const QJsonObject detect = ParsedObject(run({"--virtual-keyboard=2", "detect", "--json"}).out);
    EXPECT_EQ(detect["model"].toInt(), 2);
    EXPECT_EQ(detect["name"].toString(), "39QV(S)Ble");
    EXPECT_TRUE(detect["firmware"].toString().startsWith("V"));
#endif
}

}  // namespace
}  // namespace qvctl::test
