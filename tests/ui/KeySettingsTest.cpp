// The key settings window: opening from the document, the single key, the choice pages,
// Default, Clear, OK and Cancel, as the main window runs it.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "tests/ui/KeySettingsFixture.h"
#include "core/model/DefaultKeymap.h"
#include "core/profile/Profile.h"

namespace qvtest {
namespace {

constexpr int kKeyA = 65;   // KeyCode of A
constexpr int kHwA = 43;    // its HWCode

// Each case seeds slot 5 on the right FN layer with a category and HWCode, then checks the page
// the window opens on and the item ticked there. Macro and Emulation have no ticked item (0), and
// NotSet opens on page 1 just like Single.
TEST_F(KeySettingsTest, OpensOnThePageAndChoiceOfEveryCategory) {
    struct Case {
        ActionCategory category;
        int hw;
        int page;
        int checkedItem;  // 0: none
    };
    const Case cases[] = {
        {ActionCategory::Multimedia, 111, 4, 402}, {ActionCategory::Mouse, 199, 5, 511},
        {ActionCategory::Function, 166, 6, 616},   {ActionCategory::Power, 77, 7, 703},
        {ActionCategory::Macro, 0, 2, 0},          {ActionCategory::Emulation, 0, 3, 0},
        {ActionCategory::Single, kHwA, 1, ks::kSingleRadio}, {ActionCategory::NotSet, 0, 1, ks::kSingleRadio},
        {ActionCategory::Combo, 0, 1, ks::kComboRadio},
    };
    // SetSlot rewrites the same slot each pass, so no case sees what the one before it left.
    for (const Case& c : cases) {
        // The category's integer value names the failing case in the output.
        SCOPED_TRACE(static_cast<int>(c.category));
        // Every case passes the same content list; only the category and the HWCode differ.
        SetSlot(5, RightFN, c.category, c.hw, {L"A"});
        Open(5, RightFN, [&](Window& w) {
            EXPECT_EQ(w.Page(), c.page);
            // The page is composed once before its check states are read, so each page a slot can
            // open on is drawn at least once.
            w.ComposeCanvas();
            // A checkedItem of 0 skips this check for the pages that have no ticked icon.
            if (c.checkedItem) {
                EXPECT_TRUE(w.IsChecked(c.checkedItem));
            }
            // Page 1 always waits in a mode: single unless the key is a combination.
            EXPECT_EQ(w.Working().singleMode, c.category != ActionCategory::Combo);
            // The radio and its label follow the mode. For Combo, the single radio is unticked and
            // the combo label ticked; every other category gives the reverse.
            EXPECT_EQ(w.IsChecked(ks::kSingleRadio), c.category != ActionCategory::Combo);
            EXPECT_EQ(w.IsChecked(ks::kComboLabel), c.category == ActionCategory::Combo);
        });
    }
    // The key's name, and "-- --" for a key with nothing set.
    SetSlot(5, NoneFN, ActionCategory::Single, kHwA);
    // A Single slot with kHwA shows the key's name.
    Open(5, NoneFN, [&](Window& w) { EXPECT_EQ(CaptionOf(w, ks::kSingleKeyName), "A"); });
    SetSlot(5, NoneFN, ActionCategory::NotSet, 0);
    // A NotSet slot with HWCode 0 shows the placeholder.
    Open(5, NoneFN, [&](Window& w) { EXPECT_EQ(CaptionOf(w, ks::kSingleKeyName), "-- --"); });
}

// The library holds one entry, "copy", with LCTRL and C. The slot's LCTRL + V matches nothing, so
// the window appends a "default" entry at row 1 and puts the cursor on it.
TEST_F(KeySettingsTest, ACombinationMissingFromTheLibraryGetsADefaultEntry) {
    doc.ComboLibrary.SizeOfView = 6;
    doc.ComboLibrary.AppendItem(L"copy");
    // An entry's children are the key names that make up its combination.
    doc.ComboLibrary.MutableChildAt(0)->AppendItem(L"LCTRL");
    doc.ComboLibrary.MutableChildAt(0)->AppendItem(L"C");
    SetSlot(9, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"V"});
    const int result = Open(9, NoneFN, [&](Window& w) {
        const auto& list = w.Working().comboList;
        ASSERT_EQ(list.ItemCount(), 2);
        EXPECT_EQ(list.NameAt(1), L"default");
        // The absolute row is ViewStartAt + CursorPos, and it must land on the appended row 1.
        EXPECT_EQ(list.ViewStartAt + list.CursorPos, 1);
        EXPECT_EQ(w.Working().comboContent.Names(), (std::vector<std::wstring>{L"LCTRL", L"V"}));
        w.ComposeCanvas();
        // The text box joins the content's names with " + ".
        EXPECT_EQ(w.TextBox(ks::kComboText)->toPlainText().toStdWString(), L"LCTRL + V");
        w.Click(ks::kOk);
    });
    // OK writes the working library back, so the document now holds two entries.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Category(9, NoneFN), static_cast<int>(ActionCategory::Combo));
    EXPECT_EQ(doc.ComboLibrary.ItemCount(), 2);
    // An entry with the same content is selected, not added again.
    Open(9, NoneFN, [&](Window& w) { EXPECT_EQ(w.Working().comboList.ItemCount(), 2); });
}

// Both int extremes go into all three view fields of every library at once.
TEST_F(KeySettingsTest, LibrariesWithViewFieldsAtTheIntLimitsOpen) {
    // A profile can carry any int in the view fields; the window copies the libraries in and
    // looks up the row at the cursor first.
    for (const wchar_t* value : {L"2147483647", L"-2147483648"}) {
        // One list text serves all three libraries, each with a single item named "first".
        std::wstring list = std::wstring(L"<List SizeOfView=\"") + value + L"\" ViewStartAt=\"" + value +
                            L"\" CursorPos=\"" + value + L"\"><x ID=\"0\" t1=\"first\"/></List>";
        LoadProfileText(doc, L"<?xml version=\"1.0\"?>\r\n<39QV(XRGB)Ble><PredefinedCombo>" + list +
                                 L"</PredefinedCombo><PredefinedMacro>" + list + L"</PredefinedMacro><PredefinedEmu>" +
                                 list + L"</PredefinedEmu></39QV(XRGB)Ble>");
        // Opening is only meaningful once the profile has actually loaded into the macro library.
        ASSERT_EQ(doc.MacroLibrary.ItemCount(), 1);
        // This macro content is not in the library, so a "default" entry is appended as in the
        // combination case.
        SetSlot(9, NoneFN, ActionCategory::Macro, 0, {L"A Down", L"A UP"});
        Open(9, NoneFN, [&](Window& w) {
            const auto& macros = w.Working().macroList;
            // Reading "default" at ViewStartAt + CursorPos shows the view was moved onto the
            // appended row and did not keep the loaded extremes.
            EXPECT_EQ(macros.NameAt(macros.ViewStartAt + macros.CursorPos), L"default");
            EXPECT_EQ(w.Working().macroContent.ItemCount(), 2);
            // The list is then drawn with the view fields as the window left them.
            w.ComposeCanvas();
        });
    }
}

// OK stores the category and HWCode of the choice on the page that is showing. Each case starts
// from Single with HWCode 44.
TEST_F(KeySettingsTest, OkStoresTheChoiceOfThePageShowing) {
    struct Case {
        const char* name;
        std::function<void(Window&)> act;
        ActionCategory category;
        int hw;
    };
    // Where the expected category is NotSet, the expected HWCode is still 44. This shows that
    // clearing or losing a choice changes the category but leaves AssignedHw alone.
    const Case cases[] = {
        {"play/pause", [](Window& w) { w.Click(ks::kFirstTab + 3); w.Click(402); }, ActionCategory::Multimedia, 111},
        {"left double click", [](Window& w) { w.Click(ks::kFirstTab + 4); w.Click(511); }, ActionCategory::Mouse, 199},
        {"sleep", [](Window& w) { w.Click(ks::kFirstTab + 6); w.Click(702); }, ActionCategory::Power, 76},
        // A second click on the chosen icon clears it: NotSet, and AssignedHw stays.
        {"cleared", [](Window& w) { w.Click(ks::kFirstTab + 3); w.Click(402); w.Click(402); }, ActionCategory::NotSet, 44},
        // A choice on another page than the one showing is not stored.
        {"other page", [](Window& w) { w.Click(ks::kFirstTab + 3); w.Click(402); w.Click(ks::kFirstTab + 4); },
         ActionCategory::NotSet, 44},
        // Single mode without a key.
        {"no key", [](Window& w) { w.Click(ks::kClear); }, ActionCategory::NotSet, 44},
    };
    // The slot is reseeded for each case, so every action starts from the same Single 44.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSlot(12, NoneFN, ActionCategory::Single, 44);
        const int result = Open(12, NoneFN, [&](Window& w) {
            c.act(w);
            w.Click(ks::kOk);
        });
        // OK accepts even when nothing ends up stored.
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(Category(12, NoneFN), static_cast<int>(c.category));
        EXPECT_EQ(Hw(12, NoneFN), c.hw);
    }
}

