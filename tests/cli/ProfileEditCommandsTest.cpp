// profile swap-keys and profile copy-layer: the file is edited in place, whole or not at all.
#include <sys/stat.h>

#include "tests/cli/QvctlRunner.h"

namespace qvctl::test {
namespace {

// Each test starts from keys.pro holding model 2's default profile, and original keeps that text
// for byte-for-byte comparisons after edits.
class ProfileEditCommands : public QvctlTest {
protected:
    void SetUp() override {
        QvctlTest::SetUp();
        const RunResult defaults = run({"profile", "default", "--model", "2"});
        ASSERT_EQ(defaults.status, 0);
        original = defaults.out;
        WriteWhole(file(), original);
    }
    std::string file() const { return path("keys.pro").string(); }

    // What a key does on a layer: its KEY line from Mode on, and whatever follows to </KEY>.
    static std::string Meaning(const std::string& text, int key, int level) {
        // The quotes around each number keep key 1 from matching key 15; for <KEY ID="1" Level="0"
        // Mode="1" HWCode="1"> the result begins Mode="1" HWCode="1">.
        const std::string head = "<KEY ID=\"" + std::to_string(key) + "\" Level=\"" + std::to_string(level) + "\" ";
        const std::size_t at = text.find(head);
        // "missing" makes an absent key differ from any real meaning, so a lost key fails the
        // comparisons.
        if (at == std::string::npos) return "missing";
        const std::size_t end = text.find("</KEY>", at);
        return text.substr(at + head.size(), end - at - head.size());
    }

    std::string original;
};

TEST_F(ProfileEditCommands, SwapKeysByNameOrNumberOnTheLayerGiven) {
    struct Case {
        std::vector<std::string> args;
        int keyA, keyB, level;
    };
    // Keys are given by name in any case or by number, and the layer by name or number; the
    // expected numbers are model 2's: A 31, C 46, ESC 1, Caps 30, SPACE 60, Bksp 15, with LeftFN
    // as level 2.
    const Case cases[] = {
        {{"A", "C"}, 31, 46, 0},
        {{"esc", "Caps"}, 1, 30, 0},
        {{"--layer", "LeftFN", "17", "SPACE"}, 17, 60, 2},
        {{"--layer=1", "Bksp", "1"}, 15, 1, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the untouched file so that an earlier swap cannot carry over.
        WriteWhole(file(), original);
        std::vector<std::string> args{"profile", "swap-keys", file()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult result = run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string edited = ReadWhole(file());
        EXPECT_EQ(Meaning(edited, c.keyA, c.level), Meaning(original, c.keyB, c.level)) << c.args[0];
        EXPECT_EQ(Meaning(edited, c.keyB, c.level), Meaning(original, c.keyA, c.level)) << c.args[0];
        EXPECT_EQ(LinesWith(edited, "<KEY ").size(), 198u);
        EXPECT_NE(edited.find("<39QV(S)Ble>"), std::string::npos);  // the model stays
        // Nothing else moved: swapping back restores the file byte for byte.
        const std::vector<std::string> back{"profile", "swap-keys", file(), std::to_string(c.keyB),
                                            std::to_string(c.keyA), "--layer", std::to_string(c.level)};
        // The swap back gives the keys by number and puts --layer after them, so both spellings
        // and that option position are exercised.
        ASSERT_EQ(run(back).status, 0);
        EXPECT_EQ(ReadWhole(file()), original) << c.args[0];
    }
}

TEST_F(ProfileEditCommands, CopyLayerMakesTheTargetEqual) {
    // Layer names match in any case: rightfn is level 1 and NoneFN level 0, while level 2 must
    // stay as it was for every key 1 to 66.
    const RunResult result = run({"profile", "copy-layer", file(), "NoneFN", "rightfn"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string edited = ReadWhole(file());
    for (int key = 1; key <= 66; ++key) {
        EXPECT_EQ(Meaning(edited, key, 1), Meaning(original, key, 0)) << key;
        EXPECT_EQ(Meaning(edited, key, 2), Meaning(original, key, 2)) << key;
    }
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST_F(ProfileEditCommands, AnEditThatLocksALayerAwayIsSavedAndNamed) {
    // The left Fn key (57 on this model) moved on one layer only: it stops being the Fn key
    // while held.
    const RunResult result = run({"profile", "swap-keys", file(), "57", "A"});
    // Moving the Fn key is allowed: status 0 and the file is saved, with a warning that names the
    // LeftFN layer it cuts off.
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("qvctl: warning: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("LeftFN"), std::string::npos) << result.err;
    EXPECT_EQ(Meaning(ReadWhole(file()), 31, 0), Meaning(original, 57, 0));
}

TEST_F(ProfileEditCommands, BadNamesAndFilesLeaveTheFileAlone) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string f = file();
    // Unknown or ambiguous names, keys outside 1 to 66, layers outside 0 to 2 and too few
    // arguments are status 2, and the unreadable file is status 1; the too-few case has an empty
    // message, which find always finds.
    const Case cases[] = {
        {{"swap-keys", f, "A", "Foo"}, 2, "no key named \"Foo\""},
        {{"swap-keys", f, "0", "A"}, 2, "no key 0"},
        {{"swap-keys", f, "A", "67"}, 2, "no key 67"},
        {{"swap-keys", f, "Shift", "A"}, 2, "\"Shift\" names keys 43 54"},
        {{"swap-keys", f, "A", "C", "--layer", "MiddleFN"}, 2, "no layer \"MiddleFN\""},
        {{"swap-keys", f, "A", "C", "--layer", "3"}, 2, "no layer \"3\""},
        {{"copy-layer", f, "NoneFN", "UpFN"}, 2, "no layer \"UpFN\""},
        {{"swap-keys", f, "A"}, 2, ""},
        {{"copy-layer", path("none.pro").string(), "0", "1"}, 1, "cannot read profile"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"profile"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult result = run(args);
        // Every case has at least three arguments, so args[2] always exists for the trace.
        EXPECT_EQ(result.status, c.status) << c.args[2];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(ReadWhole(file()), original) << c.args[2];
    }
    // The failed copy-layer must not create the file it could not read.
    EXPECT_FALSE(std::filesystem::exists(path("none.pro")));
}

TEST_F(ProfileEditCommands, ReadOnlyAndUnreadableFilesAreRefused) {
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    // The edit is refused with status 1 and a read-only message, and the content stays as
    // original.
    const RunResult readOnly = run({"profile", "copy-layer", file(), "LeftFN", "NoneFN"});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_NE(readOnly.err.find("is read-only"), std::string::npos) << readOnly.err;
    EXPECT_EQ(ReadWhole(file()), original);

    // Not a profile: refused before anything is written.
    WriteWhole(path("picture.pro"), "\x89PNG not a profile");
    // A file that is not a profile fails with status 1 and is left byte for byte as it was.
    const RunResult junk = run({"profile", "swap-keys", path("picture.pro").string(), "A", "C"});
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(ReadWhole(path("picture.pro")), "\x89PNG not a profile");
}

}  // namespace
}  // namespace qvctl::test
