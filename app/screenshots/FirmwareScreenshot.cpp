/*
 * Builds the firmware update window from the model's artwork, puts a version into its version box,
 * shows it in its preview state with a file path and the value 60, and saves it as
 * firmware-<suffix>.
 */
#include "app/screenshots/FirmwareScreenshot.h"

#include <QDir>
#include <QLineEdit>

#include "app/screenshots/ScreenshotFiles.h"
#include "app/progress/FirmwareWindow.h"
#include "core/model/ConfigDocument.h"

namespace qv {

bool RenderFirmwareScreenshot(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    skin::SkinImages images;
    // Missing artwork ends it before any window is built.
    if (!shots::LoadImages(layout::WindowId::Firmware, doc.DeviceModel, &images)) return false;
    CMoraDialogFirmwareUpdate window(doc, std::move(images));
    window.Edit(layout::firmware_ids::kVersionBox)->setText(QStringLiteral("V1.07"));
    window.ShowForPreview(QStringLiteral("/home/user/39QV(XRGB)BLe_V1.08.bin"), 60);
    return shots::SaveWindow(window, layout::WindowId::Firmware, QDir(directory).filePath("firmware-" + suffix));
}

}  // namespace qv
