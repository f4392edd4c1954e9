// The backlight settings and multi-key windows on the virtual keyboard, with the colour
// chooser scripted: what reaches the document and the keyboard, and how the keys are drawn.
#include <QColor>
#include <QImage>

#include "app/backlight/BacklightSettingsWindow.h"
#include "app/backlight/MultiSelectWindow.h"
#include "core/layout/ItemIds.h"
#include "tests/ui/ProgramFixture.h"

namespace {

namespace ids = qv::layout::backlight_ids;
namespace multi_ids = qv::layout::multikey_ids;
using qv::CMoraDialogBkLightMultiSelect;
using qv::CMoraDialogBkLightSettings;
using Colours = qv::backlight::KeyColours;

// Colours are three channels in red, green, blue order, as Q() below reads them.
constexpr RgbColour kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class BacklightWindows : public qvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
        // Gives every key its own colour, key k getting {k, 2k, 3}; key 5, for example, is {5, 10,
        // 3}. A key that picks up another key's colour therefore shows up as a difference.
        for (int key = 0; key < kKeyIndexCount; ++key) doc.LightColours[static_cast<std::size_t>(key)] = {key, 2 * key, 3};
        // The snapshot that each test compares the document and the working colours against.
        before = doc.LightColours;
    }

    std::unique_ptr<CMoraDialogBkLightSettings> OpenSettings() {
        qv::skin::SkinImages images;
        QString error;
        // Uses EXPECT rather than ASSERT because this helper returns a value; the window is built
        // even if the images fail to load.
        EXPECT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Backlight, doc.DeviceModel, &images,
                                                            &error));
        return std::make_unique<CMoraDialogBkLightSettings>(doc, std::move(images));
    }
    std::unique_ptr<CMoraDialogBkLightMultiSelect> OpenMultiKey() {
        qv::skin::SkinImages images;
        QString error;
        EXPECT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::MultiKey, doc.DeviceModel, &images,
                                                            &error));
        return std::make_unique<CMoraDialogBkLightMultiSelect>(doc, std::move(images));
    }

    // The multi-key window, when the settings window opens it, runs this script instead of
    // waiting for a person; other windows (the progress window) run for real.
    void ScriptMultiKey(std::function<void(CMoraDialogBkLightMultiSelect&)> script) {
        // Intercepts modal dialogs. The multi-key window runs the script and hands back its result
        // without entering a modal loop, while any other dialog is executed normally.
        platform.modalHandler = [script](QDialog* dialog) {
            if (auto* multi = qobject_cast<CMoraDialogBkLightMultiSelect*>(dialog)) {
                script(*multi);
                return multi->result();
            }
            return dialog->exec();
        };
    }

    std::vector<RgbColour> LightOnKeyboard() const {
        const auto bytes = keyboard->lightArea();
        std::vector<RgbColour> keys;
        // The light area holds three bytes per key, so key k occupies bytes 3k to 3k+2. Only the
        // first 66 keys are read.
        for (std::size_t k = 0; k < 66; ++k) keys.push_back({bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]});
        return keys;
    }

    Colours before{};
};

QColor Q(const RgbColour& c) { return QColor(c[0], c[1], c[2]); }

TEST_F(BacklightWindows, DefaultThenOkStoresBlackEverywhere) {
    auto w = OpenSettings();
    // Default changes only the window's working colours. The next line checks that the document is
    // untouched until OK.
    w->ClickItem(ids::kDefault);
    EXPECT_EQ(doc.LightColours, before) << "nothing reaches the document before OK";
    w->ClickItem(ids::kOk);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    Colours black;
    black.fill(kBlack);
    EXPECT_EQ(doc.LightColours, black);
}

