// qvctl diff and write --verify against the virtual keyboard, and the machine-readable output
// of diff, detect and counters, parsed back.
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

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

#ifdef QV_TEST_JSON_READER
QJsonObject ParsedObject(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(json.isObject()) << text;
    return json.object();
}
#endif

TEST_F(CompareCommands, DiffListsWhatDiffersAndVerifyPasses) {
    const RunResult defaults = run({"profile", "default"});
    ASSERT_EQ(defaults.status, 0);
    // Key 1 becomes A and key 2 gets a colour; written with --verify it reads back equal.
    std::string profile = Replaced(defaults.out, "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">",
                                   "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"43\">");
    profile = Replaced(profile, "<AREA ID=\"2\" Red=\"0\" Green=\"0\" Blue=\"0\"/>",
                       "<AREA ID=\"2\" Red=\"0\" Green=\"128\" Blue=\"128\"/>");
    WriteWhole(path("mine.pro"), profile);
    WriteWhole(path("default.pro"), defaults.out);

    // A fresh keyboard holds the default keys, with its colours lit: the colours differ.
    const RunResult fresh = run({"--virtual-keyboard", "diff", path("default.pro").string()});
    EXPECT_EQ(fresh.status, 1);
    EXPECT_EQ(fresh.out.find(" NoneFN: "), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("key 1 (ESC) colour: profile #000000, keyboard #"), std::string::npos) << fresh.out;

    ASSERT_EQ(run({"--virtual-keyboard", "write", "--verify", path("mine.pro").string()}).status, 0);
    const RunResult same = run({"--virtual-keyboard", "diff", path("mine.pro").string()});
    EXPECT_EQ(same.status, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "");

    const RunResult different = run({"--virtual-keyboard", "diff", path("default.pro").string()});
    EXPECT_EQ(different.status, 1);
    EXPECT_EQ(different.out, "key 1 (ESC) NoneFN: profile Single ESC, keyboard Single A\n"
                             "key 2 (1) colour: profile #000000, keyboard #008080\n");
#ifdef QV_TEST_JSON_READER
    const RunResult json = run({"--virtual-keyboard", "diff", "--json", path("default.pro").string()});
    EXPECT_EQ(json.status, 1);
    const QJsonObject root = ParsedObject(json.out);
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
    EXPECT_FALSE(colour.contains("layer"));
    EXPECT_EQ(colour["keyboard"].toString(), "#008080");
    EXPECT_TRUE(ParsedObject(run({"--virtual-keyboard", "diff", "--json", path("mine.pro").string()}).out)["equal"].toBool());
#endif
}

TEST_F(CompareCommands, CountersAsCsvAndDetectAndCountersAsJson) {
    const RunResult csv = run({"--virtual-keyboard", "counters", "--csv"});
    ASSERT_EQ(csv.status, 0);
    std::istringstream in(csv.out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "key,name,count");
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        // key and count hold no comma; a name may, and then comes quoted.
        const std::string key = line.substr(0, line.find(','));
        const std::string count = line.substr(line.rfind(',') + 1);
        std::string name = line.substr(key.size() + 1, line.size() - key.size() - count.size() - 2);
        if (name.find(',') != std::string::npos) {
            ASSERT_GE(name.size(), 2u);
            EXPECT_EQ(name.front(), '"') << line;
            EXPECT_EQ(name.back(), '"') << line;
            name = name.substr(1, name.size() - 2);
        }
        EXPECT_EQ(std::stoi(key), rows) << line;
        EXPECT_FALSE(name.empty()) << line;
        EXPECT_GT(std::stoul(count), 0u) << line;
    }
    EXPECT_EQ(rows, 66);
#ifdef QV_TEST_JSON_READER
    const QJsonObject counters = ParsedObject(run({"--virtual-keyboard", "counters", "--json"}).out);
    const QJsonArray keys = counters["counters"].toArray();
    ASSERT_EQ(keys.size(), 66);
    EXPECT_EQ(keys[0].toObject()["key"].toInt(), 1);
    EXPECT_EQ(keys[0].toObject()["name"].toString(), "ESC");
    EXPECT_GT(keys[0].toObject()["count"].toDouble(), 0);
    EXPECT_GE(counters["most"].toInt(), 1);
    EXPECT_GE(counters["least"].toInt(), 1);

    const QJsonObject detect = ParsedObject(run({"--virtual-keyboard=2", "detect", "--json"}).out);
    EXPECT_EQ(detect["model"].toInt(), 2);
    EXPECT_EQ(detect["name"].toString(), "39QV(S)Ble");
    EXPECT_TRUE(detect["firmware"].toString().startsWith("V"));
#endif
}

}  // namespace
}  // namespace qvctl::test
