// The drawing itself: what the sheet says for each kind, and that every text stays inside
// its key however long the meanings are.
#include <QImage>
#include <QPainter>
#include <map>

#include "core/keymeaning/KeyMeaning.h"
#include "app/keymap/KeymapSheet.h"
#include "keymap/KeymapFixture.h"
#include "hwi/Models.h"

namespace qv::keymap::test {
namespace {

TEST(KeyMeaningTest, SaysWhatEachKindDoesInBothLanguages) {
    RichDocument rich = MakeRichDocument();
    const ConfigDocument& doc = *rich.doc;
    for (int key = 1; key <= 7; ++key)
        EXPECT_EQ(ToUtf8(meaning::KeyMeaning(doc, key, LeftFN, qv::Language::English)), rich.meanings[static_cast<std::size_t>(key - 1)]);
    EXPECT_EQ(meaning::KeyMeaning(doc, 3, NoneFN, qv::Language::Chinese), L"宏（4 步）");
    // Outside the keys and layers there is nothing to say.
    EXPECT_EQ(meaning::KeyMeaning(doc, 0, NoneFN, qv::Language::English), L"");
    EXPECT_EQ(meaning::KeyMeaning(doc, 67, NoneFN, qv::Language::English), L"");
    EXPECT_EQ(meaning::KeyMeaning(doc, 1, 3, qv::Language::English), L"");
    // The info text keeps its own wording of the same keys.
    EXPECT_EQ(meaning::AssignmentSummary(doc, 1, NoneFN), L"LCTRL | C");
    EXPECT_EQ(meaning::AssignmentSummary(doc, 2, NoneFN), L"F1,100,F1");
}

TEST(KeymapContentTest, EveryModelShowsItsSixtySixKeysOnTheChosenLayers) {
    for (int model : hwi::ModelValues()) {
        auto doc = NewDefaultDocument(model);
        const KeymapContent all = BuildKeymapContent(*doc, {qv::Language::Chinese, kAllLayers, "a.pro", "2026-01-02"});
        ASSERT_EQ(all.layers.size(), 3u);
        EXPECT_EQ(all.layers[0].name, "无FN层");
        EXPECT_EQ(all.layers[1].name, "左FN层");
        EXPECT_EQ(all.layers[2].name, "右FN层");
        for (const LayerSheet& layer : all.layers) EXPECT_EQ(layer.keys.size(), 66u) << "model " << model;
        EXPECT_EQ(all.kinds.size(), 7u);
        const KeymapContent one = BuildKeymapContent(*doc, {qv::Language::English, *ParseLayers("RightFN"), "a.pro", ""});
        ASSERT_EQ(one.layers.size(), 1u);
        EXPECT_EQ(one.layers[0].layer, RightFN);
        EXPECT_EQ(one.layers[0].name, "RightFN");
    }
    EXPECT_FALSE(ParseLayers("rightfn"));
    EXPECT_FALSE(ParseLayers(""));
}

// Meanings far too long for a key: library names of a few hundred characters, in words and
// in unbroken runs, Latin and Chinese.
void FillWithLongMeanings(ConfigDocument& doc) {
    const std::wstring words = L"Open the quarterly report and mail it to everyone on the team before noon ";
    const std::wstring run(90, L'W');
    const std::wstring chinese = L"打开季度报告并在中午之前发送给团队中的每一个人然后关闭所有窗口并锁定屏幕";
    for (int key = 1; key <= 66; ++key) {
        const std::wstring name = key % 3 == 0 ? words + words + words : key % 3 == 1 ? run : chinese + chinese + chinese;
        ActionList content;
        content.AppendItem(L"K" + std::to_wstring(key) + L" Down");
        doc.MacroLibrary.AppendItem(name + std::to_wstring(key));
        *doc.MacroLibrary.MutableChildAt(doc.MacroLibrary.ItemCount() - 1) = content;
        for (int layer : {NoneFN, LeftFN, RightFN}) SetSlot(doc, key, layer, ActionCategory::Macro, 0, content.Names());
    }
}

std::vector<DrawnText> PaintAll(const KeymapSheet& sheet) {
    std::vector<DrawnText> drawn;
    QImage page(sheet.pageSize().toSize(), QImage::Format_RGB32);
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    for (int p = 0; p < sheet.pageCount(); ++p) {
        QPainter painter(&page);
        sheet.paint(painter, p, &drawn);
    }
    return drawn;
}

TEST(KeymapSheetTest, LongMeaningsStayInsideTheirKeysAndGoToNumberedNotes) {
    App();
    for (const qv::Language language : {qv::Language::English, qv::Language::Chinese})
        for (Paper paper : {Paper::A4, Paper::Letter}) {
            SCOPED_TRACE(std::string(qv::CodeOf(language)) + (paper == Paper::A4 ? " A4" : " Letter"));
            auto doc = NewDefaultDocument(2);
            FillWithLongMeanings(*doc);
            const KeymapSheet sheet(BuildKeymapContent(*doc, {language, kAllLayers, "long.pro", "2026-01-02"}), paper);
            const std::vector<DrawnText> drawn = PaintAll(sheet);
            std::map<std::pair<int, int>, int> textsPerKey;
            int notes = 0;
            for (const DrawnText& text : drawn) {
                const QRectF page(QPointF(0, 0), sheet.pageSize());
                EXPECT_TRUE(page.contains(text.rect)) << text.text.toStdString();
                if (text.text.startsWith(QLatin1Char('[')) && text.keyIndex == 0) ++notes;
                if (text.keyIndex == 0) continue;
                const QRectF frame = sheet.keyFrame(text.page, text.keyIndex);
                EXPECT_TRUE(frame.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.rect))
                    << "key " << text.keyIndex << " '" << text.text.toStdString() << "'";
                ++textsPerKey[{text.page, text.keyIndex}];
            }
            // Each key of each layer: its legend, its note's number and a meaning cut short.
            EXPECT_EQ(textsPerKey.size(), 3u * 66u);
            for (const auto& [key, count] : textsPerKey) EXPECT_GE(count, 3) << "key " << key.second;
            // Every cut meaning has its note, on the layer's page or the pages after it.
            EXPECT_EQ(notes, 3 * 66);
            EXPECT_GT(sheet.pageCount(), 3);
        }
}

TEST(KeymapSheetTest, ShortMeaningsAreWholeAndNeedNoNotes) {
    App();
    RichDocument rich = MakeRichDocument(3);
    const KeymapSheet sheet(BuildKeymapContent(*rich.doc, {qv::Language::English, kAllLayers, "rich.pro", "2026-01-02"}), Paper::A4);
    EXPECT_EQ(sheet.pageCount(), 3);
    const std::vector<DrawnText> drawn = PaintAll(sheet);
    // A key's texts in drawing order: its legend, then the meaning's lines.
    std::map<std::pair<int, int>, QString> keyTexts;
    for (const DrawnText& text : drawn)
        if (text.keyIndex > 0) keyTexts[{text.page, text.keyIndex}] += QLatin1Char(' ') + text.text;
    for (int page = 0; page < 3; ++page)
        for (int key = 1; key <= 7; ++key)
            EXPECT_TRUE(keyTexts[std::pair(page, key)].endsWith(
                QLatin1Char(' ') + QString::fromStdString(rich.meanings[static_cast<std::size_t>(key - 1)])))
                << keyTexts[std::pair(page, key)].toStdString();
    for (const DrawnText& text : drawn) EXPECT_FALSE(text.text.contains(QChar(0x2026))) << text.text.toStdString();
}

TEST(KeymapSheetTest, PaperFollowsTheLocale) {
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::English, QLocale::UnitedStates)), Paper::Letter);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::French, QLocale::Canada)), Paper::Letter);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)), Paper::A4);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::Chinese, QLocale::China)), Paper::A4);
    EXPECT_EQ(PageSize(Paper::A4).toSize(), QSize(842, 595));
    EXPECT_EQ(PageSize(Paper::Letter).toSize(), QSize(792, 612));
}

}  // namespace
}  // namespace qv::keymap::test
