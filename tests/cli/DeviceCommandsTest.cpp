// detect, read, write, counters and flash against the virtual keyboard, each run a separate
// process sharing the keyboard's memory through the state directory.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "hwi/virtual/VirtualKeyboard.h"
#include "tests/cli/QvctlRunner.h"
#include "hwi/Models.h"

namespace qvctl::test {
namespace {

using DeviceCommands = QvctlTest;

// For every model value the model table lists, detect on a virtual keyboard of that model must
// exit 0, print nothing on stderr, and print the model number line, then the name line, then a
// firmware line starting with V; the version digits themselves are not pinned.
TEST_F(DeviceCommands, DetectNamesEachModel) {
    for (int model : hwi::ModelValues()) {
        const std::string name(hwi::ModelByValue(model).name);
        const RunResult result = run({"--virtual-keyboard=" + std::to_string(model), "detect"});
        EXPECT_EQ(result.status, 0);
        // rfind(prefix, 0) can only match at position 0, so comparing its result with 0 checks
        // that the text starts with the prefix; the same check is used for the error lines below.
        EXPECT_EQ(result.out.rfind("model:    " + std::to_string(model) + "\nname:     " + name +
                                       "\nfirmware: V",
                                   0),
                  0u)
            << result.out;
        EXPECT_TRUE(result.err.empty()) << result.err;
    }
    // The option's default model, and the option after the command.
    EXPECT_EQ(run({"detect", "--virtual-keyboard"}).out.rfind("model:    1\n", 0), 0u);
}

TEST_F(DeviceCommands, KeyboardHeldByAnotherProgramIsNamed) {
    // This test stands for the program holding the keyboard whose memory qvctl keeps.
    hwi::VirtualKeyboard holder(1);
    // This memory file is the one qvctl keeps for model 1 under the test's state directory, so the
    // qvctl run below finds that keyboard already open.
    holder.keepMemoryIn(dir / "state" / "39qv" / "virtual-keyboard-1.mem");
    const auto held = holder.open(holder.protocolInterfacePath());
    // An empty openError shows the holder really has the interface open; without this, the later
    // status 1 could come from some other failure.
    ASSERT_TRUE(held->openError().empty());

    // --virtual-keyboard without a value selects model 1, the model whose interface the holder has
    // open.
    const RunResult result = run({"--virtual-keyboard", "detect"});
    EXPECT_EQ(result.status, 1);
    // The holder lives in this test process, so the message must carry this process's own pid from
    // getpid() and test_cli as its name.
    EXPECT_EQ(result.err, "qvctl: Keyboard has be occupied! " + holder.protocolInterfacePath() +
                              " is in use by process " + std::to_string(::getpid()) +
                              " (test_cli); close that program and try again\n");
}

// The state directory starts empty, so this model 2 keyboard has never been written; its read-back
// must match, key line for key line, profile default for the same model.
TEST_F(DeviceCommands, NewKeyboardComesFactoryFresh) {
    // Its key table is the model's default map: reading it gives the default profile's keys.
    ASSERT_EQ(run({"--virtual-keyboard=2", "read", path("read.pro").string()}).status, 0);
    const RunResult defaults = run({"profile", "default", "--model", "2"});
    ASSERT_EQ(defaults.status, 0);
    const std::string readBack = ReadWhole(path("read.pro"));
    EXPECT_EQ(LinesWith(readBack, "<KEY "), LinesWith(defaults.out, "<KEY "));
    // 198 KEY lines: 66 keys on each of the layers Level 0 to 2.
    EXPECT_EQ(LinesWith(readBack, "<KEY ").size(), 198u);
    // Every key is lit, and has been pressed.
    for (const std::string& area : LinesWith(readBack, "<AREA "))
        EXPECT_EQ(area.find("Red=\"0\" Green=\"0\" Blue=\"0\""), std::string::npos) << area;

    const RunResult counters = run({"--virtual-keyboard=2", "counters"});
    ASSERT_EQ(counters.status, 0);
    // A per-key row is optional spaces, a number, two spaces, anything, then spaces and a final
    // number; for "   1  ESC   42" the second group is 42, the count that must be above zero.
    const std::regex row(R"(^ *(\d+)  .* +(\d+)$)");
    int rows = 0;
    std::istringstream in(counters.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        // Header and summary lines do not match, so only per-key rows are counted.
        if (!std::regex_match(line, m, row)) continue;
        ++rows;
        EXPECT_GT(std::stoul(m[2]), 0u) << line;
    }
    // One row per key, matching the 66 AREA lines a profile has.
    EXPECT_EQ(rows, 66);
    EXPECT_EQ(LinesWith(counters.out, "most pressed:  key ").size(), 1u);
    EXPECT_EQ(LinesWith(counters.out, "least pressed: key ").size(), 1u);
}

TEST_F(DeviceCommands, WrittenProfileIsWhatTheNextRunReadsBack) {
    // profile default without --model gives model 1's profile, the model that --virtual-keyboard
    // without a value emulates, so the edited file fits the keyboard.
    RunResult defaults = run({"profile", "default"});
    ASSERT_EQ(defaults.status, 0);
    std::string profile = defaults.out;
    // Key 1 on the layer without Fn becomes A, key 2 gets a colour.
    const std::string escKey = "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">";
    const std::string aKey = "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"43\">";
    const std::string black = "<AREA ID=\"2\" Red=\"0\" Green=\"0\" Blue=\"0\"/>";
    const std::string teal = "<AREA ID=\"2\" Red=\"0\" Green=\"128\" Blue=\"128\"/>";
    // Both lines must exist before the edits: replace at npos would throw std::out_of_range, and
    // an absent line would leave the read-back checks proving nothing.
    ASSERT_NE(profile.find(escKey), std::string::npos);
    ASSERT_NE(profile.find(black), std::string::npos);
    profile.replace(profile.find(escKey), escKey.size(), aKey);
    profile.replace(profile.find(black), black.size(), teal);
    WriteWhole(path("mine.pro"), profile);

    // A refused write would print its reason, which is why err is streamed with the status check.
    const RunResult write = run({"--virtual-keyboard", "write", path("mine.pro").string()});
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_TRUE(write.err.empty()) << write.err;  // no progress bar when stderr is no terminal

    ASSERT_EQ(run({"--virtual-keyboard", "read", path("back.pro").string()}).status, 0);
    const std::string back = ReadWhole(path("back.pro"));
    EXPECT_NE(back.find(aKey), std::string::npos);
    EXPECT_NE(back.find(teal), std::string::npos);
    // Beyond the two edits being present, comparing every KEY and AREA line with the edited file
    // shows that nothing else changed and nothing was lost.
    EXPECT_EQ(LinesWith(back, "<KEY "), LinesWith(profile, "<KEY "));
    EXPECT_EQ(LinesWith(back, "<AREA "), LinesWith(profile, "<AREA "));
}

// A failed write must leave the keyboard as it was: the reads taken before and after the failed
// command are compared byte for byte.
TEST_F(DeviceCommands, UnreadableProfileSendsNothing) {
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("before.pro").string()}).status, 0);
    const RunResult missing = run({"--virtual-keyboard", "write", path("missing.pro").string()});
    EXPECT_EQ(missing.status, 1);
    // Exactly one stderr line, starting with the reason and the path.
    ASSERT_EQ(missing.errLines().size(), 1u);
    EXPECT_EQ(missing.err.rfind("qvctl: cannot read profile " + path("missing.pro").string(), 0), 0u) << missing.err;

    ASSERT_EQ(run({"--virtual-keyboard", "read", path("after.pro").string()}).status, 0);
    EXPECT_EQ(ReadWhole(path("after.pro")), ReadWhole(path("before.pro")));

    // A profile that cannot be written is an error too.
    const RunResult unwritable = run({"--virtual-keyboard", "read", path("no/such/dir/x.pro").string()});
    // Here the keyboard is read and only saving into a directory that does not exist fails; that
    // too is status 1.
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err.rfind("qvctl: cannot write profile ", 0), 0u) << unwritable.err;
}

