// Profile files: the exact bytes written, save/load round trips, the load quirks that stored
// files rely on, the bounds on everything read, and failures that leave the document alone.

#include "core/profile/Profile.h"

#include "core/model/ConfigDocument.h"
#include "core/profile/MarkupDocument.h"
#include "ElementBuild.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Narrows each wchar_t to a char by plain truncation, so it is only faithful for ASCII; the tests
// use it to search profile text and to label traces.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Rebuilds the opening List tag exactly as the writer emits it, with ViewStartAt 0, Cycles 1,
// IsAutoInterval 0, Delay 30 and PlayMode 0 fixed. When empty is true the tag self-closes with
// "/>"; otherwise it ends in ">" and the caller must append the items and "</List>". For example,
// ListTag(6, true) ends in PlayMode="0"/> followed by CRLF.
std::string ListTag(int sizeOfView, bool empty, int cursor = 0) {
    return "<List SizeOfView=\"" + std::to_string(sizeOfView) + "\" ViewStartAt=\"0\" CursorPos=\"" + std::to_string(cursor) +
           "\" Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"30\" PlayMode=\"0\"" + (empty ? "/>\r\n" : ">\r\n");
}

// Sets the model first, then builds the key tables, then resets. The expected texts and round
// trips below depend on the reset state this sequence produces for the given model.
std::unique_ptr<ConfigDocument> DefaultDocument(int model) {
    auto doc = std::make_unique<ConfigDocument>();
    doc->DeviceModel = model;
    BuildKeyTables(*doc);
    doc->ResetToDefaults();
    return doc;
}

// Model 1 after a reset, plus one recorded macro: press A, 120 ms, release A.
std::unique_ptr<ConfigDocument> ExampleDocument() {
    auto doc = DefaultDocument(1);
    ActionList content;
    // The 9 shows up as SizeOfView="9" on the macro's content list in the expected bytes below.
    content.SizeOfView = 9;
    // The middle step is stored with raw angle brackets; the writer must escape it to &lt;120
    // ms&gt;, as the expected text spells out.
    for (const wchar_t* step : {L"A Down", L"<120 ms>", L"A UP"}) content.AppendItem(step);
    // Appending creates row 0 with its own empty child list, which the next statement overwrites
    // with the three-step content.
    doc->MacroLibrary.SetNameOrAppend(kAppendRow, L"New Macro 1");
    *doc->MacroLibrary.MutableChildAt(0) = content;
    return doc;
}

