// The skinned window's keyboard focus: Tab from group to group in reading order, arrows within
// a group by geometry, Enter and Space as a click, and the focus ring in the accent colour.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "app/skin/QtLayout.h"
#include "app/skin/SkinAccessible.h"
#include "app/skin/SkinWindow.h"
#include "app/skin/UiScale.h"

namespace qv::skin {

namespace {

// Items whose tops differ by less than a row band read as one line (a layer button beside the
// first row of keys).
constexpr int kReadingRow = 16;

// Kinds whose items form one group that the arrows move through.
bool Grouped(layout::ItemKind kind) {
    using K = layout::ItemKind;
    return kind == K::Key || kind == K::LayerButton || kind == K::Tab || kind == K::Radio || kind == K::Choice ||
           kind == K::Swatch;
}

// Kinds where the checked item is the one Tab lands on (the chosen tab, radio, layer).
bool EntersAtChecked(layout::ItemKind kind) {
    using K = layout::ItemKind;
    return kind == K::LayerButton || kind == K::Tab || kind == K::Radio;
}

std::tuple<int, int> ReadingKey(const layout::Rect& design) { return {design.top / kReadingRow, design.left}; }

QPoint Centre(const layout::Rect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Where an item is now, in design coordinates (windows may move items after the tables).
layout::Rect Where(const SkinItem& item, float scale) { return item.textOnly ? item.design : DesignRegion(item.rect, scale); }

}  // namespace

bool SkinWindow::Focusable(const SkinItem& item) const {
    // A list's rows past its last entry are drawn empty: nothing there to stop on or to name.
    if (item.kind == layout::ItemKind::Choice && item.scaledText && item.caption(CurrentLanguage()).isEmpty())
        return false;
    return item.interactive() && TakesPart(item) && item.kind != layout::ItemKind::Panel;
}

int SkinWindow::GroupOf(std::size_t index) const {
    const SkinItem& item = items_[index];
    if (!Grouped(item.kind)) return -1 - static_cast<int>(index);
    // The rows of one list share their left edge; two lists side by side are two groups.
    const int list = item.scaledText ? (Where(item, scale_).left & 0xFFFF) + 1 : 0;
    return (static_cast<int>(item.kind) + 1) << 24 | (item.page & 0xFF) << 16 | list;
}

int SkinWindow::GroupEntry(int group) const {
    const auto remembered = groupFocus_.find(group);
    if (remembered != groupFocus_.end()) {
        const auto i = static_cast<std::size_t>(remembered->second);
        if (i < items_.size() && Focusable(items_[i]) && GroupOf(i) == group) return remembered->second;
    }
    int first = -1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!Focusable(items_[i]) || GroupOf(i) != group) continue;
        if (items_[i].checked && EntersAtChecked(items_[i].kind)) return static_cast<int>(i);
        if (first < 0 || ReadingKey(Where(items_[i], scale_)) < ReadingKey(Where(items_[static_cast<std::size_t>(first)], scale_)))
            first = static_cast<int>(i);
    }
    return first;
}

int SkinWindow::Neighbour(int from, int dx, int dy) const {
    const auto f = static_cast<std::size_t>(from);
    const int group = GroupOf(f);
    const QPoint here = Centre(Where(items_[f], scale_));
    int best = -1;
    long long bestScore = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i == f || !Focusable(items_[i]) || GroupOf(i) != group) continue;
        const QPoint there = Centre(Where(items_[i], scale_));
        const long long along = dx != 0 ? static_cast<long long>(there.x() - here.x()) * dx
                                        : static_cast<long long>(there.y() - here.y()) * dy;
        if (along <= 0) continue;
        const long long across = dx != 0 ? std::abs(there.y() - here.y()) : std::abs(there.x() - here.x());
        // The nearest item ahead, a step aside costing twice a step ahead.
        const long long score = along + 2 * across;
        if (best < 0 || score < bestScore) best = static_cast<int>(i), bestScore = score;
    }
    return best;
}

