#pragma once
// Page 1, the single-key half and what page 1 shows of the combination: the two mode radios,
// key capture through the keyboard hook, the virtual key input for one key, the chosen key's
// name, the combo list rows and the chosen combination's text. Storing a combination and the
// combo library is the window's (it does it for every list page); editing the combo list
// and recording a combination belong to the combination controller.
#include "app/keysettings/KeySettingsPage.h"

namespace qv::keysettings {

class SingleKeyPage : public Page {
public:
    explicit SingleKeyPage(PageHost& host) : Page(host, 1) {}
    ~SingleKeyPage() override;

    bool Open(const ConfigDocument& doc, int category, int slot) override;
    void Shown() override;
    void Refresh() override;
    bool Click(const skin::SkinItem& item) override;
    bool Capturing() const override { return capturing_; }
    bool StopForClick(int id) override;
    void Stop() override;
    void HookKeyEvent(const HookKey& key) override;
    void Apply(ConfigDocument& doc, int slot) override;
    bool TakeDefault(int hw) override;

    // Sets single (true) or combo mode with both radio pairs.
    void SetMode(bool single);

private:
    void StartCapture();
    void ShowCaptureButton(bool capturing);

    bool capturing_ = false;
};

}  // namespace qv::keysettings