// Key 1's code becomes 300 and area 2's colour changes in the same file, so any partial write,
// even of the colour alone, would show as a difference between the before and after reads.
TEST_F(DeviceCommands, AKeyTheKeyboardCannotCarryRefusesTheWholeProfile) {
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("before.pro").string()}).status, 0);
    std::string profile = run({"profile", "default"}).out;
    // The colour changes too: nothing at all may be written.
    const std::string escKey = "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">";
    const std::string black = "<AREA ID=\"2\" Red=\"0\" Green=\"0\" Blue=\"0\"/>";
    ASSERT_NE(profile.find(escKey), std::string::npos);
    ASSERT_NE(profile.find(black), std::string::npos);
    profile.replace(profile.find(escKey), escKey.size(), "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"300\">");
    profile.replace(profile.find(black), black.size(), "<AREA ID=\"2\" Red=\"9\" Green=\"9\" Blue=\"9\"/>");
    WriteWhole(path("code300.pro"), profile);

    const RunResult write = run({"--virtual-keyboard", "write", path("code300.pro").string()});
    EXPECT_EQ(write.status, 1);
    ASSERT_EQ(write.errLines().size(), 1u) << write.err;
    // The message names the key by number and name, the layer by name, the bad value and the range
    // 0 to 255, and says that nothing was written.
    EXPECT_EQ(write.err, "qvctl: Key 1 (ESC), layer NoneFN: a key code is 300, outside what the keyboard can carry "
                         "(0 to 255). Nothing was written to the keyboard.\n");
    ASSERT_EQ(run({"--virtual-keyboard", "read", path("after.pro").string()}).status, 0);
    EXPECT_EQ(ReadWhole(path("after.pro")), ReadWhole(path("before.pro")));
}

