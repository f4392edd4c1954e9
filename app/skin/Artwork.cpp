#include "app/skin/Artwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLibrary>

#include <optional>

#include "core/layout/Layouts.h"
#include "app/skin/PngDecode.h"
#include "app/skin/UiScale.h"

namespace qv::skin {

namespace {
// Every artwork library exports this; it tells it apart from any other library of that name.
constexpr const char* kFormatSymbol = "QvArtworkFormat";
constexpr int kFormat = 1;
using FormatFn = int (*)();

QString TwiceSizePath(int id) { return QStringLiteral(":/qvart/%1@2x.png").arg(id); }

// A window image ready to paint, decoded straight into the painting format.
QImage ReadWindowImage(const QString& path, layout::Rgb key) { return WindowReady(DecodePngPremultiplied(path), key); }

QImage ReadTwiceSize(int id, layout::Rgb key) {
    QImage image = ReadWindowImage(TwiceSizePath(id), key);
    image.setDevicePixelRatio(1.0);  // plain pixels: Qt reads "@2x" as a ratio, the windows scale themselves
    return image;
}

// The finished decode waiting in pending, if there is one (taken out of it).
std::optional<QImage> TakePending(std::map<std::pair<int, std::int64_t>, std::shared_future<QImage>>& pending,
                                  const std::pair<int, std::int64_t>& key) {
    const auto p = pending.find(key);
    if (p == pending.end()) return std::nullopt;
    QImage image = p->second.get();
    pending.erase(p);
    return image;
}
}  // namespace

QString ArtworkResourcePath(int id) { return QStringLiteral(":/qvart/%1.png").arg(id); }

QImage WindowReady(QImage out, layout::Rgb key) {
    if (out.isNull()) return out;
    // In place where the image is not shared: a decoded RGB32 image is premultiplied ARGB
    // already and only changes its format. An opaque pixel reads the same premultiplied, so the
    // key colour is found after the conversion.
    out.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRgb keyPixel = 0xFF000000u | key;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == keyPixel) line[x] = 0;
    }
    return out;
}

Artwork::Artwork() = default;
Artwork::~Artwork() { Unload(); }

Artwork& Artwork::Instance() {
    static Artwork artwork;
    return artwork;
}

bool Artwork::Load(const QString& nameOrPath, QString* error) {
    Unload();
    QStringList candidates;
    if (nameOrPath.contains(QLatin1Char('/'))) {
        candidates << nameOrPath;
    } else {
        // Beside the program (build tree), its private library folder (installed), then the system.
        if (QCoreApplication::instance()) {
            const QString dir = QCoreApplication::applicationDirPath();
            candidates << dir + QStringLiteral("/lib") + nameOrPath + QStringLiteral(".so")
                       << dir + QStringLiteral("/" QV_LIBDIR_FROM_BINDIR "/lib") + nameOrPath + QStringLiteral(".so");
        }
        candidates << nameOrPath;
    }
    QString lastError;
    for (const QString& candidate : candidates) {
        if (candidate.contains(QLatin1Char('/')) && !QFileInfo::exists(candidate)) continue;
        auto lib = std::make_unique<QLibrary>(candidate);
        if (!lib->load()) {
            lastError = lib->errorString();
            continue;
        }
        auto format = reinterpret_cast<FormatFn>(lib->resolve(kFormatSymbol));
        if (!format || format() != kFormat) {
            lastError = QStringLiteral("%1 is not an artwork library of this program").arg(lib->fileName());
            lib->unload();
            continue;
        }
        library_ = std::move(lib);
        return true;
    }
    if (error) {
        *error = QStringLiteral("The artwork library %1 could not be loaded").arg(nameOrPath);
        if (!lastError.isEmpty()) *error += QStringLiteral(": ") + lastError;
    }
    return false;
}

void Artwork::Unload() {
    // The decodes still running read the library's resources: it stays until they end.
    for (auto* pending : {&pending_, &pending2x_}) {
        for (auto& [cacheKey, decode] : *pending) decode.wait();
        pending->clear();
    }
    cache_.clear();
    cache2x_.clear();
    if (library_) {
        library_->unload();
        library_.reset();
    }
}

bool Artwork::IsLoaded() const { return library_ != nullptr; }

QImage Artwork::Bitmap(int id, QString* error) const {
    if (const auto o = overrides_.find(id); o != overrides_.end()) return o->second;
    if (const auto c = cache_.find({id, -1}); c != cache_.end()) return c->second;
    QImage image;
    if (library_) image = DecodePng(ArtworkResourcePath(id));
    if (image.isNull()) {
        if (error) {
            *error = library_ ? QStringLiteral("The artwork library has no image %1").arg(id)
                              : QStringLiteral("The artwork library is not loaded (image %1)").arg(id);
        }
        return {};
    }
    cache_.emplace(CacheKey{id, -1}, image);
    return image;
}