TEST(Profile, WritesTheExampleByteForByte) {
    const auto doc = ExampleDocument();
    // Model 1 gets the root 39QV(XRGB)Ble, and every line of the file ends in CRLF.
    std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<39QV(XRGB)Ble>\r\n";
    // After a reset the combo library is empty, so it is written as one self-closing List with
    // SizeOfView 6.
    expected += "<PredefinedCombo>\r\n" + ListTag(6, true) + "</PredefinedCombo>\r\n";
    // The library List stays open around item x ID 0. That item opens its own List, which carries
    // SizeOfView 9 copied from the content.
    expected += "<PredefinedMacro>\r\n" + ListTag(9, false) + "<x ID=\"0\" t1=\"New Macro 1\">\r\n" + ListTag(9, false);
    const char* steps[] = {"A Down", "&lt;120 ms&gt;", "A UP"};
    for (int i = 0; i < 3; ++i) {
        // Each step is an x element whose own empty child list is still written as a self-closing
        // List with SizeOfView 9.
        expected += "<x ID=\"" + std::to_string(i) + "\" t1=\"" + steps[i] + "\">\r\n" + ListTag(9, true) + "</x>\r\n";
    }
    // Closes, in order, the steps' list, the macro item, the library list and the section.
    expected += "</List>\r\n</x>\r\n</List>\r\n</PredefinedMacro>\r\n";
    expected += "<PredefinedEmu>\r\n" + ListTag(9, true) + "</PredefinedEmu>\r\n";
    expected += "<BackgroundLightSettings>\r\n";
    // One AREA for each of keys 1 to 66, all black after a reset.
    for (int key = 1; key <= 66; ++key) {
        expected += "<AREA ID=\"" + std::to_string(key) + "\" Red=\"0\" Green=\"0\" Blue=\"0\"/>\r\n";
    }
    expected += "</BackgroundLightSettings>\r\n<CurrentSettings>\r\n";
    // Writes 66 keys times 3 layers, so 198 KEY elements, with the key as the outer loop and the
    // layer as the inner one. Mode and HWCode come from the document itself, so this part checks
    // the layout; the two finds below pin the reset values. Each KEY holds an empty ComboKey list
    // with SizeOfView 0.
    for (int key = 1; key <= 66; ++key) {
        for (int layer = 0; layer < 3; ++layer) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            expected += "<KEY ID=\"" + std::to_string(key) + "\" Level=\"" + std::to_string(layer) + "\" Mode=\"" +
                        std::to_string(doc->Categories[slot]) + "\" HWCode=\"" + std::to_string(doc->AssignedHw[slot]) +
                        "\">\r\n<ComboKey>\r\n" + ListTag(0, true) + "</ComboKey>\r\n</KEY>\r\n";
        }
    }
    expected += "</CurrentSettings>\r\n</39QV(XRGB)Ble>\r\n";
    // The first two keys as the reset map gives them: ESC, then the function 150 on RightFN.
    EXPECT_NE(expected.find("<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">\r\n<ComboKey>\r\n"), std::string::npos);
    EXPECT_NE(expected.find("<KEY ID=\"1\" Level=\"1\" Mode=\"7\" HWCode=\"150\">"), std::string::npos);

    TempFolder folder;
    const auto file = folder / "example.pro";
    // The comparison is on raw file bytes, so the UTF-8 encoding and the CRLF line ends must match
    // exactly, not just the text.
    ASSERT_TRUE(SaveProfile(*doc, file));
    EXPECT_EQ(TempFolder::Read(file), expected);
}

TEST(Profile, RootIsNamedAfterTheModel) {
    // Models 0 and 1 share a root name. The declaration is 38 characters long, so "\r\n<root>"
    // must start at index 38.
    for (const auto& [model, root] : {std::pair{0, "39QV(XRGB)Ble"}, {1, "39QV(XRGB)Ble"}, {2, "39QV(S)Ble"}, {3, "39QV(S)"}}) {
        const std::string text = Ascii(ProfileText(*DefaultDocument(model)));
        EXPECT_EQ(text.find(std::string("\r\n<") + root + ">\r\n"), 38u) << model;
        // The last root.size() + 5 characters are "</", the root, ">" and CRLF; for 39QV(S) that
        // is the last 12 characters.
        EXPECT_EQ(text.substr(text.size() - std::string(root).size() - 5), std::string("</") + root + ">\r\n");
    }
}

TEST(Profile, SaveAndLoadGiveBackTheConfiguration) {
    auto source = DefaultDocument(2);
    // The combo name and items contain &, <, >, |, ' and ", which must survive escaping both in
    // the t1 attribute and in the child lists.
    source->ComboLibrary.SetNameOrAppend(kAppendRow, L"Ctrl&Caps Exchange");
    source->ComboLibrary.MutableChildAt(0)->AppendItem(L"<>|");
    source->ComboLibrary.MutableChildAt(0)->AppendItem(L"'");
    source->ComboLibrary.MutableChildAt(0)->AppendItem(L"\"");
    source->EmulationLibrary.SetNameOrAppend(kAppendRow, L"\u6A21\u62DF 1");
    // Each of these settings lies inside the ranges the loader holds to (Cycles 1..255, Delay
    // 0..60000, PlayMode 0..2), so they must come back unchanged.
    source->EmulationLibrary.Delay = 600;
    source->EmulationLibrary.IsAutoInterval = true;
    source->EmulationLibrary.PlayMode = 2;
    source->EmulationLibrary.Cycles = 7;
    // Twelve rows, with the cursor on row 3, check that CursorPos and ViewStartAt survive
    // alongside the names.
    for (int i = 0; i < 12; ++i) source->MacroLibrary.SetNameOrAppend(kAppendRow, L"m" + std::to_wstring(i));
    source->MacroLibrary.SetCursor(3);
    // Every channel stays within 0..255, so nothing is clamped on load; key 66 gets {66, 189,
    // 198}.
    for (int key = 1; key <= 66; ++key) source->LightColours[static_cast<std::size_t>(key)] = {key, 255 - key, key * 3};
    source->Categories[SlotOf(5, 2)] = 3;
    source->AssignedHw[SlotOf(5, 2)] = 0;
    // The key gets a copy of macro 0's list plus an extra step. This shows that a key's own list
    // is saved apart from the library it came from.
    source->KeyActions[SlotOf(5, 2)] = source->MacroLibrary.ChildAt(0);
    source->KeyActions[SlotOf(5, 2)].AppendItem(L"<50 ms>");
    source->KeyActions[SlotOf(9, 1)].AppendItem(L"stale list of a Single slot");  // saved all the same

    TempFolder folder;
    ASSERT_TRUE(SaveProfile(*source, folder / "a.pro"));
    // A load overwrites the target's current state regardless of which model it was built for.
    auto loaded = DefaultDocument(3);  // another model attached: the root name plays no part
    // These values are planted so the checks at the end can show what a successful load does:
    // Modified stays at 1, every press count goes negative, and the most and least pressed keys
    // become -1.
    loaded->Modified = 1;
    loaded->PressCounts.fill(5);
    loaded->MostPressedKey = 4;
    ASSERT_TRUE(LoadProfile(*loaded, folder / "a.pro"));

    // Comparing the markup built from each list covers names, list settings and nesting at every
    // depth in one string comparison.
    auto same = [](const ActionList& a, const ActionList& b) {
        // Deep equality through the profile form itself.
        qv::MarkupDocument x;
        qv::MarkupDocument y;
        BuildListElements(x, a);
        BuildListElements(y, b);
        return x.Text() == y.Text();
    };
    EXPECT_TRUE(same(loaded->ComboLibrary, source->ComboLibrary));
    EXPECT_TRUE(same(loaded->MacroLibrary, source->MacroLibrary));
    EXPECT_TRUE(same(loaded->EmulationLibrary, source->EmulationLibrary));
    EXPECT_EQ(loaded->ComboLibrary.ChildAt(0).NameAt(0), L"<>|");
    EXPECT_EQ(loaded->ComboLibrary.NameAt(0), L"Ctrl&Caps Exchange");
    EXPECT_EQ(loaded->MacroLibrary.ViewStartAt, source->MacroLibrary.ViewStartAt);
    for (int key = 1; key <= 66; ++key) EXPECT_EQ(loaded->LightColours[static_cast<std::size_t>(key)], source->LightColours[static_cast<std::size_t>(key)]);
    // The comparison starts at slot 3 and covers categories, hardware codes and each key's own
    // list.
    for (int slot = 3; slot < kDocumentSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        EXPECT_EQ(loaded->Categories[s], source->Categories[s]) << slot;
        EXPECT_EQ(loaded->AssignedHw[s], source->AssignedHw[s]) << slot;
        EXPECT_TRUE(same(loaded->KeyActions[s], source->KeyActions[s])) << slot;
    }
    EXPECT_EQ(loaded->Modified, 1);
    for (const int count : loaded->PressCounts) EXPECT_LT(count, 0);
    EXPECT_EQ(loaded->MostPressedKey, -1);
    EXPECT_EQ(loaded->LeastPressedKey, -1);
}

// A profile around the given library sections and key settings.
std::wstring ProfileWith(const std::wstring& sections) {
    // The sections are inserted without line breaks; the loaders in these tests accept unbroken
    // markup.
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<39QV(XRGB)Ble>\r\n" + sections + L"</39QV(XRGB)Ble>\r\n";
}

TEST(ProfileLoad, ItemsArePlacedByTheirId) {
    auto doc = DefaultDocument(1);
    // The IDs 2, 0 and 2 give 3 items, one more than the highest ID. Row 1 is never named, so it
    // remains an empty gap with no children, and the second ID 2 replaces "two".
    LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo><List SizeOfView=\"6\">"
                                      L"<x ID=\"2\" t1=\"two\"/><x ID=\"0\" t1=\"zero\"/><x ID=\"2\" t1=\"again\"/>"
                                      L"</List></PredefinedCombo>"));
    ASSERT_EQ(doc->ComboLibrary.ItemCount(), 3);
    EXPECT_EQ(doc->ComboLibrary.NameAt(0), L"zero");
    EXPECT_EQ(doc->ComboLibrary.NameAt(1), L"");
    EXPECT_EQ(doc->ComboLibrary.NameAt(2), L"again");  // a repeated ID overwrites
    EXPECT_EQ(doc->ComboLibrary.SizeOfView, 6);
    EXPECT_EQ(doc->ComboLibrary.ChildAt(1).ItemCount(), 0);
}