int SkinWindow::InitialFocusItem() const {
    int first = -1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!Focusable(items_[i]) || items_[i].kind == layout::ItemKind::IconButton) continue;
        if (first < 0 || ReadingKey(Where(items_[i], scale_)) < ReadingKey(Where(items_[static_cast<std::size_t>(first)], scale_)))
            first = static_cast<int>(i);
    }
    return first < 0 ? -1 : GroupEntry(GroupOf(static_cast<std::size_t>(first)));
}

void SkinWindow::InvalidateFocus() {
    if (focusIndex_ < 0 || static_cast<std::size_t>(focusIndex_) >= items_.size()) return;
    // The ring reaches a few design pixels past the item.
    const int margin = static_cast<int>(std::ceil(4 * scale_)) + 2;
    update(ToQRect(items_[static_cast<std::size_t>(focusIndex_)].rect).adjusted(-margin, -margin, margin, margin));
}

void SkinWindow::SetFocusItem(int index, bool show) {
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < items_.size();
    InvalidateFocus();
    focusIndex_ = valid ? index : -1;
    if (show) focusShown_ = true;
    if (!valid) return;
    groupFocus_[GroupOf(static_cast<std::size_t>(index))] = index;
    InvalidateFocus();
    if (isVisible() && (!focusWidget() || focusWidget() == this)) AnnounceItem(this, index, QAccessible::Focus);
}

void SkinWindow::SetFocusItemById(int id, bool show) { SetFocusItem(FindItemById(id), show); }

void SkinWindow::ActivateItem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    if (!Focusable(items_[static_cast<std::size_t>(index)])) return;
    std::vector<bool> before;
    before.reserve(items_.size());
    for (const SkinItem& item : items_) before.push_back(item.checked);
    const SkinItem item = items_[static_cast<std::size_t>(index)];  // the handler may rebuild the items
    clickModifiers_ = Qt::NoModifier;
    OnItemClicked(item);
    // A page switch may have taken the focused item away.
    if (focusIndex_ >= 0 && (static_cast<std::size_t>(focusIndex_) >= items_.size() ||
                             !Focusable(items_[static_cast<std::size_t>(focusIndex_)])))
        SetFocusItem(InitialFocusItem());
    AnnounceChanges(before);
}

void SkinWindow::AnnounceChanges(const std::vector<bool>& checkedBefore) {
    if (!QAccessible::isActive()) return;
    const std::size_t n = std::min(checkedBefore.size(), items_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (checkedBefore[i] != items_[i].checked && Focusable(items_[i]))
            AnnounceItem(this, static_cast<int>(i), QAccessible::StateChanged);
    if (focusIndex_ >= 0) AnnounceItem(this, focusIndex_, QAccessible::NameChanged);
}

bool SkinWindow::TabDirection(QEvent* e, bool* next) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        *next = false;
        return true;
    }
    *next = true;
    return key->key() == Qt::Key_Tab;
}

bool SkinWindow::event(QEvent* e) {
    bool next = true;
    if (e->type() == QEvent::KeyPress) {
        // A key an edit let through comes here after it: its Enter may have closed the edit and
        // handed the focus to the window, yet it is no key of the items.
        keyFromControl_ = e == controlKey_;
        controlKey_ = nullptr;
        if (!keyFromControl_ && TabDirection(e, &next) && MoveTabFocus(next)) return true;
    }
    return QDialog::event(e);
}

