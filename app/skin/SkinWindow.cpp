/*
 * Provides a frameless, skinned dialog base. It draws itself from SkinImages, hit-tests the
 * SkinItems of its layout table, and creates hidden Qt child controls for the table's control
 * rows, placing them per page. Mouse handling sorts each press into item, sizing band or caption:
 * the caption moves the window, and item presses become clicks, double clicks, right clicks or
 * item-to-item drags delivered through virtual hooks. Interactive item rectangles are in window
 * coordinates, scaled by scale_, while labels and drag points stay in design coordinates. The
 * constructor prepares images, size and position first, then items, controls, placement and
 * finally the shape mask.
 */
#include "app/skin/SkinWindow.h"

#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <algorithm>
#include <utility>
#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolTip>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/QtLayout.h"
#include "app/skin/SkinAccessible.h"
#include "app/skin/UiScale.h"

namespace qv::skin {

QFont SkinFont(int index) {
    QFont font(QString::fromLatin1(kSkinFontFamily));
    // An index of zero or less keeps the family's default size; a positive index is a pixel
    // height.
    if (index > 0) font.setPixelSize(index);
    return font;
}

// A null widget is ignored. The colours are set in all three palette groups so that a disabled
// field looks the same as an enabled one.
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
    // Scroll areas lose their frame and their own scroll bars; any scrolling comes from a separate
    // skinned bar control.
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

// The UI scale is floored at 1.0. A window with a parent is a frameless dialog, one without a
// parent a frameless top-level window.
SkinWindow::SkinWindow(layout::WindowId window, ConfigDocument& doc, SkinImages images, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | (parent ? Qt::Dialog : Qt::Window)),
      window_(window), doc_(doc), model_(doc.DeviceModel), scale_(doc.UiScale < 1.0f ? 1.0f : doc.UiScale),
      images_(std::move(images)) {
    const layout::WindowLayout& table = layout::LayoutOf(window);
    if (images_.normal.isNull()) {
        // Never expected (the program checks its artwork first), but keep the window usable.
        images_.normal = QImage(table.designWidth, table.designHeight, QImage::Format_ARGB32_Premultiplied);
        images_.normal.fill(QColor(0x1B, 0x1D, 0x21));
        // The fill is marked as not yet keyed for any colour, so PrepareImages treats it as made
        // elsewhere.
        images_.keyedFor = -1;
    }
    PrepareImages();
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // Tab reaches the window's items; a click never moves the keys away from an edit.
    setFocusPolicy(Qt::TabFocus);
    InstallSkinAccessibility();

    // The fixed window size is the design size times scale_, for example a 400 by 300 design at
    // scale 1.5 gives about 600 by 450.
    const QSize design = DesignSize();
    const int w = ScaleLength(design.width(), scale_);
    const int h = ScaleLength(design.height(), scale_);
    setFixedSize(w, h);
    // Centres on the primary screen using the unrounded scaled size; an owner, when present,
    // overrides this just below.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + static_cast<int>((static_cast<float>(area.width()) - static_cast<float>(design.width()) * scale_) / 2),
             area.top() + static_cast<int>((static_cast<float>(area.height()) - static_cast<float>(design.height()) * scale_) / 2));
    }
    if (parent) {
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - QPoint(w / 2, h / 2));
    }
    // The order matters: PlaceControls positions widgets that CreateControls made, and ApplyShape
    // needs the final fixed size.
    SetItems(layout::ItemsFor(window, model_));
    CreateControls();
    PlaceControls();
    ApplyShape();

    tipTimer_ = new QTimer(this);
    tipTimer_->setSingleShot(true);
    // A tip appears 100 ms after the hovered tip text changes.
    tipTimer_->setInterval(100);
    connect(tipTimer_, &QTimer::timeout, this, [this] {
        // The item may have been chosen since the mouse came onto it: its state now decides.
        activeTip_ = HoveredTip();
        // Nothing shows if the item is now checked or left, or if the window is hidden.
        if (activeTip_.isEmpty() || !isVisible()) return;
        QPalette palette = QToolTip::palette();
        palette.setColor(QPalette::ToolTipText, QColor(0, 0, 0xFF));
        palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0));
        QToolTip::setPalette(palette);
        QToolTip::showText(mapToGlobal(lastMousePoint_), activeTip_, this);
    });

    // Messages posted to the sink arrive in the OnWindowMessage hook for as long as the sink
    // lives.
    sink_ = std::make_unique<WindowMessageSink>(
        [this](unsigned msg, std::uintptr_t w2, std::intptr_t l) { OnWindowMessage(msg, w2, l); });
}

