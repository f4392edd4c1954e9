#pragma once
// Opening a skinned window modally, the one way every window's Run does it: its images for the
// document's model from the artwork library, the window made from them, the platform services'
// modal run. Images the library lacks are said in a message box rather than dropped silently.
#include <QString>

#include "app/platform/PlatformServices.h"
#include "app/skin/SkinWindow.h"

namespace qv::skin {

// The images of a window (of a key settings page) for the document's model. When the library
// cannot give them, the user is told why in a message box over owner and false is returned.
bool ImagesOrSay(layout::WindowId window, const ConfigDocument& doc, SkinImages* images, QWidget* owner,
                 int page = 1);

// make(images) returns the window (a prvalue: windows are not copied or moved); prepare(window)
// sets it up before it runs. `failed` when the images cannot be had, else the modal run's result.
template <class Make, class Prepare>
int RunSkinned(layout::WindowId id, ConfigDocument& doc, QWidget* owner, int failed, Make make, Prepare prepare) {
    SkinImages images;
    if (!ImagesOrSay(id, doc, &images, owner)) return failed;
    auto window = make(std::move(images));
    prepare(window);
    return Platform().runModal(&window);
}

template <class Make>
int RunSkinned(layout::WindowId id, ConfigDocument& doc, QWidget* owner, int failed, Make make) {
    return RunSkinned(id, doc, owner, failed, make, [](auto&) {});
}

}  // namespace qv::skin
