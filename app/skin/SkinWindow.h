#pragma once
// The base of every skinned window: a borderless dialog drawn from three whole-window images
// and a table of SkinItems. It sizes and centres itself, shapes itself by the key colour,
// paints through one design-size canvas stretched onto the window (item images, captions,
// tips), keeps the page showing, places the child controls of the layout tables, tracks
// hover, drags the window from anywhere outside the items, hands each click the item itself
// and receives posted window messages on the user interface thread.
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/layout/LayoutTypes.h"
#include "app/platform/WindowMessageSink.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinItem.h"
#include "app/skin/SkinScrollBar.h"
#include "hwi/WindowMessages.h"

class ConfigDocument;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QTimer;

namespace qv::skin {

// The answer of the non-client hit test.
enum class HitZone { Client, Caption, Right, Bottom, BottomRight };
inline constexpr int kSizingBand = 6;  // right and bottom bands, window pixels

// Text field colours: orange text on near-black.
inline constexpr layout::Rgb kTextFieldText = 0xFF6F00;
inline constexpr layout::Rgb kTextFieldBackground = 0x141414;
inline constexpr const char* kSkinFontFamily = "WenQuanYi Micro Hei";

// Font of the application's table: index i is a character height of i pixels (0: default).
QFont SkinFont(int index);
// Orange on 0x141414 for a text box or edit field; read-only boxes also lose their caret.
void StyleTextField(QWidget* field);

// How a window takes a double click: as two clicks (the press and release of the second click
// act again), or as one click whose second press only reaches OnItemDoubleClicked.
enum class DoubleClickPolicy { TwoClicks, OneClick };

// Adding a window: its items, controls and ids live in core/layout; the window class derives
// from SkinWindow, reacts to OnItemClicked (which receives the item itself), and is opened
// through its own static Run(ConfigDocument&, QWidget* owner) that creates it on the stack and
// returns Platform().runModal(&window), so tests script it through the platform services.
// Language, model and scale always come from the document handed to the constructor.
class SkinWindow : public QDialog {
    Q_OBJECT
public:
    // Sizes the window to its normal image times the document's UiScale, centres it on the
    // primary screen (and then over its parent, if any), fills the items of `window` for the
    // document's model from the layout tables, scales them and creates the child controls.
    SkinWindow(layout::WindowId window, ConfigDocument& doc, SkinImages images, QWidget* parent = nullptr);
    ~SkinWindow() override;

    ConfigDocument& Document() const { return doc_; }
    // The document's language, model and scale (scale never below 1).
    Language CurrentLanguage() const;
    int Model() const { return model_; }
    float Scale() const { return scale_; }

    // Index of the first item with this id, -1 when there is none.
    int FindItemById(int id) const;
    SkinItem* ItemById(int id);
    std::vector<SkinItem>& Items() { return items_; }
    const std::vector<SkinItem>& Items() const { return items_; }
    // Replaces the items (as read from the tables) and scales them.
    void SetItems(const std::vector<layout::ItemSpec>& specs);
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;
    void SetVisible(int id, bool visible);  // every item with this id (captions)

    layout::WindowId Window() const { return window_; }
    QSize DesignSize() const { return images_.normal.size(); }
    const SkinImages& Images() const { return images_; }
    void SetImages(SkinImages images);  // same size as before (key settings pages)
    hwi::WindowHandle Handle() const { return sink_ ? sink_->handle() : 0; }
    QPoint LastMousePoint() const { return lastMousePoint_; }

    // Pages: an item takes part in painting, hover and clicks when it is used and its page is
    // 0 or the page showing. SetPage also hides the tip and places the controls of the page.
    int Page() const { return page_; }
    void SetPage(int page);
    bool TakesPart(const SkinItem& item) const { return item.used() && (item.page == 0 || item.page == page_); }

    // Child controls from the layout rows, by control id (null when the window has none).
    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QPlainTextEdit* TextBox(int id) const;
    CSkinScrollBar* ScrollBar(int id) const;
    // Places, shows and enables the controls of the page showing in the current language;
    // hides and disables the others. Controls marked on demand are placed but stay hidden.
    void PlaceControls();
    // The design rectangle of a control on the page showing (Bar controls included).
    layout::Rect ControlRect(int id) const;

    DoubleClickPolicy DoubleClicks() const { return doubleClicks_; }
    void SetDoubleClickPolicy(DoubleClickPolicy policy) { doubleClicks_ = policy; }

    // Tips: when enabled, the hovered item's tip in the current language shows after 100 ms,
    // blue on yellow; never for a checked item or an item without a tip.
    void SetShowsTips(bool shows) { showsTips_ = shows; }
    QString ActiveTip() const { return activeTip_; }

