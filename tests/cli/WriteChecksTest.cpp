// qvctl write's checks against the virtual keyboard: a keymap that locks a Fn layer away is
// refused, naming keys and layers, unless --force.
#include "tests/cli/QvctlRunner.h"

namespace qvctl::test {
namespace {

using WriteChecks = QvctlTest;

// The default profile with every layer of key 57 (the left Fn key) made an A.
std::string WithoutLeftFn(std::string profile) {
    for (int layer = 0; layer < 3; ++layer) {
        const std::string fn = "<KEY ID=\"57\" Level=\"" + std::to_string(layer) + "\" Mode=\"7\" HWCode=\"166\">";
        const std::string a = "<KEY ID=\"57\" Level=\"" + std::to_string(layer) + "\" Mode=\"1\" HWCode=\"43\">";
        const auto at = profile.find(fn);
        if (at != std::string::npos) profile.replace(at, fn.size(), a);
    }
    return profile;
}

TEST_F(WriteChecks, ALockoutIsRefusedUnlessForced) {
    const RunResult defaults = run({"profile", "default"});
    ASSERT_EQ(defaults.status, 0);
    const std::string locked = WithoutLeftFn(defaults.out);
    ASSERT_NE(locked, defaults.out);
    WriteWhole(path("locked.pro"), locked);

    const RunResult refused = run({"--virtual-keyboard", "write", path("locked.pro").string()});
    EXPECT_EQ(refused.status, 1);
    const auto lines = refused.errLines();
    ASSERT_EQ(lines.size(), 2u) << refused.err;
    EXPECT_EQ(lines[0].rfind("qvctl: The LeftFN layer holds assignments (key 1 (ESC), ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "qvctl: nothing was written; give --force to write this keymap anyway");
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("after.pro").string()}).status, 0);
    EXPECT_NE(ReadWhole(path("after.pro")).find("<KEY ID=\"57\" Level=\"0\" Mode=\"7\" HWCode=\"166\">"), std::string::npos);

    EXPECT_EQ(run({"--virtual-keyboard", "write", "--force=yes", path("locked.pro").string()}).status, 2);
    EXPECT_EQ(run({"--virtual-keyboard", "write", "--force", path("locked.pro").string()}).status, 0);
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("forced.pro").string()}).status, 0);
    EXPECT_NE(ReadWhole(path("forced.pro")).find("<KEY ID=\"57\" Level=\"0\" Mode=\"1\" HWCode=\"43\">"), std::string::npos);
}

}  // namespace
}  // namespace qvctl::test
