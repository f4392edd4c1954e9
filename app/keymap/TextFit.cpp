#include "app/keymap/TextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace qv::keymap {
namespace {

// Where each line of the wrapped text starts; blank lines are dropped. Breaking inside words
// only when `anywhere`; otherwise a word wider than a line makes `overflow` true.
std::vector<int> LineStarts(const QString& text, const QFont& font, qreal width, QPaintDevice* device, bool anywhere,
                            bool* overflow = nullptr) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (overflow && line.naturalTextWidth() > width) *overflow = true;
        if (!text.mid(line.textStart(), line.textLength()).trimmed().isEmpty()) starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

QString LineAt(const QString& text, const std::vector<int>& starts, std::size_t i) {
    const int end = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(text.size());
    return text.mid(starts[i], end - starts[i]).trimmed();
}

}  // namespace

QStringList WrapText(const QString& text, const QFont& font, qreal width, QPaintDevice* device) {
    const std::vector<int> starts = LineStarts(text, font, width, device, true);
    QStringList lines;
    for (std::size_t i = 0; i < starts.size(); ++i) lines << LineAt(text, starts, i);
    return lines;
}

FittedText FitText(const QString& text, QFont font, QSizeF box, const FitLimits& limits, QPaintDevice* device) {
    FittedText fitted;
    if (text.trimmed().isEmpty()) return fitted;
    for (qreal size = limits.largest; size >= limits.smallest - 1e-6; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font, device);
        const int room = std::min(limits.maxLines, static_cast<int>(box.height() / metrics.height()));
        if (room < 1) continue;
        // Words stay whole while a smaller size may still hold them; the smallest breaks them.
        const bool smallest = size - 0.5 < limits.smallest - 1e-6;
        bool overflow = false;
        const std::vector<int> starts = LineStarts(text, font, box.width(), device, smallest, &overflow);
        fitted.pointSize = size;
        const auto kept = std::min(starts.size(), static_cast<std::size_t>(room));
        if (starts.size() <= kept || !smallest) {
            if (starts.size() > kept || overflow) continue;
            for (std::size_t i = 0; i < kept; ++i) fitted.lines << LineAt(text, starts, i);
            return fitted;
        }
        // The smallest size still leaves text over: keep the lines that fit and end the last
        // one in an ellipsis over what is left of the text.
        for (std::size_t i = 0; i + 1 < kept; ++i) fitted.lines << LineAt(text, starts, i);
        const QString rest = text.mid(starts[kept - 1]).trimmed();
        fitted.lines << metrics.elidedText(rest + QStringLiteral("\u2026"), Qt::ElideRight, box.width());
        fitted.cut = true;
        return fitted;
    }
    // Not even one line of the smallest size fits the box.
    fitted.cut = true;
    return fitted;
}

}  // namespace qv::keymap
