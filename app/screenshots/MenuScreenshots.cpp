/*
 * Pictures the press heatmap, with the document's counters swapped for the model's factory counts
 * while it is grabbed, and a message box listing how a freshly reset configuration differs from a
 * copy with a few keys and one light colour changed. The comparison runs on a separate document,
 * so the caller's configuration is not touched.
 */
#include "app/screenshots/MenuScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>

#include "app/screenshots/ScreenshotFiles.h"
#include "app/skin/ProgramNames.h"
#include "core/jobs/ConversionDiff.h"
#include "core/jobs/FactoryState.h"
#include "app/main/CompareList.h"
#include "app/main/PressHeatmapWindow.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "app/platform/QtPlatformServices.h"

namespace qv {
namespace {

using shots::Save;

bool SaveHeatmap(ConfigDocument& doc, const QString& path) {
    // The counters are copied first and put back after the grab whatever Save returns.
    const auto saved = doc.PressCounts;
    const auto counts = jobs::FactoryPressCounts(doc.DeviceModel);
    // The factory table is indexed from zero: key k takes counts[k - 1].
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        doc.PressCounts[static_cast<std::size_t>(key)] = static_cast<int>(counts[static_cast<std::size_t>(key - 1)]);
    PressHeatmapWindow window(doc);
    const bool ok = Save(window.grab().toImage(), path);
    doc.PressCounts = saved;
    return ok;
}

// The keyboard as it comes against a configuration with a few keys and a colour changed.
bool SaveCompareList(ConfigDocument& doc, const QString& path) {
    // A second document of the same model, tables built and reset to defaults, serves as the
    // keyboard; each Capture of it gives the unchanged state.
    ConfigDocument keyboard;
    keyboard.DeviceModel = doc.DeviceModel;
    BuildKeyTables(keyboard);
    keyboard.ResetToDefaults();
    DocumentState mine = DocumentState::Capture(keyboard);
    const auto assign = [&](int key, int layer, ActionCategory kind, int hw, std::vector<std::wstring> steps) {
        const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
        mine.Categories[slot] = static_cast<int>(kind);
        mine.AssignedHw[slot] = hw;
        // The slot's list is emptied before the steps go in, so only the listed steps remain.
        mine.KeyActions[slot] = ActionList();
        for (const auto& step : steps) mine.KeyActions[slot].AppendItem(step);
    };
    assign(31, NoneFN, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
    assign(33, NoneFN, ActionCategory::Emulation, 0, {L"O", L"K"});
    assign(2, NoneFN, ActionCategory::Multimedia, 112, {});
    assign(40, LeftFN, ActionCategory::Mouse, 199, {});
    mine.LightColours[5] = {0xFF, 0x6F, 0x00};
    const auto box = MakeMessageBox(nullptr, {ModelTitle(doc.DeviceModel),
                                              CompareListText(doc, mine, DocumentState::Capture(keyboard)),
                                              MessageButtons::Ok, MessageIcon::None});
    // A desktop wider than 1000 pixels gives a message box's text 500 pixels before it
    // wraps; the screenshot's screen is smaller.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setMinimumWidth(500);
    box->show();
    // Pending events are processed so the shown box is laid out before it is grabbed.
    QApplication::processEvents();
    const bool ok = Save(box->grab().toImage(), path);
    box->hide();
    return ok;
}

}  // namespace

bool RenderMenuScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    // Both pictures are tried; the result is false if either could not be written.
    bool ok = SaveHeatmap(doc, QDir(directory).filePath(QStringLiteral("heatmap-") + suffix));
    ok &= SaveCompareList(doc, QDir(directory).filePath(QStringLiteral("compare-") + suffix));
    return ok;
}

}  // namespace qv