TEST_F(DeviceCommands, FlashChecksTheFileNameAgainstTheModel) {
    // The CRLF text whose last record is the end-of-file record; only the LF case and the corrupt
    // case use other content.
    const std::string firmware = ":020000040800F2\r\n:00000001FF\r\n";
    struct Case {
        int model;
        std::string name;
        std::string content;
        int status;
        std::string error;  // start of the error line; empty on success
    };
    // The name must fit the selected model exactly: a lowercase name or a prefixed name fails, and
    // a name for a different model gets a message naming the one expected. LF line ends pass, and
    // a trailing x fails as corrupt.
    const Case cases[] = {
        {1, "39QV(XRGB)BLe_V1.08.bin", firmware, 0, ""},
        {3, "39QV(S)_V2.bin", firmware, 0, ""},
        {2, "39QV(S)BLe_V3.bin", firmware, 0, ""},
        {3, "39QV(S)BLe_V3.bin", firmware, 1, "qvctl: The firmware does not match,please select 39QV(S)"},
        {2, "39QV(S)_V2.bin", firmware, 1, "qvctl: The firmware does not match,please select 39QV(S)BLe"},
        {1, "39qv(xrgb)ble_V1.bin", firmware, 1, "qvctl: The firmware does not match,please select 39QV(XRGB)BLe"},
        {1, "new_39QV(XRGB)BLe_V1.bin", firmware, 1, "qvctl: The firmware does not match"},
        {1, "39QV(XRGB)BLe_lf.bin", ":020000040800F2\n:00000001FF\n", 0, ""},
        {1, "39QV(XRGB)BLe_bad.bin", firmware + "x", 1, "qvctl: The firmware file is corrupt: "},
    };
    // The keyboard restarts with a new version after each download, so each one is confirmed.
    environment = "QV_VIRTUAL_REBOOT=new:V9.99 ";
    // environment is set once, so every download here reports the keyboard coming back with V9.99.
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "state");  // a keyboard still on its first version
        // Each case writes its own file, so the corrupt file is still on disk for the check after
        // the loop.
        WriteWhole(path(c.name), c.content);
        const RunResult result = run({"--virtual-keyboard=" + std::to_string(c.model), "flash", path(c.name).string()});
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        // Success prints the download message on stdout and nothing on stderr; failure is one
        // stderr line with the expected start.
        if (c.error.empty()) {
            EXPECT_NE(result.out.find("The Firmware is downloaded successfully."), std::string::npos) << c.name;
            EXPECT_TRUE(result.err.empty()) << result.err;
        } else {
            ASSERT_EQ(result.errLines().size(), 1u) << result.err;
            EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
        }
    }
    // The name fits model 1, so the only cause of the failure is the absent file.
    const RunResult missing = run({"--virtual-keyboard", "flash", path("39QV(XRGB)BLe_gone.bin").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("qvctl: Can't open firmware file ", 0), 0u) << missing.err;
    const RunResult corrupt = run({"--virtual-keyboard", "flash", path("39QV(XRGB)BLe_bad.bin").string()});
    EXPECT_NE(corrupt.err.find("line 3: text after the end-of-file record; nothing was sent"), std::string::npos)
        << corrupt.err;
}

