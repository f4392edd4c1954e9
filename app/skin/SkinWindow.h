#pragma once
// The base of every skinned window: a borderless dialog drawn from three whole-window images
// and a table of SkinItems. It sizes and centres itself, shapes itself by the key colour,
// paints through one design-size canvas stretched onto the window, tracks hover, drags the
// window from anywhere outside the items, dispatches clicks by item id and receives posted
// window messages on the user interface thread.
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/layout/LayoutTypes.h"
#include "app/platform/WindowMessageSink.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinItem.h"
#include "hwi/WindowMessages.h"

class QPainter;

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

class SkinWindow : public QDialog {
    Q_OBJECT
public:
    // Sizes the window to its normal image times uiScale, centres it on the primary screen
    // (and then over its parent, if any), fills the items of `window` for `model` from the
    // layout tables and scales them. `images.normal` must not be null.
    SkinWindow(layout::WindowId window, int model, float uiScale, SkinImages images,
               QWidget* parent = nullptr);
    ~SkinWindow() override;

    // Index of the first item with this id, -1 when there is none.
    int FindItemById(int id) const;
    SkinItem* ItemById(int id);
    std::vector<SkinItem>& Items() { return items_; }
    const std::vector<SkinItem>& Items() const { return items_; }
    // Replaces the items (as read from the tables) and scales them; used by windows that
    // switch pages or rebuild their items.
    void SetItems(const std::vector<layout::ItemSpec>& specs);

    layout::WindowId Window() const { return window_; }
    int Model() const { return model_; }
    float Scale() const { return scale_; }
    QSize DesignSize() const { return images_.normal.size(); }
    const SkinImages& Images() const { return images_; }
    void SetImages(SkinImages images);  // same size as before (key settings pages)
    hwi::WindowHandle Handle() const { return sink_ ? sink_->handle() : 0; }
    QPoint LastMousePoint() const { return lastMousePoint_; }

    // The language captions are looked up with; the program reads its document here.
    virtual std::string CurrentLanguage() const { return language_; }
    void SetLanguage(std::string language);

    // The non-client hit test at a client point: records the point, updates hover and
    // invalidates the items entered or left.
    HitZone HitTest(QPoint client);
    // The acting item of a click at a client point: index of the first interactive item
    // whose rect contains it, -1 when none.
    int ItemAt(QPoint client) const;
    // Runs the click at a client point as a button release would (tests and key input).
    void ClickAt(QPoint client);

    // The window composed at design size, before the stretch (tests, screenshots).
    QImage ComposeCanvas();

    void InvalidateItem(const SkinItem& item);
    // A text box placed at a design rectangle, with the font for design height h.
    void PlaceTextBox(QWidget* box, const layout::Rect& design, int fontHeight);

protected:
    // The window's actions, by item id.
    virtual void OnItemClicked(int id);
    // A double click on an item (the second press); the release after it still clicks.
    virtual void OnItemDoubleClicked(int id);
    // A message posted to Handle(), delivered on the user interface thread in posting order.
    virtual void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    // Hooks into the paint: before the items (e.g. item state from the document), after an
    // item's image region (e.g. key bars; canvas in design coordinates), and at the end.
    virtual void BeforePaint() {}
    virtual void PaintItemExtras(QPainter& canvas, const SkinItem& item);
    virtual void AfterPaint() {}
    // Whether an item is drawn and hit-tested (e.g. page rules); default: its visible flag.
    virtual bool ItemTakesPart(const SkinItem& item) const;

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void ApplyShape();
    void PrepareImages();
    void PaintLabel(QPainter& canvas, const SkinItem& item);

    layout::WindowId window_;
    int model_;
    float scale_;
    SkinImages images_;
    std::vector<SkinItem> items_;
    std::string language_ = kLangZh;
    QPoint lastMousePoint_{0, 0};
    std::unique_ptr<WindowMessageSink> sink_;
    // Dragging without the window manager's help.
    bool pressedOnItem_ = false;
    bool manualMove_ = false;
    QPoint moveOffset_;
};

}  // namespace qv::skin
