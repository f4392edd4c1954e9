// Every command qvctl knows, in the order the overview lists them.
#include <string>

#include "cli/Cli.h"
#include "core/language/Language.h"
#include "core/model/Utf8Text.h"
#include "hwi/Models.h"

namespace qvctl {

namespace {

// The texts that list the models or the languages are made from their tables, filled to the
// width of the written ones.
constexpr std::size_t kHelpWidth = 88;

// The text is built when the program starts, from the model table rather than written out, so the
// help names every model the build knows without an edit here. WrappedText fills it to kHelpWidth
// columns, the width the hand-written details of the other rows keep by breaking their own lines,
// so generated and written texts look alike in the listing.
const std::string kDetectDetails =
    WrappedText("Prints the model number (" + hwi::ModelValuesText() +
                    "), the model name and the firmware version text of the attached keyboard, one per line. "
                    "--json prints them as one JSON object.",
                kHelpWidth);

// Only the opening paragraph goes through WrappedText, because its length grows with the number of
// models. Everything after the joining newline is appended as it stands, with its own line breaks.
// The figures it states (16 MiB, ten backups, a 60-second default wait) are not taken from any
// code here, so a change to any of them elsewhere has to be copied into this text by hand.
const std::string kFlashDetails =
    WrappedText("Downloads an Intel HEX firmware file. Its name must begin with the attached model's prefix: " +
                    hwi::ModelListText(
                        [](const hwi::ModelInfo& m) {
                            // This gives one piece per model: a model with value 3 and prefix ab
                            // becomes "ab" for model 3, quotes included. The ", " passed after the
                            // lambda is the separator, so the pieces read as one list inside the
                            // sentence.
                            return "\"" + std::string(m.firmwarePrefix) + "\" for model " + std::to_string(m.value);
                        },
                        ", ") +
                    "; any other name is refused before anything is sent. The whole file is checked first (hex "
                    "digits, byte counts, checksums, an end-of-file record last; lines may end in CR LF, CR or LF): "
                    "a corrupt file is refused with its line number and nothing is sent.",
                kHelpWidth) +
    "\n"
    "Directories, FIFOs, devices and sockets are refused without being opened, and so is a\n"
    "file over 16 MiB.\n"
    "Keep the keyboard plugged in until its three indicator lights flash together.\n"
    "Before the first record the keys and colours are read and saved as a profile under\n"
    "$XDG_STATE_HOME/org.qvconfig.Configurator/backups (the newest ten are kept); when that\n"
    "fails nothing is sent, unless --no-backup is given. After the download qvctl waits up to\n"
    "--wait SECONDS (default 60) for the keyboard to come back and prints its version beside\n"
    "the one the file's name promises. Exit status 0 only when it came back with a new\n"
    "version. When its keys and colours then differ from the backup, --restore writes the\n"
    "backup back and checks it; without it qvctl says how to.\n"
    "With --check the file is only checked (size, records, SHA-256); no keyboard is needed.\n"
    "A name that begins with '-' follows '--': qvctl flash --check -- -odd.hex.";

// The default the help states is the value of the first entry of hwi::kModels. Reordering that
// table therefore changes this sentence too, and it should still agree with the model
// RunProfileDefault uses when --model is left out.
const std::string kProfileDefaultDetails =
    WrappedText("Writes the profile of a keyboard reset to the default key map of model N (" + hwi::ModelValuesText() +
                    ", default " + std::to_string(hwi::kModels.front().value) +
                    ") to standard output. No keyboard is needed.",
                kHelpWidth);

// The synopsis is built rather than written out because the --language choices come from the
// language table, joined with | like the alternatives in the other synopses. It is defined outside
// the #ifdef, but only the export row reads it.
const std::string kExportSynopsis = "[--language " + qv::LanguageCodesText("|") +
                                    "] [--layers all|NoneFN|LeftFN|RightFN] [--paper a4|letter] [--colours] "
                                    "PROFILE.pro OUT | --keyboard OUT";

// Sized by its rows, so a new command is its row and nothing else here.
const Command kCommands[] = {
    {"detect", "", "show the attached keyboard's model and firmware version",
     kDetectDetails,
     0, 0, {}, {"--json"}, RunDetect},
    {"read", "FILE.pro", "read the whole configuration from the keyboard into a profile",
     "Reads every key on every Fn layer and every key's colour from the keyboard and saves\n"
     "them as a profile file. The libraries of the profile are empty: the keyboard keeps none.",
     1, 1, {}, {}, RunRead},
    {"write", "FILE.pro", "write a profile's keys and colours to the keyboard",
     "Loads the profile, writes its key assignments to the keyboard and then its colours.\n"
     "Nothing is sent when the file cannot be read.\n"
     "A keymap that would lock a Fn layer away (a layer holding keys that no key on the layer\n"
     "without Fn switches to, or a RightFN/LeftFN key set on only some of its three layers) is\n"
     "refused, naming the keys and layers, unless --force is given.\n"
     "With --verify the keyboard is read back afterwards; when it does not hold what was\n"
     "sent, the differences are listed as qvctl diff lists them and the command fails.",
     1, 1, {}, {"--force", "--verify"}, RunWrite},
    {"diff", "[--json] FILE.pro", "compare the keyboard with a profile",
     "Reads the keyboard's keys and colours and prints one line for every key, layer and\n"
     "colour where it differs from the profile. Exit status 0 when they are equal, 1 when\n"
     "they differ (or the keyboard could not be read). --json prints one JSON object instead\n"
     "(see the README for its fields).",
     1, 1, {}, {"--json"}, RunDiff},
    {"counters", "", "show the 66 key press counters",
     "Reads the press counter of every key and prints them with the most and the least\n"
     "pressed key (keys never pressed do not count as least pressed). --csv prints\n"
     "key,name,count rows; --json one JSON object (see the README).",
     0, 0, {}, {"--csv", "--json"}, RunCounters},
    {"apply", "NAME", "write a profile of the profiles folder (or a file) and check it",
     "Writes a profile as qvctl write --verify does, refusing a keymap that locks a Fn layer away.\n"
     "NAME is a file (a path, or a file here), else a profile of the profiles folder\n"
     "$XDG_DATA_HOME/org.qvconfig.Configurator/profiles by its name, with or without .pro; the\n"
     "program's notification-area menu lists the same profiles.",
     1, 1, {}, {}, RunApply},
    {"flash", "FILE.bin | --check FILE.bin", "download new firmware to the keyboard",
     kFlashDetails,
     1, 1, {"--wait"}, {"--check", "--no-backup", "--restore"}, RunFlash},
    {"profile default", "[--model N] > FILE.pro", "write the factory default profile to stdout",
     kProfileDefaultDetails,
     0, 0, {"--model"}, {}, RunProfileDefault},
    {"profile normalize", "[--model N] IN.pro > OUT.pro", "rewrite a profile in the program's own form",
     "Loads a profile and writes it again to standard output, as the program saves it. The\n"
     "root element is named after model N; without --model it keeps the input's model.\n"
     "No keyboard is needed.",
     1, 1, {"--model"}, {}, RunProfileNormalize},
    {"profile swap-keys", "[--layer L] FILE.pro KEY KEY", "swap what two keys do on one layer of a profile",
     "Edits the profile in place: the two keys exchange their assignments on layer L (default\n"
     "NoneFN). A key is its number (1 to 66) or its name on the keyboard picture, in any case\n"
     "(A, Esc, Caps, Space); names two keys share (Shift, Ctrl, Alt) need the number. A layer is\n"
     "NoneFN, RightFN or LeftFN, or 0, 1, 2. The file is replaced whole once the new one is\n"
     "complete, or left as it was; a read-only file is refused. Fn layers the result locks\n"
     "away are named as warnings. No keyboard is needed.",
     3, 3, {"--layer"}, {}, RunProfileSwapKeys},
    {"profile copy-layer", "FILE.pro FROM TO", "copy one layer of a profile onto another",
     "Edits the profile in place: every key's assignment on layer FROM becomes its assignment\n"
     "on layer TO as well. Layers as for profile swap-keys; the file is written whole or not\n"
     "at all, and a read-only file is refused. No keyboard is needed.",
     3, 3, {}, {}, RunProfileCopyLayer},
#ifdef QV_KEYMAP_EXPORT
    {"export", kExportSynopsis,
     "print a configuration's keymap to a PDF, SVG or PNG file",
     "Draws what every key does on each Fn layer (one page per layer, landscape), with the\n"
     "kinds' legend, the model, the profile's file name and the date. The format follows OUT's\n"
     "extension: .pdf (a page per layer, text selectable), .svg or .png (the pages one under\n"
     "the other; the PNG at 144 dots per inch). --keyboard reads the attached keyboard first\n"
     "instead of a profile. --layers picks one layer (default all); --language the language\n"
     "of the sheet (default the desktop's); --paper the paper (default the locale's: Letter in\n"
     "the Americas, else A4); --colours adds a page of the backlight colours (models with\n"
     "per-key light), each key filled with its colour and named by its #RRGGBB value. OUT is\n"
     "written whole or not at all: an existing file is replaced only once the new one is\n"
     "complete.",
     1, 2, {"--language", "--layers", "--paper"}, {"--colours", "--keyboard"}, RunExport},
#endif
};

}  // namespace

// The span covers exactly the rows compiled in, so builds without QV_KEYMAP_EXPORT list no export
// command. Read from the rows, each holds the command's words, its synopsis, a one-line summary,
// the details text, the fewest and the most arguments it takes (swap-keys needs FILE KEY KEY, so 3
// and 3; export takes 1 or 2), the options that take a value, the options that stand alone, and
// the function that runs it. A two-word name such as "profile swap-keys" is a single row.
std::span<const Command> Commands() { return kCommands; }

}  // namespace qvctl