TEST_F(BacklightWindows, SetAllThenWriteSendsTheColourForEveryKey) {
    // colourAnswers queues the chooser's replies in order, and colourRequests records the colour
    // the chooser was opened with.
    platform.colourAnswers = {Q(kRed)};
    auto w = OpenSettings();
    w->ClickItem(ids::kSetAll);
    ASSERT_EQ(platform.colourRequests.size(), 1u);
    EXPECT_EQ(platform.colourRequests[0], QColor(0, 0, 0)) << "Set All starts at black";
    w->ClickItem(ids::kWrite);
    EXPECT_EQ(LightOnKeyboard(), std::vector<RgbColour>(66, kRed));
    // Both index 0 and index 66 turn red in the document, so Set All covers every entry there and
    // not only the 66 read back from the keyboard.
    EXPECT_EQ(doc.LightColours[0], kRed);
    EXPECT_EQ(doc.LightColours[66], kRed);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"OK!"});
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(BacklightWindows, KeyColourChoice) {
    const struct {
        const char* why;
        std::optional<QColor> answer;
        RgbColour expected;
    } cases[] = {
        {"chooser cancelled", std::nullopt, before[5]},
        {"the same colour again", Q(before[5]), before[5]},
        {"a new colour", Q(kBlue), kBlue},
    };
    for (const auto& c : cases) {
        // One answer per case, where nullopt stands for the chooser being cancelled.
        platform.colourAnswers = {c.answer};
        platform.colourRequests.clear();
        auto w = OpenSettings();
        w->ClickKey(5);
        ASSERT_EQ(platform.colourRequests.size(), 1u) << c.why;
        // The chooser must open at key 5's current colour, {5, 10, 3}.
        EXPECT_EQ(platform.colourRequests[0], Q(before[5])) << "starts at the key's colour: " << c.why;
        Colours expected = before;
        expected[5] = c.expected;
        // The edit shows at once in the working colours, even though the document stays unchanged.
        EXPECT_EQ(w->WorkingColours(), expected) << c.why;
        w->ClickItem(ids::kCancel);
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(doc.LightColours, before) << "cancel drops the edits: " << c.why;
    }
}

TEST_F(BacklightWindows, MultiKeySetsExactlyTheChosenKeys) {
    ScriptMultiKey([this](CMoraDialogBkLightMultiSelect& multi) {
        // The multi-key window receives the settings window's working colours through
        // LightPreview.
        EXPECT_EQ(doc.LightPreview, before);
        multi.ClickKey(1);
        multi.ClickKey(60);
        multi.ClickKey(7);
        // A second click on the same key toggles it off again, which clears its LightSelection
        // entry back to 0.
        multi.ClickKey(7);  // chosen and let go again
        EXPECT_EQ(doc.LightSelection[7], 0);
        EXPECT_TRUE(multi.IsChosen(60));
        EXPECT_FALSE(multi.IsChosen(7));
        // The first answer cancels the chooser, after which result() is still 0 and the window
        // stays open. The second answer picks green.
        platform.colourAnswers = {std::nullopt, Q(kGreen)};
        multi.ClickItem(multi_ids::kSetColour);  // cancelled: stays open
        EXPECT_EQ(multi.result(), 0);
        multi.ClickItem(multi_ids::kSetColour);
    });
    // Sets every key as selected beforehand; the window must clear this, or every key would turn
    // green.
    doc.LightSelection.fill(1);  // left over from an earlier run: cleared before the window opens
    auto w = OpenSettings();
    w->ClickItem(ids::kMultiKey);
    Colours expected = before;
    expected[1] = kGreen;
    expected[60] = kGreen;
    // Only keys 1 and 60 turn green; key 7, chosen and then released, keeps its colour.
    EXPECT_EQ(w->WorkingColours(), expected);
    // Multi-key changes only the working colours, and the document is untouched until OK or Write.
    EXPECT_EQ(doc.LightColours, before);
}

TEST_F(BacklightWindows, MultiKeyWithoutAColourChangesNothing) {
    const struct {
        const char* why;
        std::function<void(CMoraDialogBkLightMultiSelect&)> script;
    } cases[] = {
        {"closed by its close box", [](CMoraDialogBkLightMultiSelect& m) {
             m.ClickKey(3);
             m.ClickItem(multi_ids::kClose);
         }},
        {"a colour for no key", [this](CMoraDialogBkLightMultiSelect& m) {
             platform.colourAnswers = {Q(kRed)};
             m.ClickItem(multi_ids::kSetColour);
             // The window accepts even though no key is chosen, and still no colour changes.
             EXPECT_EQ(m.result(), QDialog::Accepted);
         }},
    };
    for (const auto& c : cases) {
        // Installs this case's script, replacing the handler set by the previous case.
        ScriptMultiKey(c.script);
        auto w = OpenSettings();
        w->ClickItem(ids::kMultiKey);
        EXPECT_EQ(w->WorkingColours(), before) << c.why;
    }
}