TEST(ProfileLoad, NumbersAreLeadingIntegersAndNamesDecodeReferences) {
    auto doc = DefaultDocument(1);
    // " 6rows" reads as 6, because leading space is skipped and reading stops at the first
    // non-digit. Delay -40 is raised to 0, and IsAutoInterval 2 counts as true. In the name, &#65;
    // and named references such as &eacute; and &copy; are decoded, while an unknown &bogus; is
    // kept literally.
    LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo><List SizeOfView=\" 6rows\" Cycles=\"x\" Delay=\"-40\" "
                                      L"IsAutoInterval=\"2\"><x ID=\"0\" t1=\"&#65;&eacute;&amp;&lt;&copy;&bogus;\"/>"
                                      L"</List></PredefinedCombo>"));
    EXPECT_EQ(doc->ComboLibrary.SizeOfView, 6);
    EXPECT_EQ(doc->ComboLibrary.Cycles, 1);  // "x" reads as 0, then is held to 1..255
    EXPECT_EQ(doc->ComboLibrary.Delay, 0);
    EXPECT_TRUE(doc->ComboLibrary.IsAutoInterval);
    EXPECT_EQ(doc->ComboLibrary.NameAt(0), L"A\u00E9&<\u00A9&bogus;");
}

TEST(ProfileLoad, AMissingSectionMakesTheNextReadLookInsideThePreviousOne) {
    // Without PredefinedMacro the macro list is looked for inside PredefinedCombo, after the
    // List already read there; PredefinedEmu is found again at the top level.
    auto doc = DefaultDocument(1);
    // The second List inside PredefinedCombo becomes the macro library because PredefinedMacro is
    // absent.
    LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo><List SizeOfView=\"6\"><x ID=\"0\" t1=\"combo\"/></List>"
                                      L"<List SizeOfView=\"9\"><x ID=\"0\" t1=\"second\"/></List></PredefinedCombo>"
                                      L"<PredefinedEmu><List SizeOfView=\"9\"><x ID=\"0\" t1=\"emu\"/></List></PredefinedEmu>"));
    EXPECT_EQ(doc->ComboLibrary.NameAt(0), L"combo");
    EXPECT_EQ(doc->MacroLibrary.NameAt(0), L"second");
    EXPECT_EQ(doc->EmulationLibrary.NameAt(0), L"emu");

    // This time PredefinedCombo holds only one List, so the macro search finds nothing there. The
    // library is left with no items, which replaces the "second" loaded just before.
    LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo><List SizeOfView=\"6\"/></PredefinedCombo>"
                                      L"<PredefinedEmu><List SizeOfView=\"9\"><x ID=\"0\" t1=\"emu\"/></List></PredefinedEmu>"));
    EXPECT_EQ(doc->MacroLibrary.ItemCount(), 0);
    EXPECT_EQ(doc->EmulationLibrary.NameAt(0), L"emu");
}

