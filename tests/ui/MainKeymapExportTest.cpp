// "Export keymap…" from the keyboard picture's right-click menu: the save dialog of its own
// kind, the format by the extension, the profile's name on the sheet, and a warning that says
// why when nothing could be written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/main/MainContextMenu.h"

#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

class MainKeymapExportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
        ASSERT_TRUE(dir.isValid());
    }
    void Choose(int command) {
        platform.menuAnswers.push_back(command);
        const QPoint at = CentreOf(CMoraDlg::kFirstKey + 20);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    std::string PdfText(const char* name) const {
        const std::string command = "pdftotext -enc UTF-8 '" + Path(name).toStdString() + "' '" +
                                    Path("text.txt").toStdString() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        QFile text(Path("text.txt"));
        return text.open(QIODevice::ReadOnly) ? text.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir;
};

TEST_F(MainKeymapExportTest, WritesTheChosenFormatWithTheProfilesNameOrSaysWhyNot) {
    SetSlot(21, LeftFN, ActionCategory::Combo, 0, {L"LCTRL", L"V"});
    Click(CMoraDlg::kLanguage);  // English
    platform.fileAnswers.push_back(Path("mine.pro"));
    Click(CMoraDlg::kSaveProfile);
    platform.fileKinds.clear();

    platform.fileAnswers.push_back(Path("sheet.pdf"));
    Choose(qv::kMenuExportKeymap);
    EXPECT_EQ(platform.fileKinds, std::vector<qv::FileKind>{qv::FileKind::Keymap});
    EXPECT_TRUE(platform.messages.empty());
    const std::string text = PdfText("sheet.pdf");
    for (const char* expected : {"NoneFN", "LeftFN", "RightFN", "mine.pro", "LCTRL + V"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // The extension chooses the format; the sheet speaks the window's language.
    Click(CMoraDlg::kLanguage);  // Chinese
    platform.fileAnswers.push_back(Path("sheet.PNG"));
    Choose(qv::kMenuExportKeymap);
    const QImage image(Path("sheet.PNG"));
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.height() % 3, 0);
    EXPECT_GT(image.width(), image.height() / 3);  // landscape pages

    // Cancelled: nothing written, nothing said.
    Choose(qv::kMenuExportKeymap);
    EXPECT_TRUE(platform.messages.empty());

    // An unknown extension and a missing folder: a warning that says why, and no file.
    for (const char* name : {"sheet.txt", "missing/sheet.pdf"}) {
        platform.messages.clear();
        platform.fileAnswers.push_back(Path(name));
        Choose(qv::kMenuExportKeymap);
        ASSERT_EQ(platform.messages.size(), 1u) << name;
        EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
        EXPECT_TRUE(platform.messages[0].text.startsWith(QString::fromUtf8("键位表无法导出。\n\n")))
            << platform.messages[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(Path(name)));
    }
}

}  // namespace
}  // namespace qvtest
