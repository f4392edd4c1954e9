// The main window: Fn layers, language, the info text, key state and bars, and the commands
// that do not talk to the keyboard.
#include <QPainter>
#include <QPlainTextEdit>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/layout/Layouts.h"
#include "app/main/HelpFile.h"
#include "app/main/InfoText.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
    }
    // Returns the checked flag of the window item with that id; the id must name an existing item,
    // since the pointer is used without a check.
    bool Checked(int id) { return window->ItemById(id)->checked; }
    // Key numbers are 1-based, so key 31 is item kFirstKey + 30; the hit test marks that key as
    // hovered and the info text is then rebuilt from it.
    void Hover(int key) {
        window->HitTest(CentreOf(CMoraDlg::kFirstKey + key - 1));
        window->UpdateInfoText();
    }
};

TEST_F(MainWindowTest, StartsOnTheNoFnLayerWithDefaultsAndNothingModified) {
    EXPECT_EQ(doc.CurrentLayer, NoneFN);
    EXPECT_TRUE(Checked(CMoraDlg::kNoFnLayer));
    EXPECT_TRUE(Checked(CMoraDlg::kNoFnLabel));
    EXPECT_FALSE(Checked(CMoraDlg::kLanguage));
    // Key 1 on the right Fn layer holds 150 only when the default key map was loaded at start-up.
    EXPECT_EQ(doc.AssignedHw[SlotOf(1, RightFN)], 150);  // the default key map is in place
    EXPECT_EQ(doc.Modified, 0);
    EXPECT_EQ(doc.LoadGuard, 0);
}

TEST_F(MainWindowTest, FnButtonsMoveTheLayerTheButtonAndTheGreenLabelTogether) {
    struct Case {
        int button, label, layer;
    };
    // Left and right come first and the no-Fn layer last, so the loop ends back on the start
    // layer; each click must leave exactly one button and one label checked.
    for (const Case& c : {Case{CMoraDlg::kLeftFnLayer, CMoraDlg::kLeftFnLabel, LeftFN},
                          Case{CMoraDlg::kRightFnLayer, CMoraDlg::kRightFnLabel, RightFN},
                          Case{CMoraDlg::kNoFnLayer, CMoraDlg::kNoFnLabel, NoneFN}}) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(doc.CurrentLayer, c.layer);
        for (int other : {CMoraDlg::kLeftFnLayer, CMoraDlg::kRightFnLayer, CMoraDlg::kNoFnLayer})
            EXPECT_EQ(Checked(other), other == c.button);
        for (int other : {CMoraDlg::kLeftFnLabel, CMoraDlg::kRightFnLabel, CMoraDlg::kNoFnLabel})
            EXPECT_EQ(Checked(other), other == c.label);
    }
    // The active layer's button changes nothing, even when the layer was changed elsewhere.
    doc.CurrentLayer = RightFN;
    // The no-Fn button is still checked from the last case, so this click counts as the active
    // button's and is ignored, although the document is on the right layer.
    Click(CMoraDlg::kNoFnLayer);
    EXPECT_EQ(doc.CurrentLayer, RightFN);
}

TEST_F(MainWindowTest, LanguageToggleSwitchesTextsAndBack) {
    Click(CMoraDlg::kLanguage);
    EXPECT_EQ(doc.Language, qv::Language::English);
    EXPECT_TRUE(Checked(CMoraDlg::kLanguage));
    // In English the language label names the other language, Chinese.
    EXPECT_EQ(window->ItemById(CMoraDlg::kLanguageLabel)->caption(doc.Language), QString("简体中文"));
    window->UpdateInfoText();
    // An rfind from position 0 equal to 0 means the text starts with the English title.
    EXPECT_EQ(window->InfoText().rfind(L"39QV(XRGB)Ble Programming Software", 0), 0u);
    EXPECT_EQ(window->InfoBox()->toPlainText().split('\n').first(),
              "39QV(XRGB)Ble Programming Software [Ver 1.1.3]");
    Click(CMoraDlg::kLanguage);
    EXPECT_EQ(doc.Language, qv::Language::Chinese);
    EXPECT_FALSE(Checked(CMoraDlg::kLanguage));
}

TEST_F(MainWindowTest, InfoTextForAHoveredKeyShowsCountAndEveryLayer) {
    SetSlot(31, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
    SetSlot(31, LeftFN, ActionCategory::Macro, 0, {L"F1 Down", L"<100 ms>", L"F1 UP"});
    SetSlot(31, RightFN, ActionCategory::NotSet, 0);
    doc.PressCounts[31] = 12;
    doc.MostPressedKey = 1;
    doc.LeastPressedKey = 42;
    Hover(31);
    // MostPressedKey 1 and LeastPressedKey 42 are shown by name, ESC and Enter; the combo's items
    // are joined with " | ", and the macro's steps are shortened to F1, 100 and F1 and joined with
    // commas.
    EXPECT_EQ(window->InfoText(), std::wstring(L"39QV(XRGB)Ble 编程软件 [版本 1.1.3]\r\n\r\n高频键：ESC  低频键：Enter \r\n"
                                               L"敲击次数：12\r\n\r\n无FN键：组合键 LCTRL | C\r\n左FN键：宏键 F1,100,F1"
                                               L"\r\n右FN键：未设置 "));

    // Away from the keys the text ends with the counter caption; unread counters show nothing.
    window->HitTest(QPoint(5, 5));
    window->UpdateInfoText();
    // The last five wide characters are the counter caption, with no count after it.
    EXPECT_EQ(window->InfoText().substr(window->InfoText().size() - 5), L"敲击次数：");
    // A count of -1 means the counters were never read: the highest and lowest keys show five
    // spaces each, and the counter shows nothing.
    doc.PressCounts[31] = -1;
    doc.MostPressedKey = doc.LeastPressedKey = -1;
    Click(CMoraDlg::kLanguage);
    Hover(31);
    const std::wstring unread = std::wstring(L"Highest: ") + L"     " + L" Lowest: " + L"     " +
                                L"\r\nCounter: \r\n\r\nNoneFN Key：Combo LCTRL | C";
    EXPECT_NE(window->InfoText().find(unread), std::wstring::npos);
}

TEST_F(MainWindowTest, LongMacroSummaryIsCut) {
    // Sixty steps are enough to need cutting; the summary must end in " ... ..." and stay within
    // 138 characters (120 + 10 + 8).
    std::vector<std::wstring> steps(60, L"BACKSPACE Down");
    SetSlot(2, NoneFN, ActionCategory::Macro, 0, steps);
    const std::wstring summary = qv::mainwin::AssignmentSummary(doc, 2, NoneFN);
    EXPECT_EQ(summary.substr(summary.size() - 8), L" ... ...");
    EXPECT_LE(summary.size(), 120u + 10u + 8u);
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"<50 ms>"), L"50");
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"<>| Down"), L"<>|");
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"<>| UP"), L"<>|");
    // A delay whose value is not a number is left as it is.
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"<x ms>"), L"<x ms>");
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"A UP"), L"A");
    EXPECT_EQ(qv::mainwin::ShortenMacroStep(L"Mouse Key Left"), L"Mouse Key Left");
}

