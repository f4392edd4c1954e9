// The bash completion offers every qvctl command and each command's options, checked against
// the command table qvctl runs, so a command added to the table cannot be missed there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/cli/QvctlRunner.h"

namespace qvctl::test {
namespace {

// Written from the model and language tables when the build is configured.
std::string CompletionFile() { return std::string(QV_PACKAGING_DIR) + "/completion/qvctl"; }

// What the completion offers for `qvctl <typed...>`, the last word being the one completed.
// The two helpers it takes from the bash-completion package are stood in for.
std::set<std::string> Offered(const std::vector<std::string>& typed) {
    static const char* const kDriver = R"(
_init_completion() {
    cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD
}
_filedir() { :; }
source "$1" || exit 3
shift
COMP_WORDS=(qvctl "$@"); COMP_CWORD=$#
_qvctl
printf '%s\n' "${COMPREPLY[@]}"
)";
    std::string command = "bash -c " + ShellQuote(kDriver) + " bash " + ShellQuote(CompletionFile());
    for (const auto& word : typed) command += " " + ShellQuote(word);
    std::set<std::string> offered;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run bash";
        return offered;
    }
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

std::vector<std::string> Words(std::string_view words) {
    std::vector<std::string> out;
    std::istringstream in{std::string(words)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

TEST(Completion, OffersEveryCommandWithItsOptions) {
    for (const Command& command : Commands()) {
        SCOPED_TRACE(std::string(command.words));
        std::vector<std::string> typed;
        for (const std::string& word : Words(command.words)) {
            typed.push_back("");
            EXPECT_EQ(Offered(typed).count(word), 1u) << "the word " << word;
            typed.back() = word;
        }
        typed.push_back("-");
        const std::set<std::string> options = Offered(typed);
        std::vector<std::string_view> expected = command.valueOptions;
        expected.insert(expected.end(), command.flagOptions.begin(), command.flagOptions.end());
        expected.push_back("--help");
        for (std::string_view option : expected)
            EXPECT_EQ(options.count(std::string(option)), 1u) << "the option " << option;
    }
}

TEST(Completion, OffersNoCommandQvctlLacks) {
    std::set<std::string> known;
    for (const Command& command : Commands()) known.insert(Words(command.words).front());
#ifndef QV_KEYMAP_EXPORT
    known.insert("export");  // built without Qt Gui, qvctl lacks the export the package has
#endif
    const std::set<std::string> offered = Offered({""});
    ASSERT_FALSE(offered.empty());
    for (const std::string& word : offered) EXPECT_EQ(known.count(word), 1u) << word;
}

}  // namespace
}  // namespace qvctl::test