// A choice made with LeftFN open is written to layers 0, 1 and 2 alike.
TEST_F(KeySettingsTest, LeftFnIsWrittenToAllThreeLayers) {
    // All three layers start as Single A, so a change on any one of them shows below.
    for (int layer = 0; layer < 3; ++layer) SetSlot(30, layer, ActionCategory::Single, kHwA);
    Open(30, LeftFN, [](Window& w) {
        w.Click(ks::kFirstTab + 5);
        // Item 616 is the Function icon that the first test ticks for HWCode 166.
        w.Click(616);
        w.Click(ks::kOk);
    });
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(Category(30, layer), static_cast<int>(ActionCategory::Function)) << layer;
        EXPECT_EQ(Hw(30, layer), 166) << layer;
    }
}

TEST_F(KeySettingsTest, CancelCloseAndEscapeLeaveTheDocumentAlone) {
    // way 0 clicks Cancel, 1 clicks Close, 2 rejects directly as Escape does.
    for (int way : {0, 1, 2}) {
        SetSlot(12, NoneFN, ActionCategory::Single, 44);
        const int result = Open(12, NoneFN, [&](Window& w) {
            // A choice is made first, so there is a change that must not reach the document.
            w.Click(ks::kFirstTab + 3);
            w.Click(402);
            if (way == 0) w.Click(ks::kCancel);
            else if (way == 1) w.Click(ks::kClose);
            else w.reject();  // Escape
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(Category(12, NoneFN), static_cast<int>(ActionCategory::Single));
        EXPECT_EQ(Hw(12, NoneFN), 44);
    }
}

TEST_F(KeySettingsTest, DefaultShowsTheFactoryValueWithoutTouchingTheDocument) {
    // Find keys of model 1 whose factory value is of each kind.
    const KeymapTable& map = DefaultKeymap(1);
    // Scans keys 1 to 66 and layers 0 to 2 of the factory table and returns the first slot whose
    // value matches. It returns {0, 0} when none does, which the ASSERT below turns into a
    // failure.
    auto find = [&](auto match) -> std::pair<int, int> {
        for (int key = 1; key <= 66; ++key)
            for (int layer = 0; layer < 3; ++layer)
                if (match(map[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)])) return {key, layer};
        return {0, 0};
    };
    struct Case {
        const char* name;
        std::pair<int, int> slot;
        int page;  // 0: Default does nothing
        ActionCategory stored;
    };
    // By the page table further down, the "a key" range of 1 to 107 without 76 holds only values
    // that open page 1, and 126 to 134 only values that open page 5.
    const Case cases[] = {
        {"no key (0)", find([](int v) { return v == 0; }), 1, ActionCategory::NotSet},
        {"a key", find([](int v) { return v > 0 && v < 108 && v != 76; }), 1, ActionCategory::Single},
        {"mouse", find([](int v) { return v >= 126 && v <= 134; }), 5, ActionCategory::Mouse},
        {"function", find([](int v) { return v == 166; }), 6, ActionCategory::Function},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [key, layer] = c.slot;
        ASSERT_GT(key, 0) << "model 1 has no such factory value";
        const int v = map[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)];
        // Seeding Mouse 130 makes the window open on page 5, so Default's move to another page and
        // category can be seen.
        SetSlot(key, layer, ActionCategory::Mouse, 130);
        Open(key, layer, [&](Window& w) {
            ASSERT_EQ(w.Page(), 5);
            // Default changes only the working copy; the document keeps Mouse until OK.
            w.Click(ks::kDefault);
            EXPECT_EQ(Category(key, layer), static_cast<int>(ActionCategory::Mouse));  // untouched so far
            // A page of 0 would mean Default stays on page 5.
            EXPECT_EQ(w.Page(), c.page == 0 ? 5 : c.page);
            if (c.page == 1) {
                EXPECT_TRUE(w.Working().singleMode);
                // For value 0 the key name is the placeholder; otherwise it is the name the
                // document gives that HWCode.
                EXPECT_EQ(CaptionOf(w, ks::kSingleKeyName), v == 0 ? "-- --" : QString::fromStdWString(KeyNameOfHw(doc, v)));
            }
            w.Click(ks::kOk);
        });
        EXPECT_EQ(Category(key, layer), static_cast<int>(c.stored));
        // The HWCode is compared only when a category was stored; the "no key" case stores NotSet.
        if (c.stored != ActionCategory::NotSet && c.page != 0) {
            EXPECT_EQ(Hw(key, layer), v);
        }
    }
}

