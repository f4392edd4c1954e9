// The skinned window's painting: composing the window's images, the captions drawn once and
// copied, and the composition kept between paints for windows that can name their state.
#include "app/skin/SkinWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/skin/QtLayout.h"
#include "app/skin/SkinAccessible.h"
#include "app/skin/UiScale.h"

namespace qv::skin {

namespace {

// A lit or selected list row gets a rounded outline whose ends bend in to about 5 design
// pixels at the height of the row's letters: the row's text keeps this far from its sides.
constexpr int kRowTextInset = 5;

int Alignment(unsigned format) {
    int flags = 0;
    if (format & layout::kTextCenter) flags |= Qt::AlignHCenter;
    else if (format & layout::kTextRight) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // Vertical centring applies to single-line text only, as with the platform's text drawing.
    if ((format & layout::kTextVCenter) && (format & layout::kTextSingleLine)) flags |= Qt::AlignVCenter;
    else flags |= Qt::AlignTop;
    if (!(format & layout::kTextSingleLine)) flags |= Qt::TextWordWrap;
    return flags;
}

// Copies design rectangle r of an image with f pixels per design pixel to the same place on a
// painter in design coordinates. Where the painter maps a design pixel to exactly f device
// pixels the copy goes in device pixels, translated only: a plain line copy, where the same
// copy drawn through the scale is resampled span by span (on Qt's thread pool when large).
void CopyRegion(QPainter& p, const QRect& r, const QImage& from, int f) {
    const QRect source(r.topLeft() * f, r.size() * f);
    const QTransform full = p.deviceTransform();
    if (full.type() > QTransform::TxScale || full.m11() != f || full.m22() != f) {
        p.drawImage(QRectF(r), from, QRectF(source));
        return;
    }
    // A world transform whose product with the device's own (its pixel ratio) is the translation
    // alone; worked out from the transforms rather than asking the device, which asks the screen.
    const QTransform world = p.worldTransform();
    p.setWorldTransform(QTransform::fromTranslate(full.dx(), full.dy()) * full.inverted() * world);
    p.drawImage(source.topLeft(), from, source);
    p.setWorldTransform(world);
}

}  // namespace

void SkinWindow::PaintBar(QPainter& canvas, int barId, int percent) const {
    const layout::Rect full = ControlRect(barId);
    const int width = full.width() * std::clamp(percent, 0, 100) / 100;
    const QImage& checked = composeFactor_ == 2 ? images_.checked2x : images_.checked;
    const int shown = std::clamp(percent, 0, 100);
    if (const auto last = barPercents_.find(barId); last == barPercents_.end() || last->second != shown) {
        barPercents_[barId] = shown;
        AnnounceBar(this, barId);
    }
    if (width <= 0 || checked.isNull()) return;
    CopyRegion(canvas, QRect(full.left, full.top, width, full.height()), checked, composeFactor_);
}

int SkinWindow::CanvasFactor() const { return FactorFor(devicePixelRatioF()); }

int SkinWindow::FactorFor(double pixelRatio) const {
    // Stretching the design-size images up would soften every legend and edge.
    if (images_.normal2x.isNull()) return 1;
    return static_cast<double>(scale_) * pixelRatio > 1.25 ? 2 : 1;
}

QImage SkinWindow::ComposeCanvas() {
    BeforePaint();
    composeFactor_ = CanvasFactor();
    const int f = composeFactor_;
    QImage canvas(DesignSize() * f, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&canvas);
    p.scale(f, f);  // everything below stays in design coordinates
    Compose(p, QRect(QPoint(0, 0), DesignSize()));
    p.end();
    AfterPaint();
    return canvas;
}

void SkinWindow::Compose(QPainter& p, const QRect& dirty) {
    const int f = composeFactor_;
    const bool sharp = f == 2;
    auto copyRegion = [&p, f](const QRect& r, const QImage& from) { CopyRegion(p, r, from, f); };
    // No clip of our own: the window's paint region or the canvas's edges bound the drawing, and
    // a clip would take every image copy off the plain line-copy path.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    copyRegion(dirty, sharp ? images_.normal2x : images_.normal);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const SkinItem& item : items_) {
        if (!TakesPart(item)) continue;
        if (!item.textOnly) {
            const QImage* source = nullptr;
            if (item.checked) source = sharp ? &images_.checked2x : &images_.checked;
            else if (item.rect.contains(lastMousePoint_.x(), lastMousePoint_.y()))
                source = sharp ? &images_.hover2x : &images_.hover;
            const QRect region = ToQRect(DesignRegion(item.rect, scale_));
            if (source && !source->isNull() && region.intersects(dirty)) copyRegion(region & dirty, *source);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        PaintItemExtras(p, item);
        // Captions never ink outside their rectangle.
        if ((item.textOnly || item.scaledText) && item.visible && ToQRect(item.design).intersects(dirty))
            PaintCaption(p, item);
        p.setCompositionMode(QPainter::CompositionMode_Source);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintOverlay(p);
    PaintFocusRing(p);
    if (dragging_) PaintDrag(p);
    p.restore();
}

void SkinWindow::PaintDrag(QPainter& canvas) {
    const QColor accent = ToColor(kTextFieldText);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    if (dragTarget_ >= 0) {
        const QRectF target = QRectF(ToQRect(DesignRegion(items_[static_cast<std::size_t>(dragTarget_)].rect, scale_)))
                                  .adjusted(1.5, 1.5, -1.5, -1.5);
        canvas.setPen(QPen(accent, 3));
        canvas.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 40));
        canvas.drawRoundedRect(target, 5, 5);
    }
    // The dragged item's label hangs below and right of the pointer, leaving the target in view.
    const SkinItem& source = items_[static_cast<std::size_t>(pressIndex_)];
    const QRectF from = QRectF(ToQRect(DesignRegion(source.rect, scale_)));
    QRectF label(QPointF(0, 0), QSizeF(std::max(44.0, from.width() * 0.8), 32.0));
    label.moveTopLeft(dragPoint_ + QPointF(12, 14));
    canvas.setPen(QPen(accent, 2));
    canvas.setBrush(QColor(0x3A, 0x3F, 0x47, 220));
    canvas.drawRoundedRect(label, 5, 5);
    canvas.setPen(ToColor(layout::kCaptionColour));
    canvas.setFont(SkinFont(15));
    canvas.drawText(label, Qt::AlignCenter, DragLabel(source));
    canvas.restore();
}

