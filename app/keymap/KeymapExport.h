#pragma once
// The keymap as a file: PDF (a page each), SVG or PNG (the pages one under the other), the
// format chosen by the file name's extension. A file is written whole or not at all.
#include <QString>
#include <optional>

#include "app/keymap/KeymapSheet.h"

class ConfigDocument;
class QIODevice;

namespace qv::keymap {

enum class Format { Pdf, Svg, Png };

// By the extension, in any case: ".pdf", ".svg", ".png"; nothing for any other.
std::optional<Format> FormatOfPath(const QString& path);

// PNG pixels per point: twice the density of the 72-dpi page.
inline constexpr int kPngScale = 2;

bool WritePdf(const KeymapSheet& sheet, QIODevice& out, const QString& title);
bool WriteSvg(const KeymapSheet& sheet, QIODevice& out, const QString& title);
bool WritePng(const KeymapSheet& sheet, QIODevice& out);

// Writes the sheet to `path` through a temporary file in the same folder that replaces the
// file only once complete. False with a one-line reason in `error` (in `language`).
bool ExportKeymap(const KeymapSheet& sheet, const QString& path, const QString& title, QString* error,
                  Language language = Language::English);

// The whole way from a configuration to a file: its content for the request, drawn on paper.
bool ExportConfiguration(const ConfigDocument& doc, const KeymapRequest& request, Paper paper, const QString& path,
                         QString* error);

}  // namespace qv::keymap
