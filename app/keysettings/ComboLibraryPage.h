#pragma once
// Page 1 in combo mode: the combo list, recording a combination from the keyboard and
// picking one on the virtual keyboard. Page 1's single-key half is SingleKeyPage.
#include "app/keysettings/ActionLibraryPage.h"

namespace qv::keysettings {

class ComboLibraryPage : public ActionLibraryPage {
public:
    explicit ComboLibraryPage(PageHost& host) : ActionLibraryPage(host, ComboLibrarySpec()) {}
    bool Click(const skin::SkinItem& item) override;

protected:
    bool ListActionsEnabled() const override { return !host_.Work().singleMode; }

private:
    void PickOnVirtualKeyboard();
};

}  // namespace qv::keysettings