const QImage& SkinWindow::CaptionImage(const SkinItem& item, const QString& text, QColor colour, QSize size) {
    // Shaping and laying out a caption costs more than all the window's images: each caption is
    // drawn once, at the compose factor, onto a clear image of its rectangle, and copied after.
    const int f = composeFactor_;
    const CaptionKey key{text, item.fontIndex, colour.rgba(), size.width(), size.height(), item.textFormat, f};
    if (const auto it = captions_.constFind(key); it != captions_.cend()) return *it;
    // Scrolled lists bring ever new rows: the cache is bounded.
    if (captions_.size() >= 512) captions_.clear();
    QImage image(size * f, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(f, f);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(SkinFont(item.fontIndex));
    p.setPen(colour);
    p.drawText(QRect(QPoint(0, 0), size), Alignment(item.textFormat), text);
    p.end();
    return *captions_.insert(key, image);
}

void SkinWindow::PaintCaption(QPainter& canvas, const SkinItem& item) {
    const QString text = item.caption(CurrentLanguage());
    if (text.isEmpty()) return;
    const QColor colour = ToColor(item.checked ? item.checkedTextColour : item.textColour);
    QRect r = ToQRect(item.design);
    // A list row's text stays clear of the outline its row gets when lit or selected.
    if (item.scaledText) r.adjust(kRowTextInset, 0, -kRowTextInset, 0);
    // Labels and list rows alike are drawn on the design-size canvas.
    if (r.isEmpty()) return;
    canvas.drawImage(QRectF(r), CaptionImage(item, text, colour, r.size()));
}

void SkinWindow::paintEvent(QPaintEvent* e) {
    if (isMinimized()) return;
    BeforePaint();
    const double dpr = devicePixelRatioF();  // asks the screen: once per paint
    composeFactor_ = FactorFor(dpr);
    const int f = composeFactor_;
    const QSize design = DesignSize();
    // Window pixels per design pixel, as the window was sized.
    const double sx = static_cast<double>(width()) / design.width();
    const double sy = static_cast<double>(height()) / design.height();
    // The design rectangle behind the region to paint, a pixel wider for the smooth stretch.
    const QRect region = e->rect();
    const QRect dirty = QRect(QPoint(static_cast<int>(std::floor(region.left() / sx)) - 1,
                                     static_cast<int>(std::floor(region.top() / sy)) - 1),
                              QPoint(static_cast<int>(std::ceil((region.right() + 1) / sx)) + 1,
                                     static_cast<int>(std::ceil((region.bottom() + 1) / sy)) + 1)) &
                        QRect(QPoint(0, 0), design);
    if (dirty.isEmpty()) return AfterPaint();
    const bool direct = std::abs(sx * dpr - f) < 0.01 && std::abs(sy * dpr - f) < 0.01;
    QPainter p(this);
    // One composed pixel per device pixel: copied to the window in device coordinates, rectangle
    // by rectangle of the paint region, each a plain line copy. Under the region itself (shaped
    // windows have one of many rectangles) every drawing is blended span by span on Qt's pool.
    const auto copyOut = [&p, e, dpr](const QImage& from, const QRect& within) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.scale(1 / dpr, 1 / dpr);
        for (const QRect& r : e->region()) {
            const QRect device =
                QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect() & within;
            if (device.isEmpty()) continue;
            p.setClipRect(device);
            p.drawImage(device.topLeft(), from, device);
        }
        p.restore();
    };
    std::size_t state = 0;
    if (PaintState(&state)) {
        // The composition is kept: a paint whose state is the last one's only copies it. A
        // changed state is composed again where the window was invalidated, which is where it
        // changed (as with any widget, a change that is not invalidated is not shown).
        const QSize size = design * f;
        QRect recompose;
        if (composed_.size() != size || !composedKept_) {
            if (composed_.size() != size) composed_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            recompose = QRect(QPoint(0, 0), design);
        } else if (state != composedState_) {
            recompose = dirty;
        }
        if (!recompose.isEmpty()) {
            QPainter c(&composed_);
            c.scale(f, f);
            // Unlike the window, the kept image has no paint region of its own: without the
            // clip, captions and extras reaching past the changed part would be drawn twice.
            c.setClipRect(recompose);
            Compose(c, recompose);
        }
        composedState_ = state;
        composedKept_ = true;
        if (direct) {
            copyOut(composed_, composed_.rect());
        } else {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 0, design.width() * sx, design.height() * sy), composed_);
        }
    } else if (direct) {
        // Composed afresh over the part to paint on a window-size scratch image (kept for the
        // next paint: only its allocation is saved), then copied out. Compose fills the whole
        // dirty rectangle first, so what the last paint left there never shows.
        const QSize size = design * f;
        if (composed_.size() != size) composed_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        composedKept_ = false;
        QPainter c(&composed_);
        c.scale(f, f);
        c.setClipRect(dirty);  // as the paint region bounded it on the window: extras reach far
        Compose(c, dirty);
        c.end();
        copyOut(composed_, QRect(dirty.topLeft() * f, dirty.size() * f));
    } else {
        composed_ = QImage();
        QImage canvas(dirty.size() * f, QImage::Format_ARGB32_Premultiplied);
        QPainter c(&canvas);
        c.scale(f, f);
        c.translate(-dirty.topLeft());
        Compose(c, dirty);
        c.end();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(dirty.left() * sx, dirty.top() * sy, dirty.width() * sx, dirty.height() * sy), canvas);
    }
    p.end();
    AfterPaint();
}

