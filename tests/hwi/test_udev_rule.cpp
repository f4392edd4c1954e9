// The packaged udev rule must grant access to exactly the keyboards the library looks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "hwi/Models.h"

namespace {

TEST(UdevRule, OneUaccessLinePerModel) {
    // The rule file is found relative to QV_SOURCE_DIR, which must name the source tree.
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "QV_SOURCE_DIR is not set";
    std::ifstream in(std::string(root) + "/packaging/70-39qv-keyboard.rules");
    ASSERT_TRUE(in) << "rule file missing";

    const std::regex rule(
        R"re(KERNEL=="hidraw\*", ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    // A multiset keeps duplicates, so a model listed twice or a model left out both fail the
    // comparison.
    std::multiset<std::string> products;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and '#' comments are skipped; every other line must match the rule exactly,
        // with the vendor in group 1 and the product in group 2.
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, rule)) << "unexpected rule line: " << line;
        EXPECT_EQ(m[1].str(), hwi::kVendorIdText);
        products.insert(m[2].str());
    }
    std::multiset<std::string> expected;
    for (const auto& model : hwi::kModels) expected.insert(std::string(model.productIdText));
    EXPECT_EQ(products, expected);
}

}  // namespace