// PageOfFactoryValue is checked directly, with no window. A page of 0 means Default does nothing
// for that value.
TEST(KeySettingsDefault, EveryFactoryValueHasItsPage) {
    // The factory tables hold no Sleep, media or 199+ values today; the rule covers them.
    struct Case {
        int hw, page;
    };
    // Values sit on both sides of each boundary. For example, 75, 76 and 77 show that 76 alone
    // goes to page 7, and 107 and 108 mark the step from page 1 to page 4.
    const Case cases[] = {{0, 1},   {1, 1},   {75, 1},  {76, 7},  {77, 1},   {107, 1}, {108, 4}, {125, 4},
                          {126, 5}, {134, 5}, {135, 6}, {156, 6}, {157, 5},  {158, 5}, {173, 5}, {198, 6},
                          {199, 0}, {203, 0}, {204, 1}, {205, 0}};
    for (const Case& c : cases) EXPECT_EQ(qv::keysettings::PageOfFactoryValue(c.hw), c.page) << c.hw;
}

// Clicking the radio already in force flips the mode instead of doing nothing.
TEST_F(KeySettingsTest, TheRadioInForceSwitchesToTheOtherMode) {
    Open(3, NoneFN, [](Window& w) {
        // The flips below assume the window opens in single mode.
        ASSERT_TRUE(w.Working().singleMode);
        w.Click(ks::kSingleRadio);
        EXPECT_FALSE(w.Working().singleMode);
        EXPECT_TRUE(w.IsChecked(ks::kComboRadio));
        EXPECT_TRUE(w.IsChecked(ks::kComboLabel));
        EXPECT_FALSE(w.IsChecked(ks::kSingleLabel));
        w.Click(ks::kSingleRadio);
        EXPECT_TRUE(w.Working().singleMode);
        // The same holds from combo mode: a second click on the combo radio returns to single.
        w.Click(ks::kComboRadio);
        EXPECT_FALSE(w.Working().singleMode);
        w.Click(ks::kComboRadio);
        EXPECT_TRUE(w.Working().singleMode);
        // Key capture and the virtual key input only act in single mode.
        w.Click(ks::kComboRadio);
        // In combo mode a click on key capture leaves it unticked.
        w.Click(ks::kCaptureKey);
        EXPECT_FALSE(w.IsChecked(ks::kCaptureKey));
    });
}