bool SkinWindow::eventFilter(QObject* watched, QEvent* e) {
    bool next = true;
    if (e->type() == QEvent::KeyPress) {
        for (const auto& [id, widget] : controls_) {
            (void)id;
            if (widget != watched) continue;
            controlKey_ = e;
            if (TabDirection(e, &next) && MoveTabFocus(next)) {
                controlKey_ = nullptr;
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool SkinWindow::MoveTabFocus(bool next) {
    // The stops: one per group of items and one per control that takes Tab, in reading order.
    struct Stop {
        std::tuple<int, int> key;
        int group;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!Focusable(items_[i])) continue;
        const int group = GroupOf(i);
        const auto key = ReadingKey(Where(items_[i], scale_));
        auto same = std::find_if(stops.begin(), stops.end(), [group](const Stop& s) { return !s.widget && s.group == group; });
        if (same == stops.end()) stops.push_back({key, group, nullptr});
        else same->key = std::min(same->key, key);
    }
    for (const auto& [id, widget] : controls_) {
        (void)id;
        if (!widget->isVisibleTo(this) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        const layout::Rect design = DesignRegion({widget->x(), widget->y(), widget->x() + widget->width(),
                                                  widget->y() + widget->height()}, scale_);
        stops.push_back({ReadingKey(design), 0, widget});
    }
    if (stops.empty()) return false;
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.key < b.key; });

    QWidget* focused = focusWidget();
    int at = -1;
    for (std::size_t s = 0; s < stops.size(); ++s) {
        const bool here = stops[s].widget ? stops[s].widget == focused
                                          : (focused == this || !focused) && focusIndex_ >= 0 &&
                                                static_cast<std::size_t>(focusIndex_) < items_.size() &&
                                                GroupOf(static_cast<std::size_t>(focusIndex_)) == stops[s].group;
        if (here) at = static_cast<int>(s);
    }
    const int count = static_cast<int>(stops.size());
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    const Stop& stop = stops[static_cast<std::size_t>(to)];
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (stop.widget) {
        InvalidateFocus();
        stop.widget->setFocus(reason);
        return true;
    }
    setFocus(reason);
    SetFocusItem(GroupEntry(stop.group), true);
    return true;
}

void SkinWindow::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    const bool valid = focusIndex_ >= 0 && static_cast<std::size_t>(focusIndex_) < items_.size();
    // Keys an edit let through (its Enter, Up and Down) are not the items' keys.
    const bool ours = !keyFromControl_ && (!focusWidget() || focusWidget() == this);
    if (modifiers == Qt::NoModifier && ours) {
        int dx = 0, dy = 0;
        switch (e->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!valid) break;
            focusShown_ = true;
            InvalidateFocus();
            ActivateItem(focusIndex_);
            return e->accept();
        default: break;
        }
        if (dx != 0 || dy != 0) {
            if (!valid) {
                SetFocusItem(InitialFocusItem(), true);
            } else {
                const int to = Neighbour(focusIndex_, dx, dy);
                if (to >= 0) SetFocusItem(to, true);
                focusShown_ = true;
                InvalidateFocus();
            }
            return e->accept();
        }
    }
    QDialog::keyPressEvent(e);
}

void SkinWindow::focusInEvent(QFocusEvent* e) {
    InvalidateFocus();
    QDialog::focusInEvent(e);
    if (focusIndex_ >= 0 && isVisible()) AnnounceItem(this, focusIndex_, QAccessible::Focus);
}

void SkinWindow::focusOutEvent(QFocusEvent* e) {
    InvalidateFocus();
    QDialog::focusOutEvent(e);
}

void SkinWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (focusIndex_ < 0) SetFocusItem(InitialFocusItem());
    // The window takes the keys unless one of its edits would (as it did before).
    bool editTakes = false;
    for (const auto& [id, widget] : controls_) {
        (void)id;
        editTakes = editTakes || (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus));
    }
    if (!focusWidget() && !editTakes) setFocus(Qt::OtherFocusReason);
}

void SkinWindow::PaintFocusRing(QPainter& canvas) {
    if (!FocusShown() || static_cast<std::size_t>(focusIndex_) >= items_.size()) return;
    // Only while the keys come to the window itself, not to one of its edits.
    if (focusWidget() && focusWidget() != this) return;
    const SkinItem& item = items_[static_cast<std::size_t>(focusIndex_)];
    if (!TakesPart(item)) return;
    const QRectF r = QRectF(ToQRect(DesignRegion(item.rect, scale_))).adjusted(-1, -1, 1, 1);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setBrush(Qt::NoBrush);
    // A dark edge under the accent keeps the ring apart from an accent-lit (checked) item.
    canvas.setPen(QPen(QColor(0x1B, 0x1D, 0x21), 4));
    canvas.drawRoundedRect(r, 6, 6);
    canvas.setPen(QPen(ToColor(kTextFieldText), 2));
    canvas.drawRoundedRect(r, 6, 6);
    canvas.restore();
}

}  // namespace qv::skin
