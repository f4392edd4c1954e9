/*
 * Writes a KeymapSheet to a file as PDF, SVG or PNG, chosen by FormatOfPath. Every writer paints
 * in the sheet's point coordinates: PDF gets one page per sheet page, while SVG and PNG stack all
 * pages vertically through PaintStacked into one tall picture. ExportKeymap writes through a
 * QSaveFile, so a failure in opening, painting or committing leaves any existing file untouched
 * and returns false with a reason in the chosen language. ExportConfiguration builds content and
 * sheet first, then takes the same path.
 */
#include "app/keymap/KeymapExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "app/skin/QtText.h"

namespace qv::keymap {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kDotsPerMeter72 = 2835;  // 72 dots per inch

// Pages one under the other, for the one-picture formats.
void PaintStacked(const KeymapSheet& sheet, QPainter& painter) {
    for (int page = 0; page < sheet.pageCount(); ++page) {
        painter.save();
        // Page n starts n page heights down; save and restore keep one page's translation from
        // adding to the next.
        painter.translate(0, page * sheet.pageSize().height());
        sheet.paint(painter, page);
        painter.restore();
    }
}

}  // namespace

std::optional<Format> FormatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("svg")) return Format::Svg;
    if (suffix == QLatin1String("png")) return Format::Png;
    return std::nullopt;
}

bool WritePdf(const KeymapSheet& sheet, QIODevice& out, const QString& title) {
    QPdfWriter writer(&out);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("qvconfig"));
    // At 72 dpi one device unit is one point, the unit the sheet lays itself out in.
    writer.setResolution(kPointsPerInch);
    // ExactMatch keeps the sheet's own size rather than snapping to a nearby standard size; there
    // are no margins because the sheet draws its own.
    const QPageLayout layout(QPageSize(sheet.pageSize(), QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (int page = 0; page < sheet.pageCount(); ++page) {
        // The writer already holds one page when painting begins, so a new page is opened only
        // before each later one.
        if (page > 0 && !writer.newPage()) return false;
        sheet.paint(painter, page);
    }
    return painter.end();
}

bool WriteSvg(const KeymapSheet& sheet, QIODevice& out, const QString& title) {
    // One tall picture, a page wide and all pages high; the view box of the same size makes one
    // SVG unit one point.
    const QSizeF size(sheet.pageSize().width(), sheet.pageSize().height() * sheet.pageCount());
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setResolution(kPointsPerInch);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    PaintStacked(sheet, painter);
    return painter.end();
}

bool WritePng(const KeymapSheet& sheet, QIODevice& out) {
    // Each dimension is multiplied by kPngScale; e.g. a 800 × 600-point page with 3 pages gives
    // 1600 × 3600 pixels.
    const QSize size(qRound(sheet.pageSize().width() * kPngScale),
                     qRound(sheet.pageSize().height() * kPngScale) * sheet.pageCount());
    QImage image(size, QImage::Format_RGB32);
    // A null image means the pixels could not be allocated.
    if (image.isNull()) return false;
    image.fill(Qt::white);
    // Measured and drawn in points, then stored with the density it was drawn at.
    image.setDotsPerMeterX(kDotsPerMeter72);
    image.setDotsPerMeterY(kDotsPerMeter72);
    {
        // The paint code measures text with painter.device(), so while the image is at 72 dpi its
        // metrics agree with the sheet's own layout.
        QPainter painter(&image);
        painter.scale(kPngScale, kPngScale);
        PaintStacked(sheet, painter);
    }
    // After painting, the stored density is raised to the pixel scale, 144 dpi for kPngScale 2, so
    // the file keeps the page's physical size.
    image.setDotsPerMeterX(kDotsPerMeter72 * kPngScale);
    image.setDotsPerMeterY(kDotsPerMeter72 * kPngScale);
    return image.save(&out, "PNG");
}

bool ExportKeymap(const KeymapSheet& sheet, const QString& path, const QString& title, QString* error,
                  Language language) {
    const auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    // The extension is checked before any file is opened, so an unknown type leaves the folder
    // untouched.
    const auto format = FormatOfPath(path);
    if (!format)
        return fail(QtText({"无法识别的文件类型 “%1”：请用 .pdf、.svg 或 .png。", "unknown file type '%1': use .pdf, .svg or .png"}, language)
                        .arg(QFileInfo(path).fileName()));
    // QSaveFile writes to a temporary file; the target is replaced only by commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QtText({"无法写入 %1：%2", "cannot write %1: %2"}, language).arg(path, file.errorString()));
    bool written = false;
    switch (*format) {
    case Format::Pdf: written = WritePdf(sheet, file, title); break;
    case Format::Svg: written = WriteSvg(sheet, file, title); break;
    case Format::Png: written = WritePng(sheet, file); break;
    }
    // A writer failure or a device error abandons the temporary file, leaving any existing file as
    // it was.
    if (!written || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QtText({"无法写入 %1：%2", "cannot write %1: %2"}, language).arg(path, reason));
    }
    if (!file.commit())
        return fail(QtText({"无法写入 %1：%2", "cannot write %1: %2"}, language).arg(path, file.errorString()));
    return true;
}

bool ExportConfiguration(const ConfigDocument& doc, const KeymapRequest& request, Paper paper, const QString& path,
                         QString* error) {
    const KeymapSheet sheet(BuildKeymapContent(doc, request), paper);
    // Title for the file's metadata: the content's title plus a suffix in the request's language.
    const QString title = QString::fromStdString(sheet.content().title) +
                          QtText({" 键位表", " keymap"}, request.language);
    return ExportKeymap(sheet, path, title, error, request.language);
}

}  // namespace qv::keymap
