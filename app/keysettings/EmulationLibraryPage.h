#pragma once
// Page 3: the emulation list, its keys, the recording and the interval (0..6000 ms).
#include "app/keysettings/ActionLibraryPage.h"

namespace qv::keysettings {

class EmulationLibraryPage : public ActionLibraryPage {
public:
    explicit EmulationLibraryPage(PageHost& host);
    ~EmulationLibraryPage() override;
    void Refresh() override;

private:
    void IntervalChanged(const QString& text);
    QMetaObject::Connection valueChanged_;
};

}  // namespace qv::keysettings
