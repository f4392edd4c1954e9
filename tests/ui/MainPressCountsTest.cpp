// The press counters from the keyboard picture's right-click menu: the heatmap tints every
// key by its count at either scale and in either language, the CSV export writes what qvctl
// prints, and both offer to read the counters when they were never read.
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

#include "app/main/MainContextMenu.h"
#include "app/main/PressHeatmapWindow.h"
#include "core/model/HeatScale.h"
#include "core/model/PressCounts.h"

#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;
using qv::PressHeatmapWindow;

class MainPressCountsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hwi::VirtualKeyboard::CounterValues counts{};
        for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<std::uint32_t>(i * 3);  // key k: 3(k-1)
        counts[59] = 4000;  // the space bar, key 60, the most pressed
        keyboard->setCounters(counts);
        ASSERT_TRUE(OpenMainWindow());
        ASSERT_TRUE(dir.isValid());
    }
    // Chooses a command from the keyboard picture's right-click menu.
    void Choose(int command) {
        platform.menuAnswers.push_back(command);
        const QPoint at = CentreOf(CMoraDlg::kFirstKey + 9);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    // Runs the heatmap's check when the heatmap opens; other windows (the progress) run.
    void OnHeatmap(std::function<void(PressHeatmapWindow&)> check) {
        platform.modalHandler = [check](QDialog* dialog) {
            if (auto* heatmap = qobject_cast<PressHeatmapWindow*>(dialog)) {
                check(*heatmap);
                return int(QDialog::Accepted);
            }
            return dialog->exec();
        };
    }
    int HeatmapsShown() const {
        return static_cast<int>(std::count(platform.modalWindows.begin(), platform.modalWindows.end(),
                                           QStringLiteral("qv::PressHeatmapWindow")));
    }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(MainPressCountsTest, NeverReadCountersAreOfferedToBeReadFirst) {
    for (int command : {qv::kMenuPressHeatmap, qv::kMenuExportPressCounts}) {
        platform.messages.clear();
        Choose(command);  // declined
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].buttons, qv::MessageButtons::YesNo);
        EXPECT_TRUE(platform.messages[0].text.contains("尚未读取敲击次数")) << platform.messages[0].text.toStdString();
        EXPECT_FALSE(PressCountsRead(doc));
        EXPECT_EQ(HeatmapsShown(), 0);
        EXPECT_TRUE(platform.fileKinds.empty());
    }
    EXPECT_TRUE(platform.modalWindows.empty());

    OnHeatmap([](PressHeatmapWindow&) {});
    platform.messageAnswers.push_back(qv::MessageResult::Yes);
    Choose(qv::kMenuPressHeatmap);
    EXPECT_EQ(platform.modalWindows, (std::vector<QString>{"qv::CMoraDialogProgress", "qv::PressHeatmapWindow"}));
    EXPECT_EQ(doc.PressCounts[60], 4000);
    EXPECT_EQ(doc.MostPressedKey, 60);

    // Once read, no more questions.
    platform.messages.clear();
    Choose(qv::kMenuPressHeatmap);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(HeatmapsShown(), 2);
}