TEST(ProfileLoad, AKeyWithoutComboKeyEndsTheKeys) {
    auto doc = DefaultDocument(1);
    // Key 2 has no ComboKey. It is still read, but reading stops after it, so key 3 is left at 0.
    LoadProfileText(*doc, ProfileWith(L"<CurrentSettings>"
                                      L"<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"9\"><ComboKey><List/></ComboKey></KEY>"
                                      L"<KEY ID=\"2\" Level=\"0\" Mode=\"1\" HWCode=\"8\"/>"
                                      L"<KEY ID=\"3\" Level=\"0\" Mode=\"1\" HWCode=\"7\"><ComboKey><List/></ComboKey></KEY>"
                                      L"</CurrentSettings>"));
    EXPECT_EQ(doc->AssignedHw[SlotOf(1, 0)], 9);
    EXPECT_EQ(doc->AssignedHw[SlotOf(2, 0)], 8);
    EXPECT_EQ(doc->AssignedHw[SlotOf(3, 0)], 0);  // never read
    EXPECT_EQ(doc->Categories[SlotOf(3, 0)], 0);
}

TEST(ProfileLoad, AFileWithNoProfileSectionsIsRefusedAndChangesNothing) {
    TempFolder folder;
    // Three non-profiles: an empty file, a file of binary bytes, and well-formed XML with no
    // profile sections.
    TempFolder::Write(folder / "empty.pro", "");
    TempFolder::Write(folder / "picture.pro", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    TempFolder::Write(folder / "other.pro", "<?xml version=\"1.0\"?>\r\n<notes><note>hi</note></notes>\r\n");
    auto doc = ExampleDocument();
    const std::wstring before = ProfileText(*doc);
    for (const char* name : {"empty.pro", "picture.pro", "other.pro"}) {
        const ProfileResult result = LoadProfile(*doc, folder / name);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.message, L"The file is not a profile.") << name;
    }
    // Compares the text regenerated from the document, so any partial change to any field would
    // show up.
    EXPECT_EQ(ProfileText(*doc), before);
}

