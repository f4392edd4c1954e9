#pragma once
// The key settings window: gives the key doc.CurrentKey on layer doc.CurrentLayer its action.
// A thin window over the shared skinned window: tabs, OK, Cancel, Default, Clear and the page
// switch; each kind of page is a controller (KeySettingsPage.h) that owns its items' actions.
#include <memory>
#include <vector>

#include "app/keysettings/KeySettingsPage.h"
#include "app/skin/SkinWindow.h"

class ConfigDocument;

namespace qv {

class CMoraDialogKeyMapSettings : public skin::SkinWindow, public keysettings::PageHost {
    Q_OBJECT
public:
    CMoraDialogKeyMapSettings(ConfigDocument& doc, skin::SkinImages images, QWidget* parent = nullptr);
    ~CMoraDialogKeyMapSettings() override;

    // Creates the window for the document's key and layer, runs it through the platform
    // services and returns the modal result (QDialog::Accepted after OK). With keyCount above
    // one, OK is for that many selected keys, and the title says so.
    static int Run(ConfigDocument& doc, QWidget* owner, int keyCount = 1);

    // Shows page 1..7 (tabs, Default, Clear and opening use it).
    void SwitchPage(int page);
    keysettings::WorkingSet& Working() { return work_; }
    // Runs a click on the first item with this id, as the mouse would (tests, scripts).
    void Click(int id) { ClickItem(id); }

    // keysettings::PageHost
    skin::SkinWindow& Skin() override { return *this; }
    keysettings::WorkingSet& Work() override { return work_; }
    void ShowPage(int page) override { SwitchPage(page); }
    void StopCapture() override;
    // A capture or recording of some page runs: keys go to it.
    bool Capturing() const;

    void done(int result) override;

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void OnItemDoubleClicked(const skin::SkinItem& item) override;
    void OnItemRightClicked(const skin::SkinItem& item, QPoint global) override;
    void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void BeforePaint() override;
    // Everything the window shows is in its items: its composition can be kept.
    bool AddPaintState(std::size_t&) const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenFromDocument();
    void ApplyAssignment();
    void Default();
    void Clear();
    // The controllers of the page showing, in order.
    std::vector<keysettings::Page*> Showing() const;

    keysettings::WorkingSet work_;
    std::vector<std::unique_ptr<keysettings::Page>> pages_;
};

}  // namespace qv
