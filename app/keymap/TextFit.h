#pragma once
// Fitting a short text into a small box: wrapped to a few lines at the largest size that
// fits, down to a readable minimum; past that the last line ends in "…".
#include <QFont>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;

namespace qv::keymap {

struct FitLimits {
    qreal largest = 8.5;  // point sizes tried, from the largest down in half points
    qreal smallest = 6.0;
    int maxLines = 2;
};

struct FittedText {
    QStringList lines;
    qreal pointSize = 0;
    bool cut = false;  // the text did not fit whole: its last line ends in "…"
};

// Lines break where the language allows (spaces, between CJK characters) and anywhere in a
// word too long for a line. Sizes are measured on `device`, which must be the one drawn on
// or one of the same resolution.
FittedText FitText(const QString& text, QFont font, QSizeF box, const FitLimits& limits, QPaintDevice* device);

// The text broken into lines no wider than `width` (as many as it takes).
QStringList WrapText(const QString& text, const QFont& font, qreal width, QPaintDevice* device);

}  // namespace qv::keymap