    // The non-client hit test at a client point: records the point, updates hover and
    // invalidates the items entered or left.
    HitZone HitTest(QPoint client);
    // The acting item of a click at a client point: index of the first interactive item
    // taking part whose rect contains it, -1 when none.
    int ItemAt(QPoint client) const;
    // Runs the click at a client point as a button release would (tests and key input).
    void ClickAt(QPoint client);
    // Clicks the first item with this id, at its centre (tests, scripted runs).
    void ClickItem(int id);

    // Dragging an item onto another (see CanDragItem): whether a drag is under way, the item
    // dragged and the one under the pointer (-1 when none), and the pointer in design units.
    bool Dragging() const { return dragging_; }
    int DragSource() const { return dragging_ ? pressIndex_ : -1; }
    int DragTarget() const { return dragging_ ? dragTarget_ : -1; }
    QPointF DragPoint() const { return dragPoint_; }
    // The keyboard modifiers of the release that is clicking (none for a scripted click).
    Qt::KeyboardModifiers ClickModifiers() const { return clickModifiers_; }

    // Keyboard focus. The focus item is what Enter and Space click (-1: none). Tab and
    // Shift+Tab go from group to group in reading order (a group: the keys of a keyboard
    // picture, the tabs, the icons of a page, the rows of one list; any other item alone, and
    // the enabled edits), arrows move within a group by geometry. The ring shows once the
    // keyboard moved the focus and goes with the next mouse press, so the mouse sees nothing.
    int FocusItem() const { return focusIndex_; }
    bool FocusShown() const { return focusShown_ && focusIndex_ >= 0; }
    // Moves the focus to an item (index into Items()), announcing it; `show` lights the ring.
    void SetFocusItem(int index, bool show = false);
    void SetFocusItemById(int id, bool show = false);
    // Whether Tab and the arrows may stop on an item (it acts and takes part; an empty list
    // row does not).
    bool Focusable(const SkinItem& item) const;
    // The group the arrows move in (the rows of one list share one); an item alone has its own.
    int GroupOf(std::size_t index) const;
    // Runs an item's click as Enter would (the accessible press action too).
    void ActivateItem(int index);

    // Accessibility (SkinAccessible.h reads these). The name in the language shown: its
    // caption, else its tip, else the caption of the label drawn over it.
    virtual QString AccessibleName(const SkinItem& item) const;
    // More about an item (its tip when the name is something else).
    virtual QString AccessibleDescription(const SkinItem& item) const;
    // False while the item would ignore a click (greyed for a screen reader).
    virtual bool ItemAvailable(const SkinItem& item) const {
        (void)item;
        return true;
    }
    // A child control's name for a screen reader, in both languages.
    void SetControlName(int controlId, Bilingual<QString> name);
    QString ControlName(int controlId) const;
    // Gives the controls their names in the language now shown (after a language change).
    void ApplyControlNames();
    // The percent a Bar control last painted (-1: never painted).
    int BarPercent(int barId) const;

    // The window composed at design size, before the stretch (tests, screenshots).
    QImage ComposeCanvas();
    // 2 when the window composes from the twice-size images (dense screen or large UiScale).
    int CanvasFactor() const;