TEST(ProfileLoad, AGbkDeclaredProfileLoadsItsNames) {
    TempFolder folder;
    // The names are decoded according to the declared encoding. The root 39QV(S) differs from the
    // model-1 document it loads into and is still accepted.
    TempFolder::Write(folder / "gbk.pro",
                      "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<39QV(S)>\r\n<PredefinedCombo>\r\n<List SizeOfView=\"6\">\r\n"
                      "<x ID=\"0\" t1=\"\xD0\xC2\xBA\xEA\"/>\r\n</List>\r\n</PredefinedCombo>\r\n</39QV(S)>\r\n");
    auto doc = DefaultDocument(1);
    ASSERT_TRUE(LoadProfile(*doc, folder / "gbk.pro"));
    EXPECT_EQ(doc->ComboLibrary.NameAt(0), L"\u65B0\u5B8F");
}

TEST(ProfileLoad, AnUnreadableFileLeavesTheDocumentAndSaysWhy) {
    TempFolder folder;
    auto doc = ExampleDocument();
    doc->PressCounts.fill(3);
    const std::wstring before = ProfileText(*doc);
    // folder / "" names the folder itself, so the second case tries to load a directory.
    for (const auto& path : {folder / "missing.pro", folder / ""}) {
        const ProfileResult result = LoadProfile(*doc, path);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.message.empty());
    }
    EXPECT_EQ(ProfileText(*doc), before);
    // A failed load also leaves the press counts alone, unlike the successful load above, which
    // makes them negative.
    EXPECT_EQ(doc->PressCounts[1], 3);
}

TEST(ProfileSave, ReplacesAnEarlierFileWholeAndLeavesNoScratchFile) {
    TempFolder folder;
    const auto path = folder / "a.pro";
    // The old file is far longer than the new profile, so any leftover tail would break the reload
    // comparison below.
    TempFolder::Write(path, std::string(100000, 'x'));
    ASSERT_TRUE(SaveProfile(*ExampleDocument(), path));
    // Exactly one entry must remain in the folder, so no temporary file is left beside the
    // profile.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""), {}), 1);
    auto doc = DefaultDocument(1);
    ASSERT_TRUE(LoadProfile(*doc, path));
    EXPECT_EQ(ProfileText(*doc), ProfileText(*ExampleDocument()));
}

TEST(ProfileSave, AFailedWriteIsReported) {
    TempFolder folder;
    // The parent directory does not exist, so the save fails and the message carries the system's
    // error text.
    const ProfileResult result = SaveProfile(*ExampleDocument(), folder / "no-such-folder" / "a.pro");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, L"No such file or directory");
}