TEST_F(BacklightWindows, CancelAfterReadKeepsTheColoursRead) {
    hwi::VirtualKeyboard::LightBytes bytes{};
    // Byte i holds 200 - i % 100, which keeps every value between 101 and 200. Document key 1
    // takes bytes 0 to 2, that is 200, 199 and 198.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(200 - i % 100);
    keyboard->setLightArea(bytes);
    platform.colourAnswers = {Q(kRed)};
    auto w = OpenSettings();
    w->ClickItem(ids::kRead);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"OK!"});
    // Read stores straight into the document, so these values are what Cancel must keep.
    const Colours read = doc.LightColours;
    EXPECT_EQ(read[1], (RgbColour{200, 199, 198}));
    EXPECT_EQ(w->WorkingColours(), read);
    // This click changes key 2 to red, since the queued answer is red, but only in the working
    // colours; closing then drops that edit.
    w->ClickKey(2);
    w->ClickItem(ids::kClose);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(doc.LightColours, read);
}

TEST_F(BacklightWindows, FailedTransfersSayFailed) {
    // Read: the request is refused; nothing changes anywhere.
    keyboard->refuseWrite(1);
    auto w = OpenSettings();
    w->ClickItem(ids::kRead);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Failed!"});
    EXPECT_EQ(w->WorkingColours(), before);
    EXPECT_EQ(doc.LightColours, before);

    // Write: the document keeps the colours, the window closes, the user hears of the failure.
    platform.messages.clear();
    // A later write is refused this time, the one the Write button sends.
    keyboard->refuseWrite(2);
    w->ClickItem(ids::kDefault);
    w->ClickItem(ids::kWrite);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Failed!"});
    // The document keeps the black colours from Default even though they never reached the
    // keyboard.
    EXPECT_EQ(doc.LightColours[1], kBlack);
    // The window still closes as Accepted after the failed write.
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(BacklightWindows, KeysFramedInTheirColoursAndChosenKeysLit) {
    doc.LightColours[1] = kRed;
    auto settings = OpenSettings();
    const QImage canvas = settings->ComposeCanvas();
    // Key 1 spans (49, 120)-(96, 169): its frame is the 2 pixels around it.
    for (const QPoint p : {QPoint(47, 140), QPoint(48, 118), QPoint(96, 170), QPoint(70, 169), QPoint(70, 118)})
        EXPECT_EQ(canvas.pixelColor(p), Q(kRed)) << p.x() << "," << p.y();
    // One pixel further out is not red, so the frame around the key is exactly 2 pixels wide.
    EXPECT_NE(canvas.pixelColor(QPoint(46, 140)), Q(kRed));

    // The multi-key window draws from LightPreview, so the document colours are copied into it
    // here.
    doc.LightPreview = doc.LightColours;
    auto multi = OpenMultiKey();
    // Integer division places this point at (123, 156), the centre of key 2 shifted down 12
    // pixels.
    const QPoint centreOf2((100 + 147) / 2, (120 + 169) / 2 + 12);
    // The normal and checked images must differ at this point, or the checks below could not tell
    // chosen from not chosen.
    ASSERT_NE(multi->Images().normal.pixelColor(centreOf2), multi->Images().checked.pixelColor(centreOf2));
    multi->HitTest(centreOf2);  // the mouse over key 2 does not light it
    EXPECT_EQ(multi->ComposeCanvas().pixelColor(centreOf2), multi->Images().normal.pixelColor(centreOf2));
    multi->ClickKey(2);
    const QImage chosen = multi->ComposeCanvas();
    EXPECT_EQ(chosen.pixelColor(centreOf2), multi->Images().checked.pixelColor(centreOf2));
    // Key 1's red frame is still drawn after key 2 is lit.
    EXPECT_EQ(chosen.pixelColor(QPoint(47, 140)), Q(kRed));
}

}  // namespace