// Edits go into all three working libraries, but OK on the macro tab writes back only the macro
// library.
TEST_F(KeySettingsTest, OnlyTheLibraryOfThePageShowingIsWrittenBack) {
    doc.MacroLibrary.SizeOfView = 9;
    Open(3, NoneFN, [](Window& w) {
        // kAppendRow as the row makes SetNameOrAppend add a new entry.
        w.Working().comboList.SetNameOrAppend(kAppendRow, L"new combo");
        w.Working().macroList.SetNameOrAppend(kAppendRow, L"new macro");
        w.Working().emuList.SetNameOrAppend(kAppendRow, L"new emulation");
        // kFirstTab + 1 is the macro page, page 2 in the first test.
        w.Click(ks::kFirstTab + 1);
        w.Click(ks::kOk);
    });
    EXPECT_EQ(doc.MacroLibrary.Names(), std::vector<std::wstring>{L"new macro"});
    EXPECT_EQ(doc.ComboLibrary.ItemCount(), 0);
    EXPECT_EQ(doc.EmulationLibrary.ItemCount(), 0);
    // The new macro has no content, so the slot is stored as NotSet.
    EXPECT_EQ(Category(3, NoneFN), static_cast<int>(ActionCategory::NotSet));  // the macro is empty
}

// Model 1 offers both the bluetooth and the light icons, model 2 only the bluetooth ones, and
// model 3 neither.
TEST_F(KeySettingsTest, TheFunctionPageOffersEachModelItsIcons) {
    struct Case {
        int model;
        bool bluetooth, light;
    };
    for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.model);
        // The model is set before each Open.
        doc.DeviceModel = c.model;
        Open(3, NoneFN, [&](Window& w) {
            w.Click(ks::kFirstTab + 5);
            // ItemById returns null for an icon that is not offered.
            EXPECT_EQ(w.ItemById(601) != nullptr, c.bluetooth);
            EXPECT_EQ(w.ItemById(607) != nullptr, c.bluetooth);  // game mode
            EXPECT_EQ(w.ItemById(621) != nullptr, c.light);
            EXPECT_EQ(w.ItemById(632) != nullptr, c.light);
            EXPECT_NE(w.ItemById(605), nullptr);  // offered everywhere
            EXPECT_NE(w.ItemById(651), nullptr);
        });
    }
}