    void InvalidateItem(const SkinItem& item);
    // A text box placed at a design rectangle, with the font for design height h.
    void PlaceTextBox(QWidget* box, const layout::Rect& design, int fontHeight);
    // Copies `percent` of a Bar control's length from the checked image (design canvas).
    void PaintBar(QPainter& canvas, int barId, int percent) const;

protected:
    // The window's actions. The item is a copy: the handler may rebuild the items.
    virtual void OnItemClicked(const SkinItem& item);
    // The second press of a double click on an item.
    virtual void OnItemDoubleClicked(const SkinItem& item);
    // A right button release over an interactive item (global: the pointer on the screen).
    virtual void OnItemRightClicked(const SkinItem& item, QPoint global);
    // Item drags: a press on an item this answers true for, moved farther than the platform's
    // drag distance, drags it instead of clicking; the items it answers true for are the drop
    // targets. While dragging, the target is outlined and the dragged item's label follows the
    // pointer; a release over a target other than the item itself drops it there, anywhere
    // else it ends with nothing done.
    virtual bool CanDragItem(const SkinItem& item) const {
        (void)item;
        return false;
    }
    virtual void OnItemDropped(const SkinItem& dragged, const SkinItem& target, Qt::KeyboardModifiers modifiers) {
        (void)dragged, (void)target, (void)modifiers;
    }
    // The text the dragged item's label shows: its caption in the current language.
    virtual QString DragLabel(const SkinItem& item) const;
    // A message posted to Handle(), delivered on the user interface thread in posting order.
    virtual void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    // Hooks into the paint: before the items (item state from the document), after an item's
    // image region (key bars; canvas in design coordinates), after all items, and at the end.
    virtual void BeforePaint() {}
    virtual void PaintItemExtras(QPainter& canvas, const SkinItem& item);
    virtual void PaintOverlay(QPainter& canvas);
    virtual void AfterPaint() {}
    // What the window's own painting (PaintItemExtras, PaintOverlay) depends on, folded into
    // seed; false when it cannot say. A window that can say has its composition kept between
    // paints and composed again only when the items or this state change.
    virtual bool AddPaintState(std::size_t& seed) const {
        (void)seed;
        return false;
    }

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    // Tab and Shift+Tab, on the window and on its edits, move through the stops.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The item focused when the window shows and nothing was chosen: the first stop in
    // reading order that is not a title-bar button.
    virtual int InitialFocusItem() const;

private:
    // Focus helpers (SkinFocus.cpp). MoveTabFocus: true when it took the Tab key.
    bool MoveTabFocus(bool next);
    static bool TabDirection(QEvent* e, bool* next);
    int GroupEntry(int group) const;
    int Neighbour(int from, int dx, int dy) const;
    void InvalidateFocus();
    void PaintFocusRing(QPainter& canvas);
    // Announces item state changes (checked) made by a click to a screen reader.
    void AnnounceChanges(const std::vector<bool>& checkedBefore);
    void ApplyShape();
    void PrepareImages();
    void CreateControls();
    // Composes the items onto a painter in design coordinates whose device pixels are the
    // images' at the compose factor; only what meets `dirty` (design coordinates) is drawn.
    void Compose(QPainter& p, const QRect& dirty);
    void PaintCaption(QPainter& canvas, const SkinItem& item);
    const QImage& CaptionImage(const SkinItem& item, const QString& text, QColor colour, QSize size);
    void UpdateTip();
    // The drag's target outline and the label under the pointer, in design coordinates.
    void PaintDrag(QPainter& canvas);
    // Follows the pointer during a press on a draggable item; true while it is a drag.
    bool TrackDrag(QPoint client);
    int DropTargetAt(QPoint client) const;
    // The tip of the hovered item when it is not checked; empty otherwise.
    QString HoveredTip() const;
    bool PaintState(std::size_t* state);
    int FactorFor(double pixelRatio) const;
    const layout::ControlSpec* RowOnPage(int id) const;

    layout::WindowId window_;
    ConfigDocument& doc_;
    int model_;
    float scale_;
    int composeFactor_ = 1;  // 2 while composing from the twice-size images
    SkinImages images_;
    std::vector<SkinItem> items_;
    int page_ = 0;
    struct CaptionKey {
        QString text;
        int font;
        QRgb colour;
        int width, height;
        unsigned format;
        int factor;
        bool operator==(const CaptionKey&) const = default;
        friend size_t qHash(const CaptionKey& k, size_t seed) {
            return qHashMulti(seed, k.text, k.font, k.colour, k.width, k.height, k.format, k.factor);
        }
    };
    QHash<CaptionKey, QImage> captions_;  // captions drawn once
    // The last composition when the window keeps it; otherwise a scratch image to compose in.
    QImage composed_;
    std::size_t composedState_ = 0;
    bool composedKept_ = false;  // composed_ holds the whole composition of composedState_
    std::map<int, QWidget*> controls_;  // owned by the window as its children
    DoubleClickPolicy doubleClicks_ = DoubleClickPolicy::TwoClicks;
    bool showsTips_ = false;
    QString activeTip_;
    QTimer* tipTimer_ = nullptr;
    QPoint lastMousePoint_{0, 0};
    std::unique_ptr<WindowMessageSink> sink_;
    // Dragging without the window manager's help.
    bool pressedOnItem_ = false;
    // Dragging an item: the press, the item pressed when it may be dragged, the target.
    QPoint pressPoint_;
    int pressIndex_ = -1;
    bool dragging_ = false;
    int dragTarget_ = -1;
    QPointF dragPoint_;
    Qt::KeyboardModifiers clickModifiers_ = Qt::NoModifier;
    bool manualMove_ = false;
    QPoint moveOffset_;
    int focusIndex_ = -1;
    bool focusShown_ = false;
    const QEvent* controlKey_ = nullptr;  // the key event an edit received last (compared, never read)
    bool keyFromControl_ = false;
    std::map<int, int> groupFocus_;  // the item last focused in each group
    std::map<int, Bilingual<QString>> controlNames_;
    mutable std::map<int, int> barPercents_;
};

}  // namespace qv::skin
