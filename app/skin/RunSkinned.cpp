/*
 * Fetches a window's images for the document's model; when the artwork library cannot supply them,
 * its error text is shown in a warning box over owner.
 */
#include "app/skin/RunSkinned.h"

#include "app/skin/Artwork.h"
#include "app/skin/ProgramNames.h"
#include "core/model/ConfigDocument.h"

namespace qv::skin {

bool ImagesOrSay(layout::WindowId window, const ConfigDocument& doc, SkinImages* images, QWidget* owner, int page) {
    QString error;
    if (Artwork::Instance().ImagesFor(window, doc.DeviceModel, images, &error, page)) return true;
    Platform().showMessage(owner, {ProgramName(), error, MessageButtons::Ok, MessageIcon::Warning});
    return false;
}

}  // namespace qv::skin