TEST_F(KeySettingsTest, TipsOnTheMediaFunctionAndPowerPagesOnly) {
    // English is set so the tips match the expected text.
    doc.Language = qv::Language::English;
    Open(3, NoneFN, [](Window& w) {
        // Hit-tests the centre of the item's rect, for example left 10 and right 30 give x 20,
        // then returns the tip that is active.
        auto hover = [&](int id) {
            const auto* item = w.ItemById(id);
            w.HitTest(QPoint((item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2));
            return w.ActiveTip();
        };
        struct Case {
            int tab, item;
            const char* tip;
        };
        // The mouse page's item 506 has an empty tip, while the media, function and power items
        // each show one.
        const Case cases[] = {{3, 418, "Calculator"}, {4, 506, ""}, {5, 617, "Right FN key,Key's 3 level must be set to RFN"},
                              {6, 701, "WakeUp"}};
        for (const Case& c : cases) {
            // The tab is clicked first so that its page's items are the ones hit.
            w.Click(ks::kFirstTab + c.tab);
            EXPECT_EQ(hover(c.item), QString::fromUtf8(c.tip)) << c.item;
        }
    });
}

TEST_F(KeySettingsTest, KeyCaptureTakesKeysUntilTheNextClickAndNeverOutlivesTheWindow) {
    SetSlot(7, NoneFN, ActionCategory::NotSet, 0);
    Open(7, NoneFN, [&](Window& w) {
        // While capture runs, the hook is installed, the button is ticked and the stop caption
        // replaces the start caption.
        w.Click(ks::kCaptureKey);
        EXPECT_TRUE(hook.installed);
        EXPECT_TRUE(w.IsChecked(ks::kCaptureKey));
        EXPECT_FALSE(w.ItemById(ks::kCaptureCaption)->visible);
        EXPECT_TRUE(w.ItemById(ks::kCaptureStopCaption)->visible);
        // After B, B again with the flag set, and A twice, the key held is A's; the repeated A
        // changes nothing.
        PostKey(w, 'B');
        PostKey(w, 'B', true);
        PostKey(w, 'A');
        PostKey(w, 'A');  // repeat
        EXPECT_EQ(w.Working().singleKey, kKeyA);
        // No message appears, since every key pressed so far has an HWCode.
        EXPECT_TRUE(platform.messages.empty());
        // The keypad Enter has its own code.
        PostKey(w, 13, false, true);
        EXPECT_EQ(w.Working().singleKey, 269);
        EXPECT_EQ(CaptionOf(w, ks::kSingleKeyName), "(Enter)");
        // A tab click stops the capture and does nothing else.
        w.Click(ks::kFirstTab + 3);
        EXPECT_FALSE(hook.installed);
        EXPECT_EQ(w.Page(), 1);
        EXPECT_FALSE(w.IsChecked(ks::kCaptureKey));
        EXPECT_TRUE(w.ItemById(ks::kCaptureCaption)->visible);
        // Started again and ended by OK, which stores the key.
        w.Click(ks::kCaptureKey);
        PostKey(w, 'A');
        // OK also ends capture and stores the captured A.
        w.Click(ks::kOk);
        EXPECT_FALSE(hook.installed);
    });
    EXPECT_EQ(Category(7, NoneFN), static_cast<int>(ActionCategory::Single));
    EXPECT_EQ(Hw(7, NoneFN), kHwA);
    // Escape, or the keyboard unplugged (the main window rejects every dialog), releases it.
    Open(7, NoneFN, [&](Window& w) {
        w.Click(ks::kCaptureKey);
        EXPECT_TRUE(hook.installed);
        // A reject, as on Escape or when the main window closes every dialog, removes the hook.
        w.reject();
        EXPECT_FALSE(hook.installed);
    });
}

// A key with no HWCode raises one message built from the key's values, and nothing is stored.
TEST_F(KeySettingsTest, AKeyWithoutAKeyboardNumberIsReported) {
    Open(7, NoneFN, [&](Window& w) {
        w.Click(ks::kCaptureKey);
        PostKey(w, 0xFF);  // no HWCode: its code does not come back
        ASSERT_EQ(platform.messages.size(), 1u);
        const int c = w.Working().singleKey;
        // The c field is the singleKey the window holds after the key.
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("a=255, b=0, c=%1").arg(c));
        w.Click(ks::kOk);
    });
    // With no HWCode taken, OK stores NotSet.
    EXPECT_EQ(Category(7, NoneFN), static_cast<int>(ActionCategory::NotSet));
}

