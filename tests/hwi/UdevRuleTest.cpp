// The packaged udev rule must grant access to exactly the keyboards the library looks for, and
// on each only to the interface the library opens: the keyboard types on another, and a node
// the user may open there would let any of the user's processes read keystrokes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "hwi/Models.h"

namespace {

TEST(UdevRule, OneUaccessLinePerModelForTheConfigurationInterfaceOnly) {
    // Written from the model table when the build is configured.
    std::ifstream in(std::string(QV_PACKAGING_DIR) + "/70-39qv-keyboard.rules");
    ASSERT_TRUE(in) << "rule file missing";

    // usb_id gives the interface number as sysfs writes it: two hex digits.
    char interface[8];
    std::snprintf(interface, sizeof interface, "%02x", hwi::kInterfaceNumber);
    const std::regex rule(
        R"re(KERNEL=="hidraw\*", ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", )re"
        R"re(IMPORT\{builtin\}="usb_id", ENV\{ID_USB_INTERFACE_NUM\}=="([0-9a-f]{2})", TAG\+="uaccess")re");
    std::multiset<std::string> products;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, rule)) << "unexpected rule line: " << line;
        EXPECT_EQ(m[1].str(), hwi::kVendorIdText);
        EXPECT_EQ(m[3].str(), interface) << line;
        products.insert(m[2].str());
    }
    std::multiset<std::string> expected;
    for (const auto& model : hwi::kModels) expected.insert(std::string(model.productIdText));
    EXPECT_EQ(products, expected);
}

}  // namespace