SkinWindow::~SkinWindow() {
    // After this no poster reaches the window; messages still queued die with the sink.
    sink_.reset();
}

Language SkinWindow::CurrentLanguage() const { return doc_.Language; }

void SkinWindow::PrepareImages() {
    // Images from the artwork cache come ready and are shared with it; only images made
    // elsewhere (tests, the stand-in background) are keyed out here.
    const layout::Rgb key = layout::LayoutOf(window_).keyColour;
    // Images already keyed for this window's key colour are left as they are.
    if (images_.keyedFor == static_cast<std::int64_t>(key)) return;
    for (QImage* image : {&images_.normal, &images_.hover, &images_.checked, &images_.normal2x, &images_.hover2x,
                          &images_.checked2x})
        *image = WindowReady(std::move(*image), key);
    images_.keyedFor = key;
}

void SkinWindow::SetImages(SkinImages images) {
    // A set without a normal image is ignored, so the window keeps its current look and shape.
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

// Answers the index of the first item with that id, or -1.
int SkinWindow::FindItemById(int id) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return static_cast<int>(i);
    return -1;
}

SkinItem* SkinWindow::ItemById(int id) {
    const int i = FindItemById(id);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

void SkinWindow::SetChecked(int id, bool checked) {
    // Only the first item with the id changes, whereas SetVisible changes every item with it.
    // Neither one repaints.
    if (SkinItem* item = ItemById(id)) item->checked = checked;
}

bool SkinWindow::IsChecked(int id) const {
    const int index = FindItemById(id);
    return index >= 0 && items_[static_cast<std::size_t>(index)].checked;
}

void SkinWindow::SetVisible(int id, bool visible) {
    for (SkinItem& item : items_)
        if (item.id == id) item.visible = visible;
}

// A page change drops any pending or shown tip, re-places the controls for the new page and
// repaints.
void SkinWindow::SetPage(int page) {
    page_ = page;
    activeTip_.clear();
    if (tipTimer_) tipTimer_->stop();
    QToolTip::hideText();
    PlaceControls();
    update();
}

// --- Child controls ---------------------------------------------------------------------------

void SkinWindow::CreateControls() {
    for (const layout::ControlSpec& row : layout::ControlsFor(window_, model_)) {
        // Each id gets one widget, made from its first row. Bar rows get no widget at all. Later
        // rows with the same id, on other pages, only place that widget.
        if (controls_.count(row.id) || row.kind == layout::ControlKind::Bar) continue;
        QWidget* widget = nullptr;
        switch (row.kind) {
        case layout::ControlKind::NumberEdit:
        case layout::ControlKind::TextEdit: {
            auto* edit = new QLineEdit(this);
            if (row.kind == layout::ControlKind::NumberEdit)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            else
                edit->setAlignment(Qt::AlignCenter);
            widget = edit;
            break;
        }
        case layout::ControlKind::TextBox: {
            auto* box = new QPlainTextEdit(this);
            box->setReadOnly(true);
            box->setTextInteractionFlags(Qt::NoTextInteraction);
            box->setFocusPolicy(Qt::NoFocus);
            widget = box;
            break;
        }
        case layout::ControlKind::VScrollBar: {
            auto* bar = new CSkinScrollBar(Qt::Vertical, this);
            QString error;
            const QImage skin = Artwork::Instance().Bitmap(layout::kScrollBarSkinId, &error);
            // Without the artwork the bar keeps no bitmap and its paintEvent draws nothing.
            if (!skin.isNull()) bar->SetBitmap(skin);
            widget = bar;
            break;
        }
        case layout::ControlKind::Bar: break;
        }
        if (!widget) continue;
        // The object name is the control id in decimal.
        widget->setObjectName(QString::number(row.id));
        if (row.kind != layout::ControlKind::VScrollBar) {
            StyleTextField(widget);
            widget->setFont(SkinFont(ScaleLength(row.fontHeight, scale_)));
        }
        // Every control starts hidden; PlaceControls decides what shows.
        widget->hide();
        widget->installEventFilter(this);  // its Tab key moves through the window's stops
        controls_[row.id] = widget;
    }
}

const layout::ControlSpec* SkinWindow::RowOnPage(int id) const {
    for (const layout::ControlSpec& row : layout::LayoutOf(window_).controls)
        if (row.id == id && row.appliesTo(model_) && (row.page == 0 || row.page == page_)) return &row;
    return nullptr;
}

void SkinWindow::PlaceControls() {
    for (auto& [id, widget] : controls_) {
        const layout::ControlSpec* row = RowOnPage(id);
        if (!row) {
            widget->hide();
            widget->setEnabled(false);
            continue;
        }
        // The rectangle can differ per language.
        const layout::Rect r = PlaceInFrame(row->rectFor(CurrentLanguage()), row->frame, scale_);
        int width = r.width();
        // A skinned bar keeps the one-cell thickness its bitmap set, whatever the row's width.
        if (auto* bar = qobject_cast<CSkinScrollBar*>(widget); bar && bar->CellSize() > 0) width = bar->CellSize();
        widget->setGeometry(r.left, r.top, width, r.height());
        const bool onDemand = (row->flags & layout::kControlOnDemand) != 0;
        // An on-demand control stays hidden and disabled here; something else must show it.
        widget->setEnabled(!onDemand && (row->flags & layout::kControlDisabled) == 0);
        widget->setVisible(!onDemand);
    }
    ApplyControlNames();
}

void SkinWindow::ApplyControlNames() {
    // Names are re-applied after each placement, in the current language.
    for (const auto& [id, name] : controlNames_)
        if (QWidget* widget = Control(id)) widget->setAccessibleName(name.in(CurrentLanguage()));
}

void SkinWindow::SetControlName(int controlId, Bilingual<QString> name) {
    // The name is stored even when no such control exists yet, and a later ApplyControlNames
    // applies it.
    controlNames_[controlId] = std::move(name);
    if (QWidget* widget = Control(controlId)) widget->setAccessibleName(controlNames_[controlId].in(CurrentLanguage()));
}

QString SkinWindow::ControlName(int controlId) const {
    const auto name = controlNames_.find(controlId);
    return name == controlNames_.end() ? QString() : name->second.in(CurrentLanguage());
}

int SkinWindow::BarPercent(int barId) const {
    const auto percent = barPercents_.find(barId);
    // -1 means no percentage has been recorded for the bar.
    return percent == barPercents_.end() ? -1 : percent->second;
}

// Falls back in order: caption, tip, a fixed name for the title-bar icons, the label overlapping
// the item most, then a label just to its right.
QString SkinWindow::AccessibleName(const SkinItem& item) const {
    const Language language = CurrentLanguage();
    if (!item.caption(language).isEmpty()) return item.caption(language);
    if (!item.tip(language).isEmpty()) return item.tip(language);
    // The title-bar icons, by the glyph the artwork draws.
    static const std::pair<const char*, Bilingual<const char*>> kIcons[] = {
        {"help", {"帮助", "Help"}}, {"hide", {"隐藏", "Hide"}}, {"close", {"关闭", "Close"}}};
    if (item.kind == layout::ItemKind::IconButton)
        for (const auto& [legend, name] : kIcons)
            if (item.legend == QLatin1String(legend)) return QString::fromUtf8(name.in(language));
    // Buttons wear their captions as labels drawn over them: the label covering most of it.
    const SkinItem* best = nullptr;
    long long bestArea = 0;
    for (const SkinItem& label : items_) {
        if (!label.textOnly || !label.visible || !TakesPart(label) || label.caption(language).isEmpty()) continue;
        // Overlap is measured in design coordinates. For a label at 10..50 by 5..25 over an item
        // at 0..40 by 0..20, w is 30, h is 15 and the area is 450. The largest area wins, and ties
        // keep the earlier label.
        const long long w = std::min(label.design.right, item.design.right) - std::max(label.design.left, item.design.left);
        const long long h = std::min(label.design.bottom, item.design.bottom) - std::max(label.design.top, item.design.top);
        if (w <= 0 || h <= 0 || w * h <= bestArea) continue;
        best = &label;
        bestArea = w * h;
    }
    if (best) return best->caption(language);
    // A small radio or check box has its caption beside it, to the right on its line.
    int bestGap = 0;
    for (const SkinItem& label : items_) {
        if (!label.textOnly || !label.visible || !TakesPart(label) || label.caption(language).isEmpty()) continue;
        // The label may start up to 2 pixels before the item's right edge or up to 24 after it,
        // with its vertical centre inside the item. The smallest gap wins.
        const int gap = label.design.left - item.design.right;
        const int centre = (label.design.top + label.design.bottom) / 2;
        if (gap < -2 || gap > 24 || centre < item.design.top || centre > item.design.bottom) continue;
        if (best && gap >= bestGap) continue;
        best = &label;
        bestGap = gap;
    }
    return best ? best->caption(language) : QString();
}

QString SkinWindow::AccessibleDescription(const SkinItem& item) const {
    const QString tip = item.tip(CurrentLanguage());
    // A tip that already serves as the name is not repeated as the description.
    return tip == AccessibleName(item) ? QString() : tip;
}

QWidget* SkinWindow::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}
QLineEdit* SkinWindow::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QPlainTextEdit* SkinWindow::TextBox(int id) const { return qobject_cast<QPlainTextEdit*>(Control(id)); }
CSkinScrollBar* SkinWindow::ScrollBar(int id) const { return qobject_cast<CSkinScrollBar*>(Control(id)); }