TEST_F(KeySettingsTest, TheVirtualKeyInputChoosesTheSingleKey) {
    SetSlot(7, NoneFN, ActionCategory::Single, kHwA);
    // -2 can only remain if the script never ran.
    int pickedWhenOpened = -2;
    virtualScript = [&](qv::MoraDialogVirtual& vk) {
        // On opening, PickedKey holds the slot's current HWCode, kHwA here.
        pickedWhenOpened = doc.PickedKey;
        EXPECT_EQ(vk.Mode(), qv::MoraDialogVirtual::kSingleKey);
        vk.ClickKey(60);  // B
        vk.Click(qv::layout::vk_ids::kOk);
        return vk.result();
    };
    Open(7, NoneFN, [&](Window& w) {
        w.Click(ks::kVirtualSingle);
        w.Click(ks::kOk);
    });
    EXPECT_EQ(pickedWhenOpened, kHwA);
    // The key picked in the virtual dialog, 60, is stored by OK.
    EXPECT_EQ(Hw(7, NoneFN), 60);
    // Cancelled: the key stays.
    virtualScript = [](qv::MoraDialogVirtual& vk) {
        // Key 61 is clicked, but Cancel discards it, so 60 remains.
        vk.ClickKey(61);
        vk.Click(qv::layout::vk_ids::kCancel);
        return vk.result();
    };
    Open(7, NoneFN, [&](Window& w) {
        w.Click(ks::kVirtualSingle);
        w.Click(ks::kOk);
    });
    EXPECT_EQ(Hw(7, NoneFN), 60);
}

TEST_F(KeySettingsTest, AKeyClickInTheMainWindowOpensItForTheLayerShown) {
    // The layer is switched first, so the key click opens the window for RightFN.
    Click(qv::CMoraDlg::kRightFnLayer);
    script = [](Window& w) {
        w.Click(ks::kFirstTab + 3);
        w.Click(408);  // Mute
        w.Click(ks::kOk);
    };
    // kFirstKey + 4 is key 5, the same as Key(5) in the keyboard tests.
    Click(qv::CMoraDlg::kFirstKey + 4);
    EXPECT_EQ(platform.modalWindows.back(), "qv::CMoraDialogKeyMapSettings");
    EXPECT_EQ(Category(5, RightFN), static_cast<int>(ActionCategory::Multimedia));
    // Item 408 is stored with HWCode 112, and the document is marked modified.
    EXPECT_EQ(Hw(5, RightFN), 112);
    EXPECT_EQ(doc.Modified, 1);
}

}  // namespace
}  // namespace qvtest