// label only names the case in failure output; sections is placed inside the root by ProfileWith.
struct BoundCase {
    const char* label;
    const wchar_t* sections;
};

class ProfileBounds : public ::testing::TestWithParam<BoundCase> {};

// In each case the rejected elements come before the valid ones, so skipping an element must not
// stop the rest of the section from being read.
TEST_P(ProfileBounds, OutOfRangeElementsAreSkipped) {
    auto doc = DefaultDocument(1);
    LoadProfileText(*doc, ProfileWith(GetParam().sections));
    // The one in-range element of every case lands; nothing else does.
    EXPECT_EQ(doc->AssignedHw[SlotOf(66, 2)], 33) << GetParam().label;
    EXPECT_EQ(doc->LightColours[66], (RgbColour{1, 2, 3})) << GetParam().label;
    EXPECT_LE(doc->ComboLibrary.ItemCount(), 1) << GetParam().label;
    // Every other slot must be 0, including key 1 at level 0, whose reset HWCode is 1. So the load
    // clears slots the file leaves out, and a rejected KEY writes nothing at all.
    for (int slot = 0; slot < kDocumentSlotCount; ++slot) {
        if (slot != SlotOf(66, 2)) {
            EXPECT_EQ(doc->AssignedHw[static_cast<std::size_t>(slot)], 0) << GetParam().label << slot;
        }
    }
}

#define GOOD_KEY L"<KEY ID=\"66\" Level=\"2\" Mode=\"7\" HWCode=\"33\"><ComboKey/></KEY>"
#define GOOD_AREA L"<AREA ID=\"66\" Red=\"1\" Green=\"2\" Blue=\"3\"/>"
// KEYS puts one valid AREA before the keys and the given bad element just before the one valid
// KEY.
#define KEYS(bad) L"<BackgroundLightSettings>" GOOD_AREA L"</BackgroundLightSettings><CurrentSettings>" bad GOOD_KEY L"</CurrentSettings>"

INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileBounds,
    ::testing::Values(
        BoundCase{"key id 67", KEYS(L"<KEY ID=\"67\" Level=\"0\" Mode=\"1\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"key id negative", KEYS(L"<KEY ID=\"-1\" Level=\"2\" Mode=\"1\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"key id huge", KEYS(L"<KEY ID=\"99999999999\" Level=\"0\" Mode=\"1\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"level 3", KEYS(L"<KEY ID=\"1\" Level=\"3\" Mode=\"1\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"level negative", KEYS(L"<KEY ID=\"2\" Level=\"-1\" Mode=\"1\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"mode 9", KEYS(L"<KEY ID=\"1\" Level=\"0\" Mode=\"9\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"mode negative", KEYS(L"<KEY ID=\"1\" Level=\"0\" Mode=\"-2\" HWCode=\"5\"><ComboKey/></KEY>")},
        BoundCase{"hwcode past the tables", KEYS(L"<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1024\"><ComboKey/></KEY>")},
        BoundCase{"hwcode negative", KEYS(L"<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"-5\"><ComboKey/></KEY>")},
        BoundCase{"area ids", L"<BackgroundLightSettings><AREA ID=\"67\" Red=\"9\"/><AREA ID=\"-1\" Red=\"9\"/>" GOOD_AREA
                              L"</BackgroundLightSettings><CurrentSettings>" GOOD_KEY L"</CurrentSettings>"},
        BoundCase{"x ids", L"<PredefinedCombo><List><x ID=\"-1\" t1=\"a\"/><x ID=\"65536\" t1=\"b\"/>"
                           L"<x ID=\"2147483647\" t1=\"c\"/><x ID=\"-2147483648\" t1=\"d\"/><x ID=\"0\" t1=\"ok\"/></List>"
                           L"</PredefinedCombo>" KEYS(L"")}));

