#pragma once
// Pages 4 to 7: one choice among icons, each carrying the HWCode it assigns. A second click
// on the chosen icon clears the choice; OK stores a positive choice with the page's category
// (the left and right Fn functions on all three layers of the key).
#include "app/keysettings/KeySettingsPage.h"
#include "core/model/KeyCodes.h"

namespace qv::keysettings {

class ChoicePage : public Page {
public:
    ChoicePage(PageHost& host, int page, ActionCategory category);

    bool Open(const ConfigDocument& doc, int category, int slot) override;
    void Refresh() override;
    bool Click(const skin::SkinItem& item) override;
    void Apply(ConfigDocument& doc, int slot) override;
    bool TakeDefault(int hw) override;

    int Choice() const;

private:
    ActionCategory category_;
};

}  // namespace qv::keysettings
