/*
 * Builds what a screen reader sees of a skinned window: the factory gives each SkinWindow a
 * WindowAccessible whose children are its Qt child widgets followed by painted parts (items, lists
 * of rows, bars). A part is named by a kind and a key, made on first request in PartInterface,
 * registered with QAccessible and remembered by id in the window interface's map, which deletes
 * them with it. Parts keep no copy of item data: each call asks the window again through a weak
 * pointer, so after the items change an index reads whatever item now stands there. Announce sends
 * events to a part's interface only while a screen reader is active.
 */
#include "app/skin/SkinAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "app/skin/QtLayout.h"
#include "app/skin/SkinWindow.h"
#include "app/skin/UiScale.h"
#include "core/layout/Layouts.h"

namespace qv::skin {

namespace {

using K = layout::ItemKind;

// Key, Button, IconButton, Label and Panel items are never reported as checkable.
bool Checkable(const SkinItem& item) {
    return item.kind == K::Radio || item.kind == K::Check || item.kind == K::LayerButton || item.kind == K::Tab ||
           item.kind == K::Choice || item.kind == K::Swatch;
}

// Strict overlap: rectangles that only touch do not count, e.g. a.right == b.left gives false.
bool Overlap(const layout::Rect& a, const layout::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A part of a window a screen reader sees besides its child widgets: an item (by index), a
// bar control (by id) or a list holding rows (by the rows' group).
struct Part {
    enum Kind { Item, Bar, List } kind;
    int key;
    // Ordered by kind, then key, so an Item with key 3 and a List of group 3 are separate map
    // entries.
    bool operator<(const Part& o) const { return kind != o.kind ? kind < o.kind : key < o.key; }
    bool operator==(const Part& o) const { return kind == o.kind && key == o.key; }
};

// A row of a list is a child of its list, not of the window.
bool IsListRow(const SkinWindow& window, const SkinItem& item) {
    return window.Focusable(item) && RoleOf(item) == QAccessible::ListItem;
}


QRect GlobalRect(const SkinWindow& window, const SkinItem& item) {
    // Text-only items are placed by their design rectangle scaled by the window's scale; the
    // others by their item rectangle as it is. Only the corner is mapped to the screen; the size
    // is kept.
    const QRect local = item.textOnly ? ToQRect(ScaleRect(item.design, window.Scale())) : ToQRect(item.rect);
    return QRect(window.mapToGlobal(local.topLeft()), local.size());
}

// Declared ahead because items and lists reach their siblings through the window's interface,
// which is defined further down.
QAccessibleInterface* PartOf(SkinWindow* window, Part part);

// What every painted part shares: a leaf of its window, which it holds weakly.
class PaintedPart : public QAccessibleInterface {
public:
    explicit PaintedPart(SkinWindow* window) : window_(window) {}
    // Parts have no QObject, so Qt cannot find them from an object; they are reached only through
    // the window's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    QPointer<SkinWindow> window_;
};

// One item of a skinned window. It holds the window weakly: items outlive nothing.
class ItemAccessible : public PaintedPart, public QAccessibleActionInterface {
public:
    ItemAccessible(SkinWindow* window, int index) : PaintedPart(window), index_(index) {}

    const SkinItem* Item() const {
        // Checked on every call: null once the window is gone or the item list has shrunk below
        // the index. The pointer is into the window's vector and holds only until the items are
        // rebuilt.
        if (!window_ || index_ < 0 || static_cast<std::size_t>(index_) >= window_->Items().size()) return nullptr;
        return &window_->Items()[static_cast<std::size_t>(index_)];
    }
    bool isValid() const override { return Item() != nullptr; }

    QString text(QAccessible::Text t) const override {
        const SkinItem* item = Item();
        if (!item) return {};
        if (t == QAccessible::Name) return window_->AccessibleName(*item);
        if (t == QAccessible::Description) return window_->AccessibleDescription(*item);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override {
        const SkinItem* item = Item();
        // A list row names its group's List part, the same cached interface the window lists, so
        // parent and child agree.
        if (item && IsListRow(*window_, *item))
            return PartOf(window_.data(), {Part::List, window_->GroupOf(static_cast<std::size_t>(index_))});
        return PaintedPart::parent();
    }
    QRect rect() const override {
        const SkinItem* item = Item();
        return item ? GlobalRect(*window_, *item) : QRect();
    }
    QAccessible::Role role() const override {
        const SkinItem* item = Item();
        return item ? RoleOf(*item) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const SkinItem* item = Item();
        // A missing item reports only invalid; a text-only item reports only read-only, with no
        // focus or action.
        if (!item) {
            s.invalid = true;
            return s;
        }
        if (item->textOnly) {
            s.readOnly = true;
            return s;
        }
        s.focusable = true;
        // Focused only while the window itself has the keyboard, or nothing in it has, and its
        // focus item is this index.
        s.focused = window_->FocusItem() == index_ && (!window_->focusWidget() || window_->focusWidget() == window_);
        s.disabled = !window_->ItemAvailable(*item);
        if (Checkable(*item)) {
            s.checkable = true;
            s.checked = item->checked;
        }
        // A tab is both checkable and selectable, and both flags follow its checked state.
        if (item->kind == K::Tab) {
            s.selectable = true;
            s.selected = item->checked;
        }
        s.hotTracked = item->hovered;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        const SkinItem* item = Item();
        // Text-only items offer no action interface.
        if (type == QAccessible::ActionInterface && item && !item->textOnly)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (!window_) return;
        if (name == setFocusAction()) {
            window_->setFocus(Qt::OtherFocusReason);
            // The second argument makes the focus ring visible, as keyboard focus would.
            window_->SetFocusItem(index_, true);
            return;
        }
        if (name != pressAction()) return;
        // Later, from the event loop: a click may open a modal window, and the screen reader's
        // call must be answered first.
        QPointer<SkinWindow> window = window_;
        // The lambda captures a copy of the weak pointer and the index, not this, since the
        // interface may be deleted before the queued call runs; the check inside drops the call if
        // the window has gone.
        const int index = index_;
        QMetaObject::invokeMethod(
            window.data(),
            [window, index] {
                if (!window) return;
                window->SetFocusItem(index);
                window->ActivateItem(index);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int index_;
};

// A bar control the window paints (a progress bar).
class BarAccessible : public PaintedPart, public QAccessibleValueInterface {
public:
    BarAccessible(SkinWindow* window, int id) : PaintedPart(window), id_(id) {}
    bool isValid() const override { return window_ != nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!window_) return {};
        if (t == QAccessible::Name) return window_->ControlName(id_);
        // Negative percents are read as 0, e.g. -1 reads "0%".
        if (t == QAccessible::Value) return QStringLiteral("%1%").arg(std::max(0, window_->BarPercent(id_)));
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!window_) return {};
        // The control's rectangle is in design coordinates, so it is scaled before being mapped to
        // the screen.
        const QRect local = ToQRect(ScaleRect(window_->ControlRect(id_), window_->Scale()));
        return QRect(window_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }
    QVariant currentValue() const override { return window_ ? std::max(0, window_->BarPercent(id_)) : 0; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int id_;
};

// A list: the rows of one group, in the window's order.
class ListAccessible : public PaintedPart {
public:
    ListAccessible(SkinWindow* window, int group) : PaintedPart(window), group_(group) {}

    std::vector<int> Rows() const {
        // Rescanned on every call, in the window's item order; childCount, child and indexOfChild
        // each pay a full scan of the items.
        std::vector<int> rows;
        if (!window_) return rows;
        const auto& items = window_->Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (IsListRow(*window_, items[i]) && window_->GroupOf(i) == group_) rows.push_back(static_cast<int>(i));
        return rows;
    }
    // A list whose rows have all gone (hidden, emptied) stops being valid.
    bool isValid() const override { return window_ != nullptr && !Rows().empty(); }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The union of the rows' screen rectangles; an empty rectangle when there are no rows.
        QRect all;
        for (int row : Rows()) all = all.united(GlobalRect(*window_, window_->Items()[static_cast<std::size_t>(row)]));
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override { return {}; }

    int childCount() const override { return static_cast<int>(Rows().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> rows = Rows();
        return index >= 0 && static_cast<std::size_t>(index) < rows.size()
                   ? PartOf(window_.data(), {Part::Item, rows[static_cast<std::size_t>(index)]})
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<int> rows = Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (PartOf(window_.data(), {Part::Item, rows[i]}) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // childCount rescans the rows on each pass of this loop, and each child call rescans
        // again.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* row = child(i); row && row->rect().contains(x, y)) return row;
        return nullptr;
    }

private:
    int group_;
};

// The window: its child widgets first (as any dialog), then its parts.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(SkinWindow* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
    // Each part registered by this window is deleted by id here; parts hold the window only
    // weakly, so nothing is deleted twice.
    ~WindowAccessible() override {
        for (const auto& [part, id] : parts_) {
            (void)part;
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    SkinWindow* Window() const { return static_cast<SkinWindow*>(widget()); }

    std::vector<Part> Parts() const {
        // Rebuilt on each call: lists, focusable items and uncaptioned labels in item order, then
        // visible bars. Duplicate groups are skipped by a linear search.
        std::vector<Part> parts;
        const SkinWindow* w = Window();
        const auto& items = w->Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SkinItem& item = items[i];
            if (IsListRow(*w, item)) {
                // The list stands where its first row is.
                const Part list{Part::List, w->GroupOf(i)};
                if (std::find(parts.begin(), parts.end(), list) == parts.end()) parts.push_back(list);
                continue;
            }
            if (w->Focusable(item)) {
                parts.push_back({Part::Item, static_cast<int>(i)});
                continue;
            }
            // Labels that caption nothing are read as text; a button's own label is its name.
            if (!item.textOnly || !w->TakesPart(item) || !item.visible || item.caption(w->CurrentLanguage()).isEmpty())
                continue;
            bool captions = false;
            for (const SkinItem& other : items)
                captions = captions || (w->Focusable(other) && Overlap(other.design, item.design));
            if (!captions) parts.push_back({Part::Item, static_cast<int>(i)});
        }
        // Bars come from the layout's control table; a bar with zero width is not shown, so it is
        // not listed.
        for (const layout::ControlSpec& row : layout::ControlsFor(w->Window(), w->Model()))
            if (row.kind == layout::ControlKind::Bar && w->ControlRect(row.id).width() > 0)
                parts.push_back({Part::Bar, row.id});
        return parts;
    }

    QAccessibleInterface* PartInterface(Part part) const {
        // accessibleInterface returns null for an id whose interface has been deleted; a new one
        // is then made and replaces the stale id.
        if (const auto it = parts_.find(part); it != parts_.end()) {
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
        }
        QAccessibleInterface* made = nullptr;
        switch (part.kind) {
        case Part::Item: made = new ItemAccessible(Window(), part.key); break;
        case Part::Bar: made = new BarAccessible(Window(), part.key); break;
        case Part::List: made = new ListAccessible(Window(), part.key); break;
        }
        // Registering hands ownership to QAccessible; only the id is kept.
        parts_[part] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        // A non-empty name from the widget (its title) wins; other text kinds pass through
        // unchanged.
        if (t != QAccessible::Name || !s.isEmpty()) return s;
        // A window without a title goes by its topmost label (its drawn title).
        const SkinWindow* w = Window();
        const SkinItem* top = nullptr;
        for (const SkinItem& item : w->Items())
            if (item.textOnly && w->TakesPart(item) && item.visible && !item.caption(w->CurrentLanguage()).isEmpty() &&
                (!top || item.design.top < top->design.top))
                top = &item;
        return top ? top->caption(w->CurrentLanguage()) : s;
    }

    // Widgets take indices 0 to widgets-1 and parts follow in Parts() order: with 2 widgets and 3
    // parts, index 3 is the second part.
    int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const std::vector<Part> parts = Parts();
        const auto at = static_cast<std::size_t>(index - widgets);
        return at < parts.size() ? PartInterface(parts[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A cached part is placed by its current position in Parts(); one no longer listed (a row
        // now hidden) gives -1. Anything not cached is looked up among the widgets.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (const auto& [part, known] : parts_) {
            if (known != id) continue;
            const std::vector<Part> parts = Parts();
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (parts[i] == part) return QAccessibleWidget::childCount() + static_cast<int>(i);
            return -1;
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override {
        const SkinWindow* w = Window();
        // A child widget holding focus wins; otherwise the focused item is given as an Item part,
        // even when it is a list row.
        if (w->focusWidget() && w->focusWidget() != w) return QAccessibleWidget::focusChild();
        return w->FocusItem() >= 0 ? PartInterface({Part::Item, w->FocusItem()}) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y)) return widgetChild;
        const SkinWindow* w = Window();
        const int index = w->ItemAt(w->mapFromGlobal(QPoint(x, y)));
        if (index < 0) return nullptr;
        const auto i = static_cast<std::size_t>(index);
        // A row under the point is answered with its list, so the hit test goes down through
        // ListAccessible::childAt.
        return PartInterface(IsListRow(*w, w->Items()[i]) ? Part{Part::List, w->GroupOf(i)} : Part{Part::Item, index});
    }

private:
    // Mutable because parts are created from const getters. Ids rather than pointers let
    // PartInterface notice an interface deleted elsewhere.
    mutable std::map<Part, QAccessible::Id> parts_;
};

QAccessibleInterface* PartOf(SkinWindow* window, Part part) {
    // Null when the window's interface is not a WindowAccessible.
    auto* owner = window ? dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window)) : nullptr;
    return owner ? owner->PartInterface(part) : nullptr;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    // Any other object gets null here, so Qt falls back to its other factories.
    if (auto* window = qobject_cast<SkinWindow*>(object)) return new WindowAccessible(window);
    return nullptr;
}

void Announce(SkinWindow* window, Part part, QAccessible::Event event) {
    if (!window || !QAccessible::isActive()) return;
    QAccessibleInterface* iface = PartOf(window, part);
    if (!iface) return;
    if (event == QAccessible::StateChanged) {
        // Only the checked flag is marked as changed.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent e(iface, changed);
        QAccessible::updateAccessibility(&e);
    } else if (event == QAccessible::ValueChanged) {
        // The bar's raw percent is sent, without the clamp applied to the value text.
        QAccessibleValueChangeEvent e(iface, window->BarPercent(part.key));
        QAccessible::updateAccessibility(&e);
    } else {
        QAccessibleEvent e(iface, event);
        QAccessible::updateAccessibility(&e);
    }
}

}  // namespace

void InstallSkinAccessibility() {
    // A function-local static is initialised once, even with concurrent callers, so the factory is
    // installed once however many windows call this.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

QAccessible::Role RoleOf(const SkinItem& item) {
    switch (item.kind) {
    case K::LayerButton:
    case K::Radio: return QAccessible::RadioButton;
    case K::Check: return QAccessible::CheckBox;
    case K::Tab: return QAccessible::PageTab;
    // A Choice with scaled text is a list row; IsListRow relies on this role to put it under a
    // list. Other choices read as radio buttons.
    case K::Choice: return item.scaledText ? QAccessible::ListItem : QAccessible::RadioButton;
    case K::Label: return QAccessible::StaticText;
    case K::Panel: return QAccessible::Grouping;
    case K::Key:
    case K::Button:
    case K::IconButton:
    case K::Swatch: break;
    }
    // Keys, buttons, icon buttons and swatches end here: static text when text-only, otherwise a
    // push button.
    return item.textOnly ? QAccessible::StaticText : QAccessible::PushButton;
}

void AnnounceItem(SkinWindow* window, int index, QAccessible::Event event) { Announce(window, {Part::Item, index}, event); }

void AnnounceBar(const SkinWindow* window, int barId) {
    // The interface asks for the object only to find the window's interface.
    Announce(const_cast<SkinWindow*>(window), {Part::Bar, barId}, QAccessible::ValueChanged);
}

}  // namespace qv::skin
