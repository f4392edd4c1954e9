// The press counters as the heatmap and the CSV export take them: "not read" told apart from
// read zeros, counts as the keyboard's unsigned numbers, key names of the physical keys, and
// the CSV parsed back field by field (the format qvctl counters --csv prints too).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "core/model/ConfigDocument.h"
#include "core/model/PressCounts.h"
#include "core/model/Utf8Text.h"
#include "hwi/Models.h"

namespace {

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "quote inside an unquoted field";
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quote";
    EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last line ends with a line break";
    rows.pop_back();
    return rows;
}

TEST(PressCounts, NotReadUntilAReadEvenWhenEveryCountIsZero) {
    auto doc = NewDefaultDocument(1);
    EXPECT_FALSE(PressCountsRead(*doc));
    doc->PressCounts.fill(0);
    EXPECT_TRUE(PressCountsRead(*doc));
    doc->ResetPressCounts();
    doc->PressCounts[66] = 3;
    EXPECT_TRUE(PressCountsRead(*doc));
}

TEST(PressCounts, CountsAreTheKeyboardsUnsignedNumbers) {
    auto doc = NewDefaultDocument(1);
    doc->PressCounts.fill(0);
    doc->PressCounts[5] = -1;  // 0xFFFFFFFF presses as the document stores them
    doc->PressCounts[0] = 99;  // key 0 is no key
    EXPECT_EQ(PressCountOf(*doc, 5), 0xFFFFFFFFu);
    EXPECT_EQ(HighestPressCount(*doc), 0xFFFFFFFFu);
    EXPECT_EQ(PressCountOf(*doc, 0), 0u);
    EXPECT_EQ(PressCountOf(*doc, 67), 0u);
    EXPECT_EQ(PressCountOf(*doc, -1), 0u);
}

TEST(PressCounts, CsvParsesBackToEveryKeyWithItsPhysicalNameAndCount) {
    for (int model : hwi::ModelValues()) {
        auto doc = NewDefaultDocument(model);
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) doc->PressCounts[static_cast<std::size_t>(key)] = key * 1000;
        doc->PressCounts[7] = static_cast<int>(3000000000u);
        // A key configured to type something else is still counted under its own name.
        doc->AssignedHw[SlotOf(1, NoneFN)] = doc->AssignedHw[SlotOf(31, NoneFN)];

        const auto rows = ParseCsv(PressCountsCsv(*doc));
        ASSERT_EQ(rows.size(), 67u) << model;
        EXPECT_EQ(rows[0], (std::vector<std::string>{"key", "name", "count"}));
        bool quotedName = false;
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            const auto& row = rows[static_cast<std::size_t>(key)];
            ASSERT_EQ(row.size(), 3u) << "model " << model << " key " << key;
            EXPECT_EQ(row[0], std::to_string(key));
            EXPECT_EQ(row[1], ToUtf8(PressKeyName(*doc, key)));
            EXPECT_FALSE(row[1].empty() || row[1] == "-- --") << "model " << model << " key " << key;
            EXPECT_EQ(row[2], key == 7 ? "3000000000" : std::to_string(key * 1000));
            quotedName |= row[1].find(',') != std::string::npos;
        }
        EXPECT_EQ(rows[1][1], "ESC");
        if (model == hwi::kModels.front().value) {
            EXPECT_TRUE(quotedName) << "the fixture should hold a name that needs quotes";
        }
    }
}

}  // namespace
