#include "app/skin/PngDecode.h"

#include <QFile>
#include <QImageReader>

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qv::skin {
namespace {

bool OpenPng(QFile& file, QImageReader& reader) {
    if (!file.open(QIODevice::ReadOnly)) return false;
    reader.setDevice(&file);
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
    return true;
}

// A decoded window image is megabytes written once, and each 4 KiB page first written costs
// a page fault: about 700 for a main window image, close to half its decoding time. Its whole
// 2 MiB stretches are asked to be huge pages, one fault each; the rest stays in small pages,
// so no memory is held beyond the image.
uchar* NewImageMemory(std::size_t bytes) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (bytes < kHugePage) return static_cast<uchar*>(std::malloc(bytes));
    void* memory = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
#if defined(MADV_HUGEPAGE)
    if (memory) madvise(memory, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return static_cast<uchar*>(memory);
}

}  // namespace

QImage DecodePng(const QString& path) {
    QFile file(path);
    QImageReader reader;
    return OpenPng(file, reader) ? reader.read() : QImage();
}

QSize PngSize(const QString& path) {
    QFile file(path);
    QImageReader reader;
    return OpenPng(file, reader) && reader.canRead() ? reader.size() : QSize();
}

QImage DecodePngPremultiplied(const QString& path) {
    QFile file(path);
    QImageReader reader;
    if (!OpenPng(file, reader)) return {};
    const QSize size = reader.size();
    if (reader.imageFormat() != QImage::Format_RGB32 || size.isEmpty())
        return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    uchar* memory = NewImageMemory(bytes);
    if (!memory) return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The reader writes into an image of the same size and format in place.
        QImage opaque(memory, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32);
        const bool read = reader.read(&opaque);
        if (!read || opaque.constBits() != memory) {
            // Unread, or read into an image of the reader's own: the memory is not the image.
            QImage own = read ? opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
            opaque = QImage();
            std::free(memory);
            return own;
        }
    }
    // An opaque pixel (0xFFRRGGBB) reads the same premultiplied: the memory is the image as is.
    return QImage(memory, size.width(), size.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                  [](void* image) { std::free(image); }, memory);
}

}  // namespace qv::skin
