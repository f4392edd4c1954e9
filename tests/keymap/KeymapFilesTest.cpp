// The keymap as files: what a PDF says, what an SVG holds, how large a PNG is, and qvctl
// export with its errors.
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>

#include "app/keymap/KeymapExport.h"
#include "core/profile/Profile.h"
#include "cli/QvctlRunner.h"
#include "keymap/KeymapFixture.h"

namespace qv::keymap::test {
namespace {

using qvctl::test::QvctlTest;
using qvctl::test::ReadWhole;

// The PDF's text as pdftotext reads it, of the whole file or of one area of one page (in
// points); line breaks read as spaces.
std::string PdfText(const std::filesystem::path& pdf, int page = 0, QRectF area = {}) {
    // The text goes to a file next to the PDF, named by adding ".txt", which ReadWhole then loads.
    const std::filesystem::path txt = pdf.string() + ".txt";
    std::string command = "pdftotext -enc UTF-8 ";
    // A page number asks for that one page and a crop box. pdftotext takes the box in pixels at
    // its default 72 dpi, which equals points. So the sheet's key frames can be passed as they are
    // once rounded.
    if (page > 0)
        command += "-f " + std::to_string(page) + " -l " + std::to_string(page) + " -x " +
                   std::to_string(qRound(area.left())) + " -y " + std::to_string(qRound(area.top())) + " -W " +
                   std::to_string(qRound(area.width())) + " -H " + std::to_string(qRound(area.height())) + " ";
    // Both paths are shell-quoted because std::system runs the line through the shell.
    command += qvctl::test::ShellQuote(pdf.string()) + " " + qvctl::test::ShellQuote(txt.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string text = ReadWhole(txt);
    // pdftotext ends lines with \n and pages with \f. Both become spaces, so a search can span
    // them as one run of words.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\f', ' ');
    return text;
}

class KeymapFilesTest : public QvctlTest {
protected:
    void SetUp() override {
        QvctlTest::SetUp();
        App();
    }
    // This gives an output path as a QString for the Qt export call and for QImage.
    QString out(const std::string& name) const { return QString::fromStdString(path(name).string()); }
};

// The whole text is searched for each layer's name and the header lines, in both languages. Then
// each of the first seven keys is cropped on each of the three pages, so a meaning drawn in the
// wrong key fails.
TEST_F(KeymapFilesTest, PdfTextHoldsEveryLayerAndEachKeysMeaningInItsKey) {
    RichDocument rich = MakeRichDocument();
    for (const qv::Language language : {qv::Language::English, qv::Language::Chinese}) {
        // The request covers all three layers, with the profile name and date that the header is
        // expected to show.
        const KeymapRequest request{language, kAllLayers, "rich.pro", "2026-03-14"};
        QString error;
        ASSERT_TRUE(ExportConfiguration(*rich.doc, request, Paper::A4, out("rich.pdf"), &error)) << error.toStdString();
        const std::string text = PdfText(path("rich.pdf"));
        const bool chinese = language == qv::Language::Chinese;
        for (const char* expected : chinese ? std::vector<const char*>{"无FN层", "左FN层", "右FN层", "配置文件"}
                                            : std::vector<const char*>{"NoneFN", "LeftFN", "RightFN", "Profile"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        for (const char* header : {"39QV(XRGB)Ble", "rich.pro", "2026-03-14"})
            EXPECT_NE(text.find(header), std::string::npos) << header;

        // Each meaning is text inside its own key's frame, on every layer's page.
        const KeymapSheet sheet(BuildKeymapContent(*rich.doc, request), Paper::A4);
        // Pages run from 0 to 2 as the sheet counts them. PdfText gets page + 1 because pdftotext
        // counts pages from 1.
        for (int page = 0; page < 3; ++page)
            for (int key = 1; key <= 7; ++key) {
                std::string meaning = rich.meanings[static_cast<std::size_t>(key - 1)];
                // On the Chinese sheet the macro's meaning is written in Chinese.
                if (chinese && meaning == "Macro (4 steps)") meaning = "宏（4 步）";
                // pdftotext guesses spaces from the gaps between letters: compare without them.
                std::string inKey = PdfText(path("rich.pdf"), page + 1, sheet.keyFrame(page, key));
                std::erase(inKey, ' ');
                std::erase(meaning, ' ');
                EXPECT_NE(inKey.find(meaning), std::string::npos) << qv::CodeOf(language) << " key " << key << ": " << inKey;
            }
    }
}

// The SVG's texts with where they sit: QSvgGenerator puts each in a group whose transform
// holds the painter's, the page's offset included.
std::vector<std::pair<QPointF, QString>> SvgTexts(const QString& file, QRectF* viewBox) {
    // The SVG is read as a stream, with a stack of transforms so that each text's x and y map to
    // sheet coordinates. The viewBox is returned through the pointer.
    QFile svg(file);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    // The identity at the bottom of the stack covers texts outside any group.
    std::vector<QTransform> groups{QTransform()};
    std::vector<std::pair<QPointF, QString>> texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
            const QStringList box = xml.attributes().value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            if (box.size() == 4) *viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            // A group without its own matrix inherits the enclosing one. A group with a matrix
            // replaces it, since that matrix already holds the painter's whole transform.
            QTransform transform = groups.back();
            QString matrix = xml.attributes().value(QLatin1String("transform")).toString();
            if (matrix.startsWith(QLatin1String("matrix("))) {
                // mid(7, size - 8) cuts off the 7 characters of "matrix(" and the closing ")". So
                // "matrix(1,0,0,1,0,612)" gives "1,0,0,1,0,612".
                const QStringList m = matrix.mid(7, matrix.size() - 8).split(QLatin1Char(','));
                // SVG's a, b, c, d, e, f map in that order to QTransform's m11, m12, m21, m22, dx,
                // dy.
                if (m.size() == 6)
                    transform = QTransform(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble(),
                                           m[4].toDouble(), m[5].toDouble());
            }
            groups.push_back(transform);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            // Each group end pops what its start pushed, so the stack follows the nesting.
            groups.pop_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            const QPointF at(xml.attributes().value(QLatin1String("x")).toDouble(),
                             xml.attributes().value(QLatin1String("y")).toDouble());
            const QPointF mapped = groups.back().map(at);
            // readElementText reads up to the end of the text element, so any children are taken
            // as one string.
            texts.emplace_back(mapped, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The three layers are exported as one SVG. Every one of the 66 keys on every page must hold at
// least one text anchor.
TEST_F(KeymapFilesTest, SvgIsValidAndEveryLayerHoldsSixtySixKeysWithText) {
    RichDocument rich = MakeRichDocument(2);
    const KeymapRequest request{qv::Language::English, kAllLayers, "rich.pro", "2026-03-14"};
    QString error;
    ASSERT_TRUE(ExportConfiguration(*rich.doc, request, Paper::Letter, out("rich.svg"), &error)) << error.toStdString();
    EXPECT_TRUE(QSvgRenderer(out("rich.svg")).isValid());

    const KeymapSheet sheet(BuildKeymapContent(*rich.doc, request), Paper::Letter);
    ASSERT_EQ(sheet.pageCount(), 3);
    QRectF viewBox;
    const auto texts = SvgTexts(out("rich.svg"), &viewBox);
    // Letter in landscape is 792 × 612 points. The three pages are stacked down the viewBox, which
    // makes it 3 × 612 = 1836 high.
    EXPECT_EQ(viewBox, QRectF(0, 0, 792, 3 * 612));
    for (int page = 0; page < 3; ++page) {
        int keys = 0;
        for (int key = 1; key <= 66; ++key) {
            // The frame is moved down by whole pages to match the stacked coordinates, so on page
            // 2 it moves by 2 × 612 = 1224.
            const QRectF frame = sheet.keyFrame(page, key).translated(0, page * sheet.pageSize().height());
            bool any = false;
            // A key counts if any text's anchor point falls inside its frame.
            for (const auto& [at, text] : texts) any = any || frame.contains(at);
            keys += any;
        }
        EXPECT_EQ(keys, 66) << "page " << page;
    }
    int greetings = 0;
    // The greeting is expected once per layer.
    for (const auto& text : texts) greetings += text.second == QLatin1String("Greeting");
    EXPECT_EQ(greetings, 3);
}

// A4 in landscape is 842 × 595 points, so at twice the density a page is 1684 × 1190 pixels and
// three layers stack to 3570. One Letter layer is 1584 × 1224.
TEST_F(KeymapFilesTest, PngIsTwiceThePageDensityWithAPagePerLayer) {
    RichDocument rich = MakeRichDocument();
    struct Case {
        Paper paper;
        unsigned layers;
        QSize size;
    };
    for (const Case& c : {Case{Paper::A4, kAllLayers, {1684, 3 * 1190}}, Case{Paper::Letter, kLeftFnBit, {1584, 1224}}}) {
        QString error;
        ASSERT_TRUE(ExportConfiguration(*rich.doc, {qv::Language::Chinese, c.layers, "rich.pro", "2026-03-14"}, c.paper,
                                        out("rich.png"), &error));
        const QImage image(out("rich.png"));
        EXPECT_EQ(image.size(), c.size);
        // 2835 dots per metre is 72 dpi, so the PNG records twice that, 144 dpi.
        EXPECT_EQ(image.dotsPerMeterX(), 2 * 2835);
    }
}

// qvctl is run on a saved profile and on a virtual keyboard. The test checks what the sheets say
// and how large the PNG is.
TEST_F(KeymapFilesTest, QvctlExportsAProfileAndTheKeyboard) {
    RichDocument rich = MakeRichDocument(3);
    ASSERT_TRUE(SaveProfile(*rich.doc, path("rich.pro").string()));
    // With no --layers and no --paper, all three layer names appear in the PDF.
    auto result = run({"export", "--language", "en-US", path("rich.pro").string(), path("all.pdf").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string text = PdfText(path("all.pdf"));
    for (const char* expected : {"39QV(S)", "NoneFN", "LeftFN", "RightFN", "rich.pro", "LCTRL + C", "Greeting"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // The = form of --layers and a Letter paper give one page, the same size as in the PNG test.
    result = run({"export", "--layers=RightFN", "--paper", "letter", path("rich.pro").string(), path("one.png").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(QImage(out("one.png")).size(), QSize(1584, 1224));

    // The option before the subcommand is global. With --keyboard the only file name is the
    // output, as the error test below also checks.
    result = run({"--virtual-keyboard=2", "export", "--keyboard", "--language", "zh-CN", path("kb.pdf").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    text = PdfText(path("kb.pdf"));
    for (const char* expected : {"39QV(S)Ble", "无FN层", "右FN层", "读自键盘"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The last page shows each key in its backlight colour with the value written on it, for a
// model with per-key light; a model without is told so, and nothing is written.
TEST_F(KeymapFilesTest, TheColoursPageFillsEachKeyWithItsColourAndNamesIt) {
    // Key 2 is set to red and key 3 to black, and both must appear as hex values inside their
    // keys.
    RichDocument rich = MakeRichDocument();
    rich.doc->LightColours[2] = {255, 0, 0};
    rich.doc->LightColours[3] = {0, 0, 0};
    ASSERT_TRUE(SaveProfile(*rich.doc, path("rich.pro").string()));
    auto result = run({"export", "--colours", "--language", "en-US", "--layers", "NoneFN", "--paper", "a4",
                       path("rich.pro").string(), path("colours.pdf").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // The fifth field is the colours flag. The request matches the command line, so the sheet
    // finds the same last page.
    const KeymapRequest request{qv::Language::English, kNoneFnBit, "rich.pro", "2026-03-14", true};
    const KeymapSheet sheet(BuildKeymapContent(*rich.doc, request), Paper::A4);
    // The last page is counted from 0 here. So pdftotext page last + 1 is the colours page, and
    // page last is the one before it.
    const int last = sheet.pageCount() - 1;
    EXPECT_NE(PdfText(path("colours.pdf"), last + 1).find("Backlight colours"), std::string::npos);
    EXPECT_NE(PdfText(path("colours.pdf"), last + 1, sheet.keyFrame(last, 2)).find("#FF0000"), std::string::npos);
    EXPECT_NE(PdfText(path("colours.pdf"), last + 1, sheet.keyFrame(last, 3)).find("#000000"), std::string::npos);
    EXPECT_EQ(PdfText(path("colours.pdf"), last).find("Backlight colours"), std::string::npos);

    QString error;
    ASSERT_TRUE(ExportConfiguration(*rich.doc, request, Paper::A4, out("colours.png"), &error)) << error.toStdString();
    const QImage image(out("colours.png"));
    const QRectF frame = sheet.keyFrame(last, 2).translated(0, last * sheet.pageSize().height());
    // The sample point sits at 80% of the key's width and half its height. It is doubled for the
    // PNG's density and must be pure red.
    const QColor inside = image.pixelColor((frame.topLeft() + QPointF(frame.width() * 0.8, frame.height() / 2)).toPoint() * 2);
    EXPECT_EQ(inside, QColor(255, 0, 0));

    // Without the flag there is no such page; a model without per-key light is refused.
    const KeymapSheet plain(BuildKeymapContent(*rich.doc, {qv::Language::English, kNoneFnBit, "rich.pro", "d"}), Paper::A4);
    // The request without the flag has one page fewer.
    EXPECT_EQ(plain.pageCount(), sheet.pageCount() - 1);
    RichDocument other = MakeRichDocument(2);
    ASSERT_TRUE(SaveProfile(*other.doc, path("other.pro").string()));
    result = run({"export", "--colours", path("other.pro").string(), path("other.pdf").string()});
    // The run fails with status 1 and the message, and no output file is created.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no per-key backlight"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("other.pdf")));
}

// Each bad command line must fail with its status and message. Bad arguments give 2, and a file
// that can't be read or written gives 1.
TEST_F(KeymapFilesTest, QvctlExportErrorsLeaveNothingBehind) {
    RichDocument rich = MakeRichDocument();
    ASSERT_TRUE(SaveProfile(*rich.doc, path("rich.pro").string()));
    // This existing output must stay untouched by the failing runs.
    qvctl::test::WriteWhole(path("kept.pdf"), "old");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string profile = path("rich.pro").string();
    // /proc can't be written, so that export fails at writing. The last case names a profile that
    // doesn't exist and uses kept.pdf as its output, which must keep its old content.
    const std::vector<Case> cases = {
        {{"export", profile, path("sheet.docx").string()}, 2, "must end in .pdf, .svg or .png"},
        {{"export", profile, path("sheet").string()}, 2, "must end in .pdf, .svg or .png"},
        {{"export", profile, (path("missing") / "sheet.pdf").string()}, 1, "cannot write"},
        {{"export", profile, "/proc/sheet.svg"}, 1, "cannot write"},
        {{"export", "--layers", "Fn", profile, path("sheet.pdf").string()}, 2, "--layers takes all, NoneFN"},
        {{"export", "--language", "fr-FR", profile, path("sheet.pdf").string()}, 2, "--language takes"},
        {{"export", profile}, 2, "PROFILE OUT"},
        {{"export", "--keyboard", profile, path("sheet.pdf").string()}, 2, "one file name"},
        {{"export", path("nothing.pro").string(), path("kept.pdf").string()}, 1, "cannot read profile"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args.back() << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_EQ(ReadWhole(path("kept.pdf")), "old");
    // Only what the test wrote: no half-written sheet or temporary file.
    std::set<std::string> names;
    // Only the four names below may be present, so any output or temporary file left by a failed
    // run adds a name and fails the check.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"kept.pdf", "rich.pro", "stderr.txt", "stdout.txt"}));
}

}  // namespace
}  // namespace qv::keymap::test