TEST_F(MainPressCountsTest, HeatmapTintsEveryKeyByItsCountAtEitherScaleAndLanguage) {
    Click(CMoraDlg::kReadCounters);
    const auto colourOf = [](std::uint32_t count) {
        const HeatColour c = HeatColourAt(HeatPosition(count, 4000));
        return QColor(c.red, c.green, c.blue);
    };
    struct Case {
        float scale;
        bool english;
        QString close;
        QString tip;  // of key 31
    };
    const std::vector<Case> cases{
        {1.0f, false, "关闭", "A：敲击 90 次"},
        {2.0f, true, "Close", "A: 90 presses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        if (c.english != (doc.Language == qv::Language::English)) Click(CMoraDlg::kLanguage);
        doc.UiScale = c.scale;
        bool checked = false;
        OnHeatmap([&](PressHeatmapWindow& heatmap) {
            checked = true;
            const QImage picture = heatmap.grab().toImage();
            EXPECT_EQ(picture.width(), static_cast<int>(std::lround(heatmap.width() * heatmap.devicePixelRatioF())));
            for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
                const QRect rect = heatmap.KeyRect(key);
                ASSERT_FALSE(rect.isEmpty()) << key;
                EXPECT_EQ(heatmap.KeyAt(rect.center()), key);
                // Inside the keycap's edge, clear of its legend and count.
                const QPoint sample(rect.left() + static_cast<int>(6 * c.scale), rect.center().y());
                EXPECT_EQ(picture.pixelColor(sample), colourOf(PressCountOf(doc, key))) << "key " << key;
            }
            EXPECT_EQ(heatmap.KeyAt(QPoint(1, 1)), 0);
            // Hovering over key 31 tells its exact count.
            const QPoint onA = heatmap.KeyRect(31).center();
            QHelpEvent hover(QEvent::ToolTip, onA, heatmap.mapToGlobal(onA));
            QApplication::sendEvent(&heatmap, &hover);
            EXPECT_EQ(QToolTip::text(), c.tip);
            auto* close = heatmap.findChild<QPushButton*>("closeButton");
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->text(), c.close);
            EXPECT_TRUE(heatmap.rect().contains(close->geometry()));
            // The extremes of the scale are on the keys: key 1 (0 presses) and the space bar.
            EXPECT_EQ(picture.pixelColor(heatmap.KeyRect(1).left() + static_cast<int>(6 * c.scale), heatmap.KeyRect(1).center().y()),
                      QColor(0x44, 0x01, 0x54));
            EXPECT_EQ(picture.pixelColor(heatmap.KeyRect(60).center()), QColor(0xFD, 0xE7, 0x25));
        });
        Choose(qv::kMenuPressHeatmap);
        EXPECT_TRUE(checked);
    }
    // The window follows the scale: twice the scale, twice the size.
    QSize sizes[2];
    for (int i = 0; i < 2; ++i) {
        doc.UiScale = static_cast<float>(i + 1);
        sizes[i] = PressHeatmapWindow(doc).size();
    }
    EXPECT_EQ(sizes[1], sizes[0] * 2);
}

TEST_F(MainPressCountsTest, CsvExportWritesTheCountsWholeOrTellsWhyNot) {
    Click(CMoraDlg::kReadCounters);
    Click(CMoraDlg::kLanguage);  // English
    platform.messages.clear();

    platform.fileAnswers.push_back(Path("counts.csv"));
    Choose(qv::kMenuExportPressCounts);
    EXPECT_EQ(platform.fileKinds, std::vector<qv::FileKind>{qv::FileKind::PressCounts});
    EXPECT_TRUE(platform.messages.empty());
    QFile written(Path("counts.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_EQ(content.toStdString(), PressCountsCsv(doc));
    EXPECT_TRUE(content.startsWith("key,name,count\n1,ESC,0\n")) << content.left(40).toStdString();
    EXPECT_TRUE(content.contains("\n60,SPACEBAR,4000\n")) << content.toStdString();
    written.close();

    // Cancelled: nothing written, nothing said.
    Choose(qv::kMenuExportPressCounts);
    EXPECT_TRUE(platform.messages.empty());

    // A folder that does not exist, and a file that is a folder: a warning that says why.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.csv"));
    for (const char* name : {"missing/counts.csv", "taken.csv"}) {
        platform.messages.clear();
        platform.fileAnswers.push_back(Path(name));
        Choose(qv::kMenuExportPressCounts);
        ASSERT_EQ(platform.messages.size(), 1u) << name;
        EXPECT_EQ(platform.messages[0].icon, qv::MessageIcon::Warning);
        EXPECT_TRUE(platform.messages[0].text.startsWith("The press counts could not be saved.\n\n" + Path(name) + ": "))
            << platform.messages[0].text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("missing/counts.csv")));
}

}  // namespace
}  // namespace qvtest
