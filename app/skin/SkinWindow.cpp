#include "app/skin/SkinWindow.h"

#include <QAbstractScrollArea>
#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include "app/layout/Layouts.h"
#include "app/skin/UiScale.h"

namespace qv::skin {

namespace {

QColor ToColor(layout::Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

QRect ToQRect(const layout::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Key-coloured pixels become transparent, so the window takes the artwork's shape.
QImage KeyedOut(const QImage& source, layout::Rgb key) {
    if (source.isNull()) return source;
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyPixel = 0xFF000000u | key;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == keyPixel) line[x] = 0;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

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

}  // namespace

QFont SkinFont(int index) {
    QFont font(QString::fromLatin1(kSkinFontFamily));
    if (index > 0) font.setPixelSize(index);
    return font;
}

void StyleTextField(QWidget* field) {
    if (!field) return;
    QPalette palette = field->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, ToColor(kTextFieldBackground));
        palette.setColor(group, QPalette::Window, ToColor(kTextFieldBackground));
        palette.setColor(group, QPalette::Text, ToColor(kTextFieldText));
        palette.setColor(group, QPalette::WindowText, ToColor(kTextFieldText));
    }
    field->setPalette(palette);
    field->setAutoFillBackground(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) {
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // A read-only text box shows no caret.
    if (auto* text = qobject_cast<QPlainTextEdit*>(field); text && text->isReadOnly()) text->setCursorWidth(0);
    if (auto* rich = qobject_cast<QTextEdit*>(field); rich && rich->isReadOnly()) rich->setCursorWidth(0);
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->setFrame(false);
}

SkinWindow::SkinWindow(layout::WindowId window, int model, float uiScale, SkinImages images, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | (parent ? Qt::Dialog : Qt::Window)),
      window_(window), model_(model), scale_(uiScale < 1.0f ? 1.0f : uiScale), images_(std::move(images)) {
    const layout::WindowLayout& table = layout::LayoutOf(window);
    if (images_.normal.isNull()) {
        // Never expected (the program checks its artwork first), but keep the window usable.
        images_.normal = QImage(table.designWidth, table.designHeight, QImage::Format_ARGB32_Premultiplied);
        images_.normal.fill(QColor(0x1B, 0x1D, 0x21));
    }
    PrepareImages();
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);

    const QSize design = DesignSize();
    const int w = ScaleLength(design.width(), scale_);
    const int h = ScaleLength(design.height(), scale_);
    setFixedSize(w, h);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + static_cast<int>((static_cast<float>(area.width()) - static_cast<float>(design.width()) * scale_) / 2),
             area.top() + static_cast<int>((static_cast<float>(area.height()) - static_cast<float>(design.height()) * scale_) / 2));
    }
    if (parent) {
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - QPoint(w / 2, h / 2));
    }
    SetItems(layout::ItemsFor(window, model));
    ApplyShape();

    sink_ = std::make_unique<WindowMessageSink>(
        [this](unsigned msg, std::uintptr_t w2, std::intptr_t l) { OnWindowMessage(msg, w2, l); });
}

SkinWindow::~SkinWindow() {
    // After this no poster reaches the window; messages still queued die with the sink.
    sink_.reset();
}

void SkinWindow::PrepareImages() {
    const layout::Rgb key = layout::LayoutOf(window_).keyColour;
    images_.normal = KeyedOut(images_.normal, key);
    images_.hover = KeyedOut(images_.hover, key);
    images_.checked = KeyedOut(images_.checked, key);
}

void SkinWindow::SetImages(SkinImages images) {
    if (images.normal.isNull()) return;
    images_ = std::move(images);
    PrepareImages();
    ApplyShape();
    update();
}

void SkinWindow::SetItems(const std::vector<layout::ItemSpec>& specs) {
    items_.clear();
    items_.reserve(specs.size());
    for (const auto& spec : specs) {
        SkinItem item = SkinItem::FromSpec(spec);
        // Labels stay in design coordinates: they are drawn on the design-size canvas.
        if (!item.textOnly) item.rect = ScaleRect(item.rect, scale_);
        items_.push_back(std::move(item));
    }
    update();
}

int SkinWindow::FindItemById(int id) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return static_cast<int>(i);
    return -1;
}

