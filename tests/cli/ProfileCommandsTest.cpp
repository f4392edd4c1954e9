// profile default and profile normalize: no keyboard, output on stdout.
#include "tests/cli/QvctlRunner.h"
#include "hwi/Models.h"

namespace qvctl::test {
namespace {

using ProfileCommands = QvctlTest;

// Each model's default profile starts with the XML declaration, a CRLF and a root element named
// after the model, and holds 198 KEY lines and 66 AREA lines.
TEST_F(ProfileCommands, DefaultProfileOfEachModel) {
    for (int model : hwi::ModelValues()) {
        const std::string root = "<" + std::string(hwi::ModelByValue(model).name) + ">";
        const RunResult result = run({"profile", "default", "--model=" + std::to_string(model)});
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(result.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + root, 0),
                  0u);
        EXPECT_EQ(LinesWith(result.out, "<KEY ").size(), 198u);
        EXPECT_EQ(LinesWith(result.out, "<AREA ").size(), 66u);
    }
    // Key 1 on the right Fn layer is a function on model 1; key 35 has none there on model 3.
    EXPECT_NE(run({"profile", "default"}).out.find("<KEY ID=\"1\" Level=\"1\" Mode=\"7\" HWCode=\"150\">"),
              std::string::npos);
    EXPECT_NE(run({"profile", "default", "--model", "3"}).out.find("<KEY ID=\"35\" Level=\"1\" Mode=\"0\" HWCode=\"0\">"),
              std::string::npos);
}

TEST_F(ProfileCommands, NormalizeKeepsTheContentAndTheModel) {
    const RunResult defaults = run({"profile", "default", "--model", "2"});
    ASSERT_EQ(defaults.status, 0);
    // The same profile with LF line ends and blank lines.
    std::string loose;
    // Drops every CR and doubles every LF: "a\r\nb" becomes "a\n\nb", giving LF line ends with a
    // blank line after each.
    for (char c : defaults.out)
        if (c != '\r') loose += c == '\n' ? std::string("\n\n") : std::string(1, c);
    WriteWhole(path("loose.pro"), loose);

    const RunResult normal = run({"profile", "normalize", path("loose.pro").string()});
    EXPECT_EQ(normal.status, 0) << normal.err;
    // Without --model, normalize keeps model 2 from the file and gives back exactly the CRLF text
    // that profile default printed.
    EXPECT_EQ(normal.out, defaults.out);

    const RunResult asModel3 = run({"profile", "normalize", "--model", "3", path("loose.pro").string()});
    EXPECT_EQ(asModel3.status, 0);
    // --model 3 changes the root element, while the key lines stay those of model 2's profile.
    EXPECT_NE(asModel3.out.find("\r\n<39QV(S)>\r\n"), std::string::npos);
    EXPECT_EQ(LinesWith(asModel3.out, "<KEY "), LinesWith(defaults.out, "<KEY "));
}

TEST_F(ProfileCommands, NormalizeOfAMissingFileFails) {
    const RunResult result = run({"profile", "normalize", path("none.pro").string()});
    EXPECT_EQ(result.status, 1);
    // A failed read prints nothing to stdout and a single stderr line naming the path.
    EXPECT_TRUE(result.out.empty());
    ASSERT_EQ(result.errLines().size(), 1u);
    EXPECT_EQ(result.err.rfind("qvctl: cannot read profile " + path("none.pro").string(), 0), 0u) << result.err;
}

}  // namespace
}  // namespace qvctl::test
