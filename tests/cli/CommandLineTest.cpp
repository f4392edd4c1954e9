// The command line itself: help for every command, usage errors, and no keyboard.
#include "tests/cli/QvctlRunner.h"

#include "hwi/Models.h"

namespace qvctl::test {
namespace {

using CommandLine = QvctlTest;

// Each command plus --help must exit 0, leave stderr empty and print a usage line naming exactly
// those words.
TEST_F(CommandLine, EveryCommandHasHelp) {
    const std::vector<std::vector<std::string>> commands = {
        {"detect"}, {"read"}, {"write"}, {"counters"}, {"flash"}, {"profile", "default"}, {"profile", "normalize"},
    };
    // args is taken by value, so pushing --help leaves the commands list unchanged.
    for (auto args : commands) {
        std::string words;
        // Joins the words with single spaces: {"profile", "default"} gives "profile default".
        for (const auto& w : args) words += (words.empty() ? "" : " ") + w;
        args.push_back("--help");
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 0) << words;
        // rfind at position 0 can only match at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(result.out.rfind("usage: qvctl [--virtual-keyboard[=MODEL]] [--direct] " + words, 0), 0u) << result.out;
        EXPECT_TRUE(result.err.empty()) << words;
    }
    const RunResult overview = run({"--help"});
    EXPECT_EQ(overview.status, 0);
    // The bare --help overview must mention every command form and both global options.
    for (const char* word : {"detect", "read FILE.pro", "write FILE.pro", "counters", "flash FILE.bin",
                             "profile default", "profile normalize", "--virtual-keyboard", "--direct"})
        EXPECT_NE(overview.out.find(word), std::string::npos) << word;
}

TEST_F(CommandLine, WrongCommandLinesGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The expected text for a bad --model value is built from the model list, so it stays in step
    // with that list.
    const std::string modelTakes = "--model takes " + hwi::ModelValuesText();
    const Case cases[] = {
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"profile"}, "'profile' needs a subcommand"},
        {{"read"}, "read needs exactly one file name"},
        {{"read", "a.pro", "b.pro"}, "read needs exactly one file name"},
        {{"detect", "extra"}, "detect takes no arguments"},
        {{"counters", "--model", "2"}, "unknown option '--model' for counters"},
        {{"profile", "default", "--model", std::to_string(hwi::ModelValues().back() + 1)}, modelTakes},
        {{"profile", "default", "--model=x"}, modelTakes},
        {{"profile", "default", "--model"}, "--model needs a value"},
        {{"--virtual-keyboard=9", "detect"}, "--virtual-keyboard takes a MODEL of " + hwi::ModelValuesText()},
    };
    // Every bad command line must exit 2, write exactly one stderr line carrying the "qvctl: "
    // prefix and the message, and print nothing to stdout.
    for (const Case& c : cases) {
        const RunResult result = run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        ASSERT_EQ(result.errLines().size(), 1u) << result.err;
        EXPECT_NE(result.err.find(std::string("qvctl: ") + c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // Without a command the overview goes to stderr.
    const RunResult bare = run({});
    // With no arguments the status is still 2, but the whole overview goes to stderr, so only its
    // usage start is checked rather than a single line.
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("usage: qvctl"), std::string::npos);
}

// Without --virtual-keyboard the real keyboard is looked for; these machines have none.
TEST_F(CommandLine, NoKeyboardIsOneLineAndStatusOne) {
    // Builds the model list text with each entry as the vendor id, a colon and the model's product
    // id, as the error message lists them.
    const std::string everyModelsId = hwi::ModelListText([](const hwi::ModelInfo& m) {
        return std::string(hwi::kVendorIdText) + ":" + std::string(m.productIdText);
    });
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"detect"}, {"counters"}, {"read", path("x.pro").string()}}) {
        // Each of these commands needs a keyboard, so each must fail with status 1 and the one
        // message line.
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.errLines(), std::vector<std::string>{"qvctl: no keyboard found (USB " + everyModelsId +
                                                              "); is it plugged in?"})
            << args[0];
    }
    // The failed read must leave no x.pro file behind.
    EXPECT_FALSE(std::filesystem::exists(path("x.pro")));
}

}  // namespace
}  // namespace qvctl::test