TEST_F(MainWindowTest, AssignedKeysAreCheckedAndKindsAboveSingleGetTheirBar) {
    SetSlot(31, NoneFN, ActionCategory::Macro, 0, {L"A Down"});
    SetSlot(32, NoneFN, ActionCategory::Single, 4);
    SetSlot(33, NoneFN, ActionCategory::NotSet, 0);
    // At scale 1 the items' rectangles are canvas pixels, so the bar can be sampled straight from
    // their coordinates.
    ASSERT_EQ(window->Scale(), 1.0f);
    const QImage canvas = window->ComposeCanvas();
    auto barPixel = [&](int key) {
        const auto* item = window->ItemById(CMoraDlg::kFirstKey + key - 1);
        // The sample is taken in the middle of the key, 2 pixels above its bottom edge; the mask
        // drops the alpha byte.
        return canvas.pixel((item->rect.left + item->rect.right) / 2, item->rect.bottom - 2) & 0xFFFFFF;
    };
    EXPECT_TRUE(window->ItemById(CMoraDlg::kFirstKey + 30)->checked);
    EXPECT_TRUE(window->ItemById(CMoraDlg::kFirstKey + 31)->checked);
    EXPECT_FALSE(window->ItemById(CMoraDlg::kFirstKey + 32)->checked);
    EXPECT_EQ(barPixel(31), qv::layout::KindColour(3));
    // A Single key is checked but has no macro bar and no kind-1 bar.
    EXPECT_NE(barPixel(32), qv::layout::KindColour(3));
    EXPECT_NE(barPixel(32), qv::layout::KindColour(1));
}

TEST_F(MainWindowTest, DefaultsButtonRestoresTheKeyMap) {
    SetSlot(1, NoneFN, ActionCategory::Combo, 0, {L"A"});
    Click(CMoraDlg::kDefaults);
    EXPECT_EQ(doc.Categories[SlotOf(1, NoneFN)], static_cast<int>(ActionCategory::Single));
    EXPECT_EQ(doc.AssignedHw[SlotOf(1, NoneFN)], 1);
}

TEST_F(MainWindowTest, KeyClickOpensKeySettingsAndOkMarksModified) {
    // Cancelling still makes the clicked key current but leaves Modified at 0; exactly one key
    // settings window must have opened.
    platform.modalHandler = [](QDialog*) { return int(QDialog::Rejected); };
    ClickKey(20);
    EXPECT_EQ(doc.CurrentKey, 20);
    EXPECT_EQ(doc.Modified, 0);
    ASSERT_EQ(platform.modalWindows, (std::vector<QString>{"qv::CMoraDialogKeyMapSettings"}));

    platform.modalHandler = [](QDialog*) { return int(QDialog::Accepted); };
    ClickKey(21);
    EXPECT_EQ(doc.CurrentKey, 21);
    EXPECT_EQ(doc.Modified, 1);
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileElseTheManualInTheCurrentLanguage) {
    // Whatever path is chosen, one open request reaches the platform.
    Click(CMoraDlg::kHelp);
    EXPECT_EQ(platform.openedDocuments.size(), 1u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto touch = [&](const QString& name) {
        // The manual folder has to exist before the file in it can be created.
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
        QFile file(dir.filePath(name));
        // Opening for writing creates an empty file, which is enough for the path to be found; it
        // closes when the QFile goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // Nothing there: the help file's path (opening it fails quietly, as before).
    EXPECT_EQ(qv::HelpDocumentPathFrom(dir.path(), qv::Language::Chinese), dir.filePath("39QV(XRGB)Ble.chm"));
    touch("manual/zh-CN.html");
    touch("manual/en-US.html");
    EXPECT_EQ(qv::HelpDocumentPathFrom(dir.path(), qv::Language::Chinese), dir.filePath("manual/zh-CN.html"));
    EXPECT_EQ(qv::HelpDocumentPathFrom(dir.path(), qv::Language::English), dir.filePath("manual/en-US.html"));
    // Once the help file exists it wins over the manual, in either language.
    touch("39QV(XRGB)Ble.chm");
    EXPECT_EQ(qv::HelpDocumentPathFrom(dir.path(), qv::Language::English), dir.filePath("39QV(XRGB)Ble.chm"));
}

}  // namespace
}  // namespace qvtest