layout::Rect SkinWindow::ControlRect(int id) const {
    const layout::ControlSpec* row = RowOnPage(id);
    return row ? row->rectFor(CurrentLanguage()) : layout::Rect{};
}


// Default hooks do nothing; subclasses override the ones they need.
void SkinWindow::PaintItemExtras(QPainter&, const SkinItem&) {}
void SkinWindow::PaintOverlay(QPainter&) {}
void SkinWindow::OnItemClicked(const SkinItem&) {}
void SkinWindow::OnItemDoubleClicked(const SkinItem&) {}
void SkinWindow::OnItemRightClicked(const SkinItem&, QPoint) {}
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

// A null box is ignored. The design rectangle and font height are both scaled by scale_.
void SkinWindow::PlaceTextBox(QWidget* box, const layout::Rect& design, int fontHeight) {
    if (!box) return;
    const layout::Rect r = ScaleRect(design, scale_);
    box->setGeometry(r.left, r.top, r.width(), r.height());
    box->setFont(SkinFont(ScaleLength(fontHeight, scale_)));
}

// As a side effect, this records the mouse point, marks every interactive item under the point as
// hovered, repaints items whose hover changed and refreshes the tip. Off the items, the right and
// bottom bands report sizing zones and everything else reports the caption.
HitZone SkinWindow::HitTest(QPoint client) {
    lastMousePoint_ = client;
    bool onItem = false;
    for (SkinItem& item : items_) {
        if (!item.interactive() || !TakesPart(item)) continue;
        if (item.rect.contains(client.x(), client.y())) {
            onItem = true;
            if (!item.hovered) InvalidateItem(item);
            item.hovered = true;
        } else {
            if (item.hovered) InvalidateItem(item);
            item.hovered = false;
        }
    }
    UpdateTip();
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

// When items overlap, the first interactive one in table order wins.
int SkinWindow::ItemAt(QPoint client) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SkinItem& item = items_[i];
        if (item.interactive() && TakesPart(item) && item.rect.contains(client.x(), client.y()))
            return static_cast<int>(i);
    }
    return -1;
}

