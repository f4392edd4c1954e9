#include "app/screenshots/EditingScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "app/main/CMoraDlg.h"
#include "app/screenshots/ScreenshotFiles.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"

namespace qv {
namespace {

// Keys by their index: A, C, then S and D for the selection.
constexpr int kKeyA = 31;
constexpr int kKeyC = 46;
constexpr int kKeyS = 32;
constexpr int kKeyD = 33;
constexpr int kKey1 = 2;

QPoint CentreOf(CMoraDlg& window, int keyIndex) {
    const skin::SkinItem* key = window.ItemById(CMoraDlg::kFirstKey + keyIndex - 1);  // key 1 is the first key item
    if (!key) return {};
    return {(key->rect.left + key->rect.right) / 2, (key->rect.top + key->rect.bottom) / 2};
}

// The pointer's events as the window receives them from the desktop.
void Send(CMoraDlg& window, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(&window, &event);
}

bool WithMainWindow(ConfigDocument& doc, const QString& path, void (*pose)(CMoraDlg&)) {
    skin::SkinImages images;
    if (!shots::LoadImages(layout::WindowId::Main, doc.DeviceModel, &images)) return false;
    // The window starts from the defaults; the keys shown are the caller's.
    const DocumentState shown = DocumentState::Capture(doc);
    CMoraDlg main(doc, std::move(images));
    main.PrepareView();
    shown.Restore(doc);
    if (doc.Language == Language::English) main.Click(CMoraDlg::kLanguage);  // its checked look
    pose(main);
    main.UpdateInfoText();
    return shots::SaveWindow(main, layout::WindowId::Main, path);
}

// Pressed on A and moved in steps to C, not yet let go.
void DragAOntoC(CMoraDlg& main) {
    const QPoint from = CentreOf(main, kKeyA);
    const QPoint to = CentreOf(main, kKeyC);
    Send(main, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    for (int step = 1; step <= 4; ++step)
        Send(main, QEvent::MouseMove, from + (to - from) * step / 4 + QPoint(6, 4), Qt::LeftButton, Qt::NoModifier);
}

void SelectThreeKeys(CMoraDlg& main) {
    for (const int key : {kKeyA, kKeyS, kKeyD}) {
        const QPoint at = CentreOf(main, key);
        Send(main, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ControlModifier);
        Send(main, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::ControlModifier);
    }
}

// The ring where the keys put it: Right from Esc, as a keyboard user starts.
void FocusOnKey1(CMoraDlg& main) { main.SetFocusItemById(CMoraDlg::kFirstKey + kKey1 - 1, true); }

}  // namespace

bool RenderEditingScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    bool ok = WithMainWindow(doc, QDir(directory).filePath(QStringLiteral("main-drag-") + suffix), DragAOntoC);
    ok &= WithMainWindow(doc, QDir(directory).filePath(QStringLiteral("main-selection-") + suffix), SelectThreeKeys);
    ok &= WithMainWindow(doc, QDir(directory).filePath(QStringLiteral("main-focus-") + suffix), FocusOnKey1);
    return ok;
}

}  // namespace qv
