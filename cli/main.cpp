// qvctl: command-line companion of the configurator. Parses the command line against the
// command table and runs the chosen command.
#include <cctype>
#include <iostream>

#include "cli/Cli.h"
#include "core/model/Utf8Text.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qvctl {

namespace {

constexpr std::string_view kGlobalSynopsis = "qvctl [--virtual-keyboard[=MODEL]] [--direct]";
constexpr std::size_t kHelpWidth = 88;  // the help's lines that list models are filled to this

// Splits at each single space, so adjacent spaces yield empty words and empty text yields none;
// "profile default" gives {"profile", "default"}.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const auto space = text.find(' ');
        out.push_back(text.substr(0, space));
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return out;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

void PrintOverview(std::ostream& out) {
    out << "usage: " << kGlobalSynopsis << " COMMAND [ARGUMENTS]\n\n"
        << WrappedText("Configures a keyboard of the 39QV family: " +
                           hwi::ModelListText([](const hwi::ModelInfo& m) {
                               return "model " + std::to_string(m.value) + " " + std::string(m.name);
                           }, ", ") + ".",
                       kHelpWidth)
        << "\n\ncommands:\n";
    for (const Command& c : Commands()) {
        std::string left = std::string(c.words);
        if (!c.synopsis.empty()) left += " " + std::string(c.synopsis);
        out << "  " << left;
        // Summaries start in column 36 (two spaces of indent plus 34): a 9-character left part
        // gets 25 spaces of padding, while one of 34 or more characters puts its summary on the
        // next line at that same column.
        if (left.size() >= 34) out << "\n" << std::string(2, ' ') << std::string(34, ' ');
        else out << std::string(34 - left.size(), ' ');
        out << c.summary << '\n';
    }
    out << "\noptions:\n"
        << "  --virtual-keyboard[=MODEL]          use a simulated keyboard of model " << hwi::ModelValuesText()
        << " (default " << hwi::kModels.front().value << ")\n"
        << "                                      whose memory is kept under $XDG_STATE_HOME/39qv\n"
        << "  --direct                            go to the keyboard itself even while the configurator\n"
        << "                                      program runs (which then holds it); by default the\n"
        << "                                      device commands go through the running program\n"
        << "  -h, --help                          this text; 'qvctl COMMAND --help' for one command\n"
        << "\nExit status: 0 on success, 1 when the keyboard, a file or a transfer failed, 2 for a\n"
        << "wrong command line.\n";
}

void PrintCommandHelp(const Command& c) {
    std::cout << "usage: " << kGlobalSynopsis << ' ' << c.words;
    if (!c.synopsis.empty()) std::cout << ' ' << c.synopsis;
    std::string summary(c.summary);
    // The table's summary serves both the overview list and this heading: here its first letter is
    // raised and a period appended, so "read a profile" becomes "Read a profile.".
    if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    std::cout << "\n\n" << summary << ".\n\n" << c.details << '\n';
}

// The command whose words open the list, preferring the longest ("profile default").
const Command* FindCommand(const std::vector<std::string>& tokens, std::size_t* wordCount) {
    const Command* best = nullptr;
    std::size_t bestWords = 0;
    for (const Command& c : Commands()) {
        const auto words = Words(c.words);
        // Only a strictly longer match can replace the best, so among equal lengths the first in
        // the table wins, and a command with more words than there are tokens never matches; with
        // no match the result is null and wordCount is 0.
        if (words.size() > tokens.size() || words.size() <= bestWords) continue;
        bool match = true;
        for (std::size_t i = 0; i < words.size() && match; ++i) match = tokens[i] == words[i];
        if (match) {
            best = &c;
            bestWords = words.size();
        }
    }
    *wordCount = bestWords;
    return best;
}

bool IsGroupWord(std::string_view token) {
    for (const Command& c : Commands()) {
        const auto words = Words(c.words);
        // A token counts as a group word when it opens some command of two or more words, so
        // "profile" alone is told apart from an unknown word.
        if (words.size() > 1 && words[0] == token) return true;
    }
    return false;
}

int Run(const std::vector<std::string>& args) {
    Invocation invocation;
    std::vector<std::string> tokens;
    bool help = false;
    bool positionalOnly = false;
    // Global options and help are taken out wherever they stand, before or after the command
    // words, until a "--"; that "--" itself is kept in tokens so the command loop below also stops
    // reading options there.
    for (const std::string& arg : args) {
        if (!positionalOnly) {
            if (const auto model = hwi::ParseVirtualKeyboardOption(arg)) {
                // The quoted value is what follows the first '='; with no '=' in arg, npos + 1
                // wraps to 0 and the whole argument is quoted.
                if (*model == hwi::kInvalidVirtualKeyboardModel)
                    return UsageError("--virtual-keyboard takes a MODEL of " + hwi::ModelValuesText() + ", not '" +
                                      arg.substr(arg.find('=') + 1) + "'");
                invocation.virtualKeyboard = *model;
                continue;
            }
            if (IsHelp(arg)) {
                help = true;
                continue;
            }
            if (arg == "--direct") {
                invocation.direct = true;
                continue;
            }
            if (arg == "--") positionalOnly = true;
        }
        tokens.push_back(arg);
    }

    // No command: "--help" or "help" prints the overview to standard output with success, while a
    // bare qvctl prints it to standard error as a usage error.
    if (tokens.empty() || tokens[0] == "help") {
        if (help || !tokens.empty()) {
            PrintOverview(std::cout);
            return kExitOk;
        }
        PrintOverview(std::cerr);
        return kExitUsage;
    }

    std::size_t wordCount = 0;
    const Command* command = FindCommand(tokens, &wordCount);
    if (command == nullptr) {
        // A group word without a known subcommand lists every command of that group, joined with "
        // or "; with --help the whole overview is printed instead.
        if (IsGroupWord(tokens[0])) {
            std::string choices;
            for (const Command& c : Commands()) {
                const auto words = Words(c.words);
                if (words.size() > 1 && words[0] == tokens[0])
                    choices += (choices.empty() ? "" : " or ") + std::string(c.words);
            }
            if (help) {
                PrintOverview(std::cout);
                return kExitOk;
            }
            return UsageError("'" + tokens[0] + "' needs a subcommand: " + choices);
        }
        return UsageError("unknown command '" + tokens[0] + "'");
    }
    // Help for a known command wins over everything after its words: options and arguments are not
    // checked.
    if (help) {
        PrintCommandHelp(*command);
        return kExitOk;
    }

    const std::string name(command->words);
    bool optionsEnded = false;
    for (std::size_t i = wordCount; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (!optionsEnded && token == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is an argument, not an option; the key is the part before any '=' and is
        // matched against this command's own flag and value options.
        if (!optionsEnded && token.size() > 1 && token[0] == '-') {
            const std::string key = token.substr(0, token.find('='));
            bool isFlag = false;
            for (std::string_view option : command->flagOptions) isFlag = isFlag || option == key;
            if (isFlag) {
                // Flags accept no "=value"; they are stored with an empty string as their value.
                if (key.size() < token.size()) return UsageError(key + " takes no value", name);
                invocation.options[key] = std::string();
                continue;
            }
            bool known = false;
            for (std::string_view option : command->valueOptions) known = known || option == key;
            if (!known) return UsageError("unknown option '" + key + "' for " + name, name);
            // A value comes from "--key=value" or from the next token, which is taken even when it
            // starts with '-'; a repeated option keeps its last value.
            if (key.size() < token.size()) {
                invocation.options[key] = token.substr(key.size() + 1);
            } else if (i + 1 < tokens.size()) {
                invocation.options[key] = tokens[++i];
            } else {
                return UsageError(key + " needs a value", name);
            }
            continue;
        }
        invocation.arguments.push_back(token);
    }
    const int count = static_cast<int>(invocation.arguments.size());
    // The message is chosen by the maximum alone: none allowed, one file name, or else the
    // command's synopsis.
    if (count < command->minArguments || count > command->maxArguments) {
        const std::string expected = command->maxArguments == 0 ? name + " takes no arguments"
                                     : command->maxArguments == 1 ? name + " needs exactly one file name"
                                                                  : name + " takes " + std::string(command->synopsis);
        return UsageError(expected, name);
    }
    return command->run(invocation);
}

}  // namespace
}  // namespace qvctl

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    try {
        return qvctl::Run(args);
    } catch (const std::exception& error) {
        return qvctl::Fail(error.what());
    }
}