bool SkinWindow::PaintState(std::size_t* state) {
    // Run on every paint: a plain mix of packed fields, items of other pages skipped.
    std::uint64_t h = 0;
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    auto pack = [](const layout::Rect& r) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.left)) |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.top)) << 16 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.right)) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.bottom)) << 48;
    };
    mix(static_cast<std::uint64_t>(page_) << 8 | static_cast<std::uint64_t>(composeFactor_));
    for (const QImage* image : {&images_.normal, &images_.hover, &images_.checked, &images_.normal2x, &images_.hover2x,
                                &images_.checked2x})
        mix(static_cast<std::uint64_t>(image->cacheKey()));
    const Language language = CurrentLanguage();
    mix(qHash(QString::fromUtf8(CodeOf(language))));
    for (const SkinItem& item : items_) {
        if (!TakesPart(item)) continue;
        const bool lit = !item.textOnly && item.rect.contains(lastMousePoint_.x(), lastMousePoint_.y());
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.id)) << 32 |
            static_cast<std::uint64_t>(item.checked) | static_cast<std::uint64_t>(lit) << 1 |
            static_cast<std::uint64_t>(item.visible) << 2 | static_cast<std::uint64_t>(item.textOnly) << 3 |
            static_cast<std::uint64_t>(item.scaledText) << 4 | static_cast<std::uint64_t>(item.fontIndex & 0xFF) << 8 |
            static_cast<std::uint64_t>(item.textFormat & 0xFFFF) << 16);
        mix(pack(item.rect));
        mix(pack(item.design));
        mix(static_cast<std::uint64_t>(item.textColour) << 32 | item.checkedTextColour);
        if ((item.textOnly || item.scaledText) && item.visible) mix(qHash(item.caption(language)));
    }
    if (FocusShown()) mix(static_cast<std::uint64_t>(focusIndex_ + 1) << 1 | (focusWidget() && focusWidget() != this));
    if (dragging_) {
        mix(static_cast<std::uint64_t>(pressIndex_ + 1) << 32 | static_cast<std::uint32_t>(dragTarget_ + 1));
        mix(static_cast<std::uint64_t>(std::lround(dragPoint_.x() * 8)) << 32 |
            static_cast<std::uint32_t>(std::lround(dragPoint_.y() * 8)));
    }
    std::size_t seed = static_cast<std::size_t>(h);
    if (!AddPaintState(seed)) return false;
    *state = seed;
    return true;
}
}  // namespace qv::skin