QImage Artwork::WindowBitmap(int id, layout::Rgb key, QString* error) const {
    // Overrides are keyed out on every call: a test may replace them at any time.
    if (const auto o = overrides_.find(id); o != overrides_.end()) return WindowReady(o->second, key);
    const CacheKey cacheKey{id, key};
    if (const auto c = cache_.find(cacheKey); c != cache_.end()) return c->second;
    QImage image;
    if (auto decoded = TakePending(pending_, cacheKey)) image = std::move(*decoded);
    else if (library_) image = ReadWindowImage(ArtworkResourcePath(id), key);
    if (image.isNull()) return Bitmap(id, error);  // null, with the message
    cache_.emplace(cacheKey, image);
    return image;
}

bool Artwork::Has(int id) const {
    if (const auto o = overrides_.find(id); o != overrides_.end()) return !o->second.isNull();
    for (const auto& [cacheKey, image] : cache_)
        if (cacheKey.first == id) return true;
    if (!library_) return false;
    // The header alone: decoding every image up front would hold all of them in memory
    // for the program's life, though a session opens a few windows at most.
    return PngSize(ArtworkResourcePath(id)).isValid();
}

QImage Artwork::Bitmap2x(int id, layout::Rgb key) const {
    if (!library_ || overrides_.count(id)) return {};
    const CacheKey cacheKey{id, key};
    if (const auto c = cache2x_.find(cacheKey); c != cache2x_.end()) return c->second;
    auto decoded = TakePending(pending2x_, cacheKey);
    QImage image = decoded ? std::move(*decoded) : ReadTwiceSize(id, key);
    cache2x_.emplace(cacheKey, image);
    return image;
}

bool Artwork::ImagesFor(layout::WindowId window, int model, SkinImages* out, QString* error, int page) const {
    const layout::ArtIds ids = layout::ArtOf(window, model, page);
    const layout::Rgb key = layout::LayoutOf(window).keyColour;
    SkinImages images;
    images.keyedFor = key;
    images.normal = WindowBitmap(ids.normal, key, error);
    if (images.normal.isNull()) return false;
    images.hover = WindowBitmap(ids.hover, key, error);
    if (images.hover.isNull()) return false;
    if (ids.checked > 0) {
        images.checked = WindowBitmap(ids.checked, key, error);
        if (images.checked.isNull()) return false;
    }
    for (const QImage* other : {&images.hover, &images.checked}) {
        if (!other->isNull() && other->size() != images.normal.size()) {
            if (error) *error = QStringLiteral("The images of window %1 differ in size").arg(ids.normal);
            return false;
        }
    }
    // The twice-size set is used whole or not at all.
    if (!TwiceSizeWanted()) {
        if (out) *out = std::move(images);
        return true;
    }
    const QSize twice = images.normal.size() * 2;
    SkinImages sharp;
    sharp.normal2x = Bitmap2x(ids.normal, key);
    sharp.hover2x = Bitmap2x(ids.hover, key);
    if (ids.checked > 0) sharp.checked2x = Bitmap2x(ids.checked, key);
    if (sharp.normal2x.size() == twice && sharp.hover2x.size() == twice &&
        (ids.checked <= 0 || sharp.checked2x.size() == twice)) {
        images.normal2x = sharp.normal2x;
        images.hover2x = sharp.hover2x;
        images.checked2x = sharp.checked2x;
    }
    if (out) *out = std::move(images);
    return true;
}

void Artwork::Prefetch(layout::WindowId window, int model, int page) {
    if (!library_) return;
    const layout::ArtIds ids = layout::ArtOf(window, model, page);
    const layout::Rgb key = layout::LayoutOf(window).keyColour;
    const bool twice = TwiceSizeWanted();
    for (int id : {ids.normal, ids.hover, ids.checked}) {
        if (id <= 0 || overrides_.count(id)) continue;
        const CacheKey cacheKey{id, key};
        if (!cache_.count(cacheKey) && !pending_.count(cacheKey))
            pending_.emplace(cacheKey, std::async(std::launch::async, [id, key] {
                                           return ReadWindowImage(ArtworkResourcePath(id), key);
                                       }).share());
        if (twice && !cache2x_.count(cacheKey) && !pending2x_.count(cacheKey))
            pending2x_.emplace(cacheKey, std::async(std::launch::async, [id, key] { return ReadTwiceSize(id, key); }).share());
    }
}

bool Artwork::TwiceSizeWanted() const {
    if (twiceSize_ == TwiceSize::Always) return true;
    // The windows compose from the twice-size images above 1.25 times the design size, their
    // scale being the screen's height / 1080 (and at least 1) times its pixel ratio.
    for (const QScreen* screen : QGuiApplication::screens())
        if (ComputeUiScale(screen->geometry().height()) * screen->devicePixelRatio() > 1.25) return true;
    return false;
}

void Artwork::SetBitmap(int id, const QImage& image) { overrides_[id] = image; }
void Artwork::ClearOverrides() { overrides_.clear(); }

}  // namespace qv::skin
