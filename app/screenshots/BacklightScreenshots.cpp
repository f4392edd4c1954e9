/*
 * Fills the document's light colours with a hue sweep and saves the backlight settings window. It
 * then copies those colours into the preview and saves the multi-key window with seven keys
 * clicked. Each window needs its artwork; a missing set returns false at once and skips the later
 * picture.
 */
#include "app/screenshots/BacklightScreenshots.h"

#include <QDir>

#include "app/screenshots/ScreenshotFiles.h"
#include "app/backlight/BacklightSettingsWindow.h"
#include "app/backlight/MultiSelectWindow.h"

namespace qv {
bool RenderBacklightScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    // Colours running round the hue circle from key to key.
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        // Hue grows with the key index up to 360 at the last key, where the modulo wraps it back
        // to 0, the same red as hue 0.
        const QColor c = QColor::fromHsv((key * 360 / kLastKeyIndex) % 360, 255, 255);
        doc.LightColours[static_cast<std::size_t>(key)] = {c.red(), c.green(), c.blue()};
    }
    skin::SkinImages images;
    if (!shots::LoadImages(layout::WindowId::Backlight, doc.DeviceModel, &images)) return false;
    CMoraDialogBkLightSettings settings(doc, std::move(images));
    bool ok = shots::SaveWindow(settings, layout::WindowId::Backlight, QDir(directory).filePath("backlight-" + suffix));

    doc.LightPreview = doc.LightColours;
    if (!shots::LoadImages(layout::WindowId::MultiKey, doc.DeviceModel, &images)) return false;
    CMoraDialogBkLightMultiSelect multi(doc, std::move(images));
    for (int key : {17, 18, 19, 31, 32, 33, 60}) multi.ClickKey(key);
    multi.HitTest(QPoint(0, 0));  // the pointer away from every item
    ok &= shots::SaveWindow(multi, layout::WindowId::MultiKey, QDir(directory).filePath("multikey-" + suffix));
    return ok;
}

}  // namespace qv