SkinItem* SkinWindow::ItemById(int id) {
    const int i = FindItemById(id);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

void SkinWindow::SetLanguage(std::string language) {
    language_ = std::move(language);
    update();
}

bool SkinWindow::ItemTakesPart(const SkinItem& item) const { return item.visible; }

void SkinWindow::PaintItemExtras(QPainter&, const SkinItem&) {}
void SkinWindow::OnItemClicked(int) {}
void SkinWindow::OnItemDoubleClicked(int) {}
void SkinWindow::OnWindowMessage(unsigned, std::uintptr_t, std::intptr_t) {}

void SkinWindow::ApplyShape() {
    // The shape follows the normal image; it also makes clicks outside it pass through.
    const QImage alpha = images_.normal.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage mask = alpha.createAlphaMask();
    if (!mask.isNull()) setMask(QBitmap::fromImage(mask));
}

void SkinWindow::InvalidateItem(const SkinItem& item) {
    // One pixel around: the smooth stretch blends each pixel with its neighbours.
    update(ToQRect(item.rect).adjusted(-2, -2, 2, 2));
}

void SkinWindow::PlaceTextBox(QWidget* box, const layout::Rect& design, int fontHeight) {
    if (!box) return;
    const layout::Rect r = ScaleRect(design, scale_);
    box->setGeometry(r.left, r.top, r.width(), r.height());
    box->setFont(SkinFont(ScaleLength(fontHeight, scale_)));
}

HitZone SkinWindow::HitTest(QPoint client) {
    lastMousePoint_ = client;
    bool onItem = false;
    for (SkinItem& item : items_) {
        if (!item.interactive() || !ItemTakesPart(item)) continue;
        if (item.rect.contains(client.x(), client.y())) {
            onItem = true;
            if (!item.hovered) InvalidateItem(item);
            item.hovered = true;
        } else {
            if (item.hovered) InvalidateItem(item);
            item.hovered = false;
        }
    }
    if (onItem) return HitZone::Client;
    const int w = width();
    const int h = height();
    const bool right = client.x() > w - kSizingBand;
    const bool bottom = client.y() > h - kSizingBand;
    if (right && bottom) return HitZone::BottomRight;
    if (right) return HitZone::Right;
    if (bottom) return HitZone::Bottom;
    return HitZone::Caption;
}

int SkinWindow::ItemAt(QPoint client) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SkinItem& item = items_[i];
        if (item.interactive() && ItemTakesPart(item) && item.rect.contains(client.x(), client.y()))
            return static_cast<int>(i);
    }
    return -1;
}

void SkinWindow::ClickAt(QPoint client) {
    const int index = ItemAt(client);
    if (index >= 0) OnItemClicked(items_[static_cast<std::size_t>(index)].id);
}

QImage SkinWindow::ComposeCanvas() {
    BeforePaint();
    QImage canvas = images_.normal.copy();
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const SkinItem& item : items_) {
        if (!item.used() || !ItemTakesPart(item)) continue;
        if (!item.textOnly) {
            const QImage* source = nullptr;
            if (item.checked) source = &images_.checked;
            else if (item.rect.contains(lastMousePoint_.x(), lastMousePoint_.y())) source = &images_.hover;
            if (source && !source->isNull()) {
                const QRect region = ToQRect(DesignRegion(item.rect, scale_));
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(region.topLeft(), *source, region);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
        }
        PaintItemExtras(p, item);
        if (item.textOnly) PaintLabel(p, item);
    }
    p.end();
    AfterPaint();
    return canvas;
}

void SkinWindow::PaintLabel(QPainter& canvas, const SkinItem& item) {
    const QString text = item.caption(CurrentLanguage());
    if (text.isEmpty()) return;
    canvas.setFont(SkinFont(item.fontIndex));
    canvas.setPen(ToColor(item.checked ? item.checkedTextColour : item.textColour));
    canvas.drawText(ToQRect(item.rect), Alignment(item.textFormat), text);
}

void SkinWindow::paintEvent(QPaintEvent*) {
    if (isMinimized()) return;
    const QImage canvas = ComposeCanvas();
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale_ != 1.0f);
    p.drawImage(QRect(0, 0, ScaleLength(canvas.width(), scale_), ScaleLength(canvas.height(), scale_)), canvas);
}

void SkinWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QDialog::mousePressEvent(e);
    const QPoint pos = e->position().toPoint();
    const HitZone zone = HitTest(pos);
    pressedOnItem_ = zone == HitZone::Client;
    if (zone == HitZone::Caption) {
        QWindow* handle = windowHandle();
        if (!handle || !handle->startSystemMove()) {
            // No window manager to move us (bare X server, offscreen): move from the events.
            manualMove_ = true;
            moveOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
        }
    }
    // The sizing bands report their codes but the layout is fixed: the window keeps its size.
    e->accept();
}

void SkinWindow::mouseMoveEvent(QMouseEvent* e) {
    if (manualMove_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - moveOffset_);
        return;
    }
    HitTest(e->position().toPoint());
}

void SkinWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(e);
    if (manualMove_) {
        manualMove_ = false;
        return;
    }
    // Only a press that started on an item clicks; a drag of the window never does.
    if (pressedOnItem_) {
        pressedOnItem_ = false;
        ClickAt(e->position().toPoint());
    }
}

void SkinWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    pressedOnItem_ = HitTest(pos) == HitZone::Client;
    const int index = ItemAt(pos);
    if (index >= 0) OnItemDoubleClicked(items_[static_cast<std::size_t>(index)].id);
}

}  // namespace qv::skin