TEST(ProfileLoad, ColoursAreHeldToAByte) {
    auto doc = DefaultDocument(1);
    LoadProfileText(*doc, ProfileWith(L"<BackgroundLightSettings><AREA ID=\"4\" Red=\"300\" Green=\"-4\" Blue=\"255\"/>"
                                      L"</BackgroundLightSettings>"));
    // Each channel is clamped separately: 300 becomes 255, -4 becomes 0, and 255 is kept.
    EXPECT_EQ(doc->LightColours[4], (RgbColour{255, 0, 255}));
}

TEST(ProfileLoad, ListSettingsAreHeldToWhatTheEditorsAndTheKeyboardKnow) {
    struct Case {
        const wchar_t* cycles;
        const wchar_t* delay;
        const wchar_t* playMode;
        int wantCycles, wantDelay, wantPlayMode;
    };
    // Cycles are clamped to 1..255 and Delay to 0..60000. A PlayMode outside 0..2 is not clamped;
    // it becomes 0, so both 3 and 99 give 0.
    const Case cases[] = {
        {L"300", L"70000", L"3", 255, 60000, 0},
        {L"0", L"-40", L"-1", 1, 0, 0},
        {L"-5", L"2147483647", L"99", 1, 60000, 0},
        {L"77", L"60000", L"2", 77, 60000, 2},
        {L"255", L"0", L"1", 255, 0, 1},
    };
    for (const Case& c : cases) {
        auto doc = DefaultDocument(1);
        const std::wstring list = std::wstring(L"<List Cycles=\"") + c.cycles + L"\" Delay=\"" + c.delay +
                                  L"\" PlayMode=\"" + c.playMode + L"\"/>";
        // In a library and in a key's own list alike.
        LoadProfileText(*doc, ProfileWith(L"<PredefinedMacro>" + list + L"</PredefinedMacro><CurrentSettings>"
                                          L"<KEY ID=\"5\" Level=\"1\" Mode=\"3\" HWCode=\"0\"><ComboKey>" +
                                          list + L"</ComboKey></KEY></CurrentSettings>"));
        for (const ActionList* loaded : {&doc->MacroLibrary, &doc->KeyActions[SlotOf(5, 1)]}) {
            SCOPED_TRACE(Ascii(list));
            EXPECT_EQ(loaded->Cycles, c.wantCycles);
            EXPECT_EQ(loaded->Delay, c.wantDelay);
            EXPECT_EQ(loaded->PlayMode, c.wantPlayMode);
        }
    }
}

TEST(ProfileLoad, ListViewFieldsAreHeldToTheListBounds) {
    struct Case {
        const wchar_t* value;
        int want;
    };
    // SizeOfView, ViewStartAt and CursorPos are each held to 0..kMaxListItems: INT_MAX gives the
    // upper bound and any negative gives 0.
    const Case cases[] = {{L"2147483647", kMaxListItems}, {L"-2147483648", 0}, {L"-1", 0}, {L"7", 7}};
    for (const Case& c : cases) {
        auto doc = DefaultDocument(1);
        const std::wstring list = std::wstring(L"<List SizeOfView=\"") + c.value + L"\" ViewStartAt=\"" + c.value +
                                  L"\" CursorPos=\"" + c.value + L"\"><x ID=\"0\" t1=\"only\"/></List>";
        LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo>" + list + L"</PredefinedCombo>"));
        SCOPED_TRACE(Ascii(list));
        const ActionList& loaded = doc->ComboLibrary;
        EXPECT_EQ(loaded.SizeOfView, c.want);
        EXPECT_EQ(loaded.ViewStartAt, c.want);
        EXPECT_EQ(loaded.CursorPos, c.want);
        // What the key settings window does first with a library it copies in.
        EXPECT_EQ(loaded.NameAtRow(loaded.CursorPos), c.want == 0 ? L"only" : L"");
        EXPECT_EQ(loaded.ChildAtRow(loaded.CursorPos).ItemCount(), 0);
    }
}

