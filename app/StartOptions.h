#pragma once
// The program's command line.
#include <optional>
#include <string>

#include <QString>

#include "core/language/Language.h"

namespace qv {

struct StartOptions {
    std::optional<int> virtualKeyboard;  // model 1..3 of the virtual keyboard
    QString screenshotDir;               // render the windows to PNG files and end
    std::optional<Language> language;    // for this run only
    QString profile;                     // a profile to open at start-up, as Open would
    bool help = false;
    bool version = false;
};

// Reads the command line; nullopt with a message for an argument it does not know.
std::optional<StartOptions> ParseStartOptions(int argc, char** argv, QString* error);

// --help and --version print their text and end the program before any window system is
// needed; the exit status then, else nothing.
std::optional<int> AnswerInfoOptions(int argc, char** argv);

}  // namespace qv
