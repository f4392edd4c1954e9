#pragma once
// The artwork library: a shared library holding every window image as a resource. It is
// loaded once by name; each image is then fetched by its numeric id. Nothing here crashes on
// a missing library or image: callers get a null image and an error text to show.
#include <QImage>
#include <QString>
#include <cstdint>
#include <future>
#include <map>
#include <utility>
#include <memory>

#include "core/layout/LayoutTypes.h"

class QLibrary;

namespace qv::skin {

struct SkinImages {
    QImage normal;
    QImage hover;
    QImage checked;  // may equal hover or be null for windows without a checked look
    // The same three at twice the design size, for dense screens; null when the library has none.
    QImage normal2x, hover2x, checked2x;
    // The key colour already made transparent in all six, which are then in the format windows
    // paint with (ARGB32 premultiplied); -1 when the window still has to do it.
    std::int64_t keyedFor = -1;
};

// A window image as windows paint it: pixels of the key colour transparent (the window takes
// the artwork's shape), premultiplied ARGB, so no paint converts it again.
QImage WindowReady(QImage image, layout::Rgb key);

class Artwork {
public:
    static constexpr const char* kLibraryName = "39QV(XRGB)BleRES";

    Artwork();
    ~Artwork();
    Artwork(const Artwork&) = delete;
    Artwork& operator=(const Artwork&) = delete;

    // The program's one instance.
    static Artwork& Instance();

    // Loads the library: a path, or a bare name looked up beside the program first and then
    // by the system's library search. False with a message when it cannot be loaded or is not
    // an artwork library.
    bool Load(const QString& nameOrPath, QString* error);
    void Unload();
    bool IsLoaded() const;

    // The image with this id, decoded on first use and kept; null (and a message) when the
    // library has no such image.
    QImage Bitmap(int id, QString* error = nullptr) const;
    // A window image ready to paint (WindowReady for the key colour), decoded on first use and
    // kept in that form only: every window showing it shares the one copy.
    QImage WindowBitmap(int id, layout::Rgb key, QString* error = nullptr) const;
    // Whether the image is there and readable, from its header: nothing is decoded.
    bool Has(int id) const;
    // The image drawn at twice its size, ready to paint; null when there is none or the image
    // is overridden.
    QImage Bitmap2x(int id, layout::Rgb key) const;
    // Whether ImagesFor hands out the twice-size images too: always (screenshots, tests), or
    // only while a screen is tall or dense enough for a window to compose from them. Each
    // twice-size image holds four times the memory of its design-size twin.
    enum class TwiceSize { Always, WhereAScreenUsesThem };
    void SetTwiceSize(TwiceSize policy) { twiceSize_ = policy; }
    // How many design-size library images are decoded and kept now.
    std::size_t DecodedImages() const { return cache_.size(); }
    // The three images of a window for a model (page: key settings page 1..7). False with a
    // message naming the missing id when one of them is absent.
    bool ImagesFor(layout::WindowId window, int model, SkinImages* out, QString* error,
                   int page = 1) const;
    // Starts decoding the images ImagesFor will hand out for this window on threads of their
    // own, so the caller's work until then overlaps the decoding; ImagesFor then waits for
    // them. Call it from the thread that uses the artwork (the user interface thread).
    void Prefetch(layout::WindowId window, int model, int page = 1);

    // Puts an image in place of the library's (tests, and windows shown without the library).
    void SetBitmap(int id, const QImage& image);
    void ClearOverrides();

private:
    bool TwiceSizeWanted() const;

    std::unique_ptr<QLibrary> library_;
    TwiceSize twiceSize_ = TwiceSize::Always;
    std::map<int, QImage> overrides_;
    // By id and key colour (-1: the image as stored, for the scroll bar skin and icons).
    using CacheKey = std::pair<int, std::int64_t>;
    mutable std::map<CacheKey, QImage> cache_;
    mutable std::map<CacheKey, QImage> cache2x_;
    // Decodes started by Prefetch and not yet asked for. Only the maps' owner thread touches
    // the maps; each decode hands its image over through its future.
    mutable std::map<CacheKey, std::shared_future<QImage>> pending_;
    mutable std::map<CacheKey, std::shared_future<QImage>> pending2x_;
};

// Resource path of an artwork id inside the library.
QString ArtworkResourcePath(int id);

}  // namespace qv::skin