TEST(ProfileLoad, GapsLeftByHugeIdsAreBoundedAcrossTheWholeFile) {
    // An x with ID 65535 would otherwise make 65535 empty items from a few bytes, in every list.
    std::wstring keys = L"<CurrentSettings>";
    // All 198 key slots receive a list with ID 65535 followed by ID 0.
    for (int key = 1; key <= 66; ++key) {
        for (int layer = 0; layer < 3; ++layer) {
            keys += L"<KEY ID=\"" + std::to_wstring(key) + L"\" Level=\"" + std::to_wstring(layer) +
                    L"\" Mode=\"3\" HWCode=\"0\"><ComboKey><List><x ID=\"65535\" t1=\"last\"/>"
                    L"<x ID=\"0\" t1=\"first\"/></List></ComboKey></KEY>";
        }
    }
    keys += L"</CurrentSettings>";
    auto doc = DefaultDocument(1);
    LoadProfileText(*doc, ProfileWith(keys));
    long long total = 0;
    for (const auto& list : doc->KeyActions) total += list.ItemCount();
    // The bound is the gap allowance for the whole load plus the two items per key that have their
    // own elements.
    EXPECT_LE(total, kProfileMaxGapItemsPerLoad + 2 * 198);
    // The first key uses 65535 gap rows for ID 65535 plus the item itself, giving 65536. Its ID 0
    // then fills gap row 0 without growing the list.
    EXPECT_EQ(doc->KeyActions[SlotOf(1, 0)].ItemCount(), 65536);
    EXPECT_EQ(doc->KeyActions[SlotOf(1, 0)].NameAt(65535), L"last");
    // Once the allowance is spent, items with their own element still load.
    ASSERT_EQ(doc->KeyActions[SlotOf(66, 2)].ItemCount(), 1);
    EXPECT_EQ(doc->KeyActions[SlotOf(66, 2)].NameAt(0), L"first");
    EXPECT_EQ(doc->Categories[SlotOf(66, 2)], 3);

    // A smaller allowance, as the fuzzer loads with, is spent the same way; a larger one than
    // the files get is held to theirs.
    const std::wstring gaps = L"<CurrentSettings><KEY ID=\"1\" Level=\"0\" Mode=\"3\" HWCode=\"0\"><ComboKey><List>"
                              L"<x ID=\"3\" t1=\"a\"/><x ID=\"9\" t1=\"b\"/><x ID=\"4\" t1=\"c\"/></List></ComboKey></KEY>"
                              L"</CurrentSettings>";
    // ID 3 uses 3 of the 5 gap rows. ID 9 would need 5 more, more than the 2 left, so it is
    // skipped. ID 4 lands at index 4 with no gap, giving 5 items.
    LoadProfileText(*doc, ProfileWith(gaps), 5);  // 3 for ID 3, then ID 9 would need 5 more
    const ActionList& list = doc->KeyActions[SlotOf(1, 0)];
    ASSERT_EQ(list.ItemCount(), 5);
    EXPECT_EQ(list.NameAt(3), L"a");
    EXPECT_EQ(list.NameAt(4), L"c");
    // An allowance twice the file limit still yields no more than the file limit allows.
    LoadProfileText(*doc, ProfileWith(keys), kProfileMaxGapItemsPerLoad * 2);
    total = 0;
    for (const auto& each : doc->KeyActions) total += each.ItemCount();
    EXPECT_LE(total, kProfileMaxGapItemsPerLoad + 2 * 198);
}

TEST(ProfileLoad, DeeplyNestedListsAreCutNotFollowed) {
    std::wstring nested;
    // The markup is 5000 levels deep, far beyond kMaxListDepth, so the loader must cut it off
    // rather than recurse through every level.
    for (int i = 0; i < 5000; ++i) nested += L"<List><x ID=\"0\" t1=\"n\">";
    for (int i = 0; i < 5000; ++i) nested += L"</x></List>";
    auto doc = DefaultDocument(1);
    LoadProfileText(*doc, ProfileWith(L"<PredefinedCombo>" + nested + L"</PredefinedCombo>"));
    int depth = 0;
    // Counts the lists that hold items along the chain of first children, starting from the
    // library.
    for (const ActionList* list = &doc->ComboLibrary; list->ItemCount() > 0; list = &list->ChildAt(0)) ++depth;
    EXPECT_GE(depth, 3);  // library, content, children: what real profiles hold
    EXPECT_LE(depth, kMaxListDepth);
}

}  // namespace