// flash --check examines a file without any keyboard and without matching its name against a
// model: status 0 for a well-formed file, 1 for a corrupt or missing one, 2 for wrong arguments.
TEST_F(DeviceCommands, FlashCheckNeedsNoKeyboard) {
    WriteWhole(path("any_name.hex"), ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n");
    WriteWhole(path("bad.hex"), ":020000040800F2\r\n:0400000001020304F3\r\n:00000001FF\r\n");
    // Size, records and a SHA-256 that sha256sum gives for the same bytes.
    const std::string kWellFormed = path("any_name.hex").string() +
                                    ": well-formed, 51 bytes, 3 records, SHA-256 "
                                    "89cc04b7907b7d6381525327f4aa50290d4c7e9ae3d4751193624653f8535104\n";
    // 51 bytes: 17 for the first line, 21 for the second and 13 for the end record, each counting
    // its CRLF.
    const RunResult good = run({"flash", "--check", path("any_name.hex").string()});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, kWellFormed);
    const RunResult bad = run({"flash", "--check", path("bad.hex").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "qvctl: The firmware file is corrupt: " + path("bad.hex").string() + ", line 2: bad checksum\n");
    EXPECT_EQ(run({"flash", "--check", path("gone.hex").string()}).status, 1);
    // An extra argument, no file at all, and --check with no file are usage errors, status 2.
    EXPECT_EQ(run({"flash", "--check", path("bad.hex").string(), "extra"}).status, 2);
    EXPECT_EQ(run({"flash"}).status, 2);
    EXPECT_EQ(run({"flash", "--check"}).status, 2);
    // "--" ends the options, as everywhere.
    const RunResult dashes = run({"flash", "--check", "--", path("any_name.hex").string()});
    EXPECT_EQ(dashes.status, 0) << dashes.err;
    EXPECT_EQ(dashes.out, kWellFormed);
}

// What is not a regular file is refused unopened (a FIFO would block qvctl for good), and a
// file over the limit is called too large; by --check and by the download alike.
TEST_F(DeviceCommands, FlashRefusesWhatIsNoFirmwareFileAndSaysWhy) {
    // All three names fit model 1, so only the kind or size of each path can cause the refusal.
    const auto fifo = path("39QV(XRGB)BLe_fifo.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = path("39QV(XRGB)BLe_folder.bin");
    std::filesystem::create_directory(folder);
    const auto large = path("39QV(XRGB)BLe_large.bin");
    std::ofstream(large).close();
    // 16 MiB is 16777216 bytes, and 5 more gives 16777221, just over the limit named in the
    // message.
    std::filesystem::resize_file(large, 16u * 1024u * 1024u + 5);  // sparse
    const struct {
        std::filesystem::path file;
        std::string error;
    } cases[] = {
        {fifo, "qvctl: Can't open firmware file " + fifo.string() + ": it is a FIFO (named pipe), not a regular file\n"},
        {folder, "qvctl: Can't open firmware file " + folder.string() + ": it is a directory, not a regular file\n"},
        {large, "qvctl: The firmware file is too large: " + large.string() +
                    " is 16777221 bytes, the limit is 16777216 bytes\n"},
    };
    // Each path goes through --check without a keyboard and through a download on a virtual
    // keyboard; both must give status 1 and the very same whole stderr text.
    for (const auto& c : cases) {
        const RunResult checked = run({"flash", "--check", c.file.string()});
        EXPECT_EQ(checked.status, 1) << c.file;
        EXPECT_EQ(checked.err, c.error);
        const RunResult flashed = run({"--virtual-keyboard", "flash", c.file.string()});
        EXPECT_EQ(flashed.status, 1) << c.file;
        EXPECT_EQ(flashed.err, c.error);
    }
}

}  // namespace
}  // namespace qvctl::test