QString SkinWindow::HoveredTip() const {
    for (const SkinItem& item : items_)
        if (item.interactive() && TakesPart(item) && item.hovered && !item.checked) return item.tip(CurrentLanguage());
    return {};
}

// The tip timer restarts only when the tip text changes, and the shown tip hides at once.
void SkinWindow::UpdateTip() {
    if (!showsTips_) return;
    const QString tip = HoveredTip();
    if (tip == activeTip_) return;
    activeTip_ = tip;
    QToolTip::hideText();
    if (tip.isEmpty()) tipTimer_->stop();
    else tipTimer_->start();
}

void SkinWindow::ClickAt(QPoint client) {
    const int index = ItemAt(client);
    if (index < 0) return;
    // The item is copied because the handler may rebuild items_.
    const SkinItem item = items_[static_cast<std::size_t>(index)];
    OnItemClicked(item);
}

void SkinWindow::ClickItem(int id) {
    const SkinItem* item = ItemById(id);
    if (!item || !item->interactive()) return;
    // Integer centre: a rectangle from 10 to 30 gives 20.
    const QPoint centre((item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2);
    // Hover is brought to the item first. The click then goes to whichever item ItemAt finds at
    // the centre, the first one in table order.
    HitTest(centre);
    if (ItemAt(centre) >= 0) ClickAt(centre);
}

void SkinWindow::mousePressEvent(QMouseEvent* e) {
    // The mouse takes over: the ring goes, the keyboard carries on from what was pressed.
    controlKey_ = nullptr;
    if (focusShown_) {
        InvalidateFocus();
        focusShown_ = false;
    }
    if (e->button() != Qt::LeftButton) return QDialog::mousePressEvent(e);
    const QPoint pos = e->position().toPoint();
    const HitZone zone = HitTest(pos);
    // A press moves keyboard focus only to a focusable item.
    if (const int pressed = ItemAt(pos); pressed >= 0 && Focusable(items_[static_cast<std::size_t>(pressed)]))
        SetFocusItem(pressed);
    pressedOnItem_ = zone == HitZone::Client;
    pressPoint_ = pos;
    const int index = pressedOnItem_ ? ItemAt(pos) : -1;
    // Only a press on a draggable item can later start a drag.
    pressIndex_ = index >= 0 && CanDragItem(items_[static_cast<std::size_t>(index)]) ? index : -1;
    dragging_ = false;
    if (zone == HitZone::Caption) {
        QWindow* handle = windowHandle();
        // The window manager moves the window when it can; otherwise the move events below do it.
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
    // During a manual move, events drive only the window position: no hover and no drag.
    if (manualMove_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - moveOffset_);
        return;
    }
    HitTest(e->position().toPoint());
    // Drags are tracked only while the left button is held.
    if (e->buttons() & Qt::LeftButton) TrackDrag(e->position().toPoint());
}

bool SkinWindow::TrackDrag(QPoint client) {
    if (pressIndex_ < 0 || !pressedOnItem_) return false;
    // The drag starts once the pointer passes the platform drag distance; after that it stays
    // started until release.
    if (!dragging_ && (client - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return false;
    dragging_ = true;
    dragTarget_ = DropTargetAt(client);
    const QSize design = DesignSize();
    // The pointer is converted to design coordinates: with a 600-pixel-wide window and a 400-pixel
    // design, x 300 becomes 200. The max guards against a zero size.
    dragPoint_ = QPointF(client.x() * static_cast<double>(design.width()) / std::max(1, width()),
                         client.y() * static_cast<double>(design.height()) / std::max(1, height()));
    activeTip_.clear();
    update();
    return true;
}

int SkinWindow::DropTargetAt(QPoint client) const {
    const int index = ItemAt(client);
    // An item cannot be dropped on itself or on an item that is not draggable.
    if (index < 0 || index == pressIndex_ || !CanDragItem(items_[static_cast<std::size_t>(index)])) return -1;
    return index;
}

// The drag is labelled with the item's caption unless a subclass says otherwise.
QString SkinWindow::DragLabel(const SkinItem& item) const { return item.caption(CurrentLanguage()); }

void SkinWindow::mouseReleaseEvent(QMouseEvent* e) {
    // A right release on an item calls the hook with the global point; no press or drag state is
    // touched.
    if (e->button() == Qt::RightButton) {
        const int index = ItemAt(e->position().toPoint());
        if (index >= 0) {
            const SkinItem item = items_[static_cast<std::size_t>(index)];
            OnItemRightClicked(item, e->globalPosition().toPoint());
        }
        return;
    }
    if (e->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(e);
    // The release that ends a manual move does nothing else.
    if (manualMove_) {
        manualMove_ = false;
        return;
    }
    // TrackDrag also catches a drag whose threshold is first crossed at the release itself.
    if (dragging_ || TrackDrag(e->position().toPoint())) {
        const int source = pressIndex_;
        const int target = DropTargetAt(e->position().toPoint());
        dragging_ = false;
        pressedOnItem_ = false;
        pressIndex_ = -1;
        update();
        if (target >= 0) {
            // Copies: the handler may rebuild the items.
            const SkinItem dragged = items_[static_cast<std::size_t>(source)];
            const SkinItem onto = items_[static_cast<std::size_t>(target)];
            OnItemDropped(dragged, onto, e->modifiers());
        }
        return;
    }
    // A release without a drag ends any pending press.
    pressIndex_ = -1;
    // Only a press that started on an item clicks; a drag of the window never does.
    if (pressedOnItem_) {
        pressedOnItem_ = false;
        // The modifiers are visible to OnItemClicked during this call only.
        clickModifiers_ = e->modifiers();
        ClickAt(e->position().toPoint());
        clickModifiers_ = Qt::NoModifier;
    }
}

void SkinWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const bool onItem = HitTest(pos) == HitZone::Client;
    // With one click per double click, the release after this press acts no more.
    pressedOnItem_ = onItem && doubleClicks_ == DoubleClickPolicy::TwoClicks;
    const int index = ItemAt(pos);
    if (index < 0) return;
    const SkinItem item = items_[static_cast<std::size_t>(index)];
    OnItemDoubleClicked(item);
}

void SkinWindow::leaveEvent(QEvent* e) {
    // The last hovered item stays lit (as the hit test left it); only the tip goes.
    activeTip_.clear();
    if (tipTimer_) tipTimer_->stop();
    QDialog::leaveEvent(e);
}

}  // namespace qv::skin
