/*
 * Turns argv into StartOptions and stops with a message and a pointer to --help at the first
 * argument it does not accept. AnswerInfoOptions runs the same parse so it can print help or
 * version text before any window exists. An option that takes a value accepts it either as the
 * next argument or after "=", and ValueOf and Names share that rule. A plain non-option argument,
 * or the argument after "--" when it is last, becomes the profile, made absolute against the
 * current directory.
 */
#include "app/StartOptions.h"

#include <cstdio>
#include <string>

#include <QFile>
#include <QFileInfo>

#include "core/model/KeyCodes.h"
#include "core/model/Utf8Text.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qv {
namespace {

// The value of "--name VALUE" or "--name=VALUE"; advances i past a separate value.
std::optional<std::string_view> ValueOf(std::string_view name, int argc, char** argv, int& i) {
    // Example: for name "--language", the argument "--language=en" has '=' just after the name and
    // yields "en". A bare "--language" followed by "de" yields "de" and moves i onto it.
    // "--languages" matches neither form.
    const std::string_view arg = argv[i];
    if (arg == name) {
        // A name given as the last argument has no value: nullopt, which the caller reports as an
        // error.
        if (i + 1 >= argc) return std::nullopt;
        return std::string_view(argv[++i]);
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

// True for the bare name or the name followed by '=', so an option that only shares the prefix,
// such as "--screenshots", is not taken for this one.
bool Names(std::string_view name, std::string_view arg) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=');
}

// The model names, model values and language codes come from the same functions the parser quotes
// in its error messages.
std::string StartUsage() {
    return "Usage: 39QV(XRGB)Ble [OPTION]... [FILE.pro]\n" +
           WrappedText("Configures the keys, Fn layers and backlight of a 39QV keyboard (" + hwi::ModelNamesText() +
                           ") attached by USB.",
                       88) +
           "\n\n"
           "  FILE.pro                    open this profile at start-up, as Open does\n"
           "  --language=LANG             start in LANG (" + LanguageCodesText() + ") for this run; without it\n"
           "                              the language last chosen, else the desktop's\n"
           "  --virtual-keyboard[=MODEL]  use a simulated keyboard of model " + hwi::ModelValuesText() + " (default " +
           std::to_string(hwi::kModels.front().value) + ")\n"
           "                              whose memory is kept under $XDG_STATE_HOME/39qv\n"
           "  --screenshot DIR            save a picture of every window in both languages, for\n"
           "                              every model where it differs, to DIR, then end\n"
           "  -h, --help                  show this help and end\n"
           "      --version               show the version and end\n";
}

}  // namespace

std::optional<int> AnswerInfoOptions(int argc, char** argv) {
    QString error;
    const auto options = ParseStartOptions(argc, argv, &error);
    // A command line that fails to parse, or asks for neither help nor version, returns nullopt so
    // the normal start deals with it. When both are given, help is printed.
    if (!options || (!options->help && !options->version)) return std::nullopt;
    // QV_VERSION is joined to the literal at compile time, so it must be defined as a string
    // literal.
    std::fputs(options->help ? StartUsage().c_str() : "39QV(XRGB)Ble " QV_VERSION "\n", stdout);
    return 0;
}

std::optional<StartOptions> ParseStartOptions(int argc, char** argv, QString* error) {
    StartOptions options;
    // fail returns nullopt so each branch can end the parse with "return fail(...)".
    auto fail = [&](const QString& text) {
        *error = text + QStringLiteral("\nSee '39QV(XRGB)Ble --help'.");
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // This parser is tried first. It returns a sentinel model for a bad value and nothing for
        // an argument that is not this option.
        if (auto model = hwi::ParseVirtualKeyboardOption(arg)) {
            if (*model == hwi::kInvalidVirtualKeyboardModel)
                return fail(QStringLiteral("--virtual-keyboard takes a model of %1")
                                .arg(QString::fromStdString(hwi::ModelValuesText())));
            options.virtualKeyboard = *model;
        } else if (Names("--screenshot", arg)) {
            const auto dir = ValueOf("--screenshot", argc, argv, i);
            if (!dir || dir->empty()) return fail(QStringLiteral("--screenshot takes a folder"));
            options.screenshotDir = QFile::decodeName(QByteArray(dir->data(), static_cast<qsizetype>(dir->size())));
        } else if (Names("--language", arg)) {
            const auto language = ValueOf("--language", argc, argv, i);
            // A missing value and an unknown code both leave language empty, and both fail.
            options.language = language ? LanguageOfCode(*language) : std::nullopt;
            if (!options.language)
                return fail(QStringLiteral("--language takes %1").arg(QString::fromStdString(LanguageCodesText())));
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg.rfind("-platform", 0) == 0 || arg.rfind("-style", 0) == 0) {
            ++i;  // Qt's own options (already taken by QApplication)
        } else if (arg == "--" && i + 2 == argc && options.profile.isEmpty()) {
            options.profile = QFileInfo(QFile::decodeName(argv[++i])).absoluteFilePath();
        } else if (!arg.empty() && arg[0] != '-' && options.profile.isEmpty()) {
            // As the file system names it; relative to where the program was started.
            options.profile = QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
        } else {
            // This also catches a second plain argument once a profile has been taken.
            return fail(QStringLiteral("unknown argument: %1").arg(QFile::decodeName(argv[i])));
        }
    }
    return options;
}

}  // namespace qv
