#pragma once
// The backlight settings window: the 66 keys framed in their working colours, a colour per
// key or for all keys or for keys chosen in the multi-key window, Default (all dark), and
// Read and Write through the progress window. It edits a copy of the document's colours;
// the document changes on OK and Write, and as soon as Read has read the keyboard.
#include "app/backlight/KeyFrames.h"
#include "core/layout/ItemIds.h"
#include "app/skin/SkinWindow.h"

namespace qv {

class CMoraDialogBkLightSettings : public skin::SkinWindow {
    Q_OBJECT
public:
    CMoraDialogBkLightSettings(ConfigDocument& doc, skin::SkinImages images, QWidget* parent = nullptr);

    // Creates the window for the document's model and runs it modally; OK after OK or Write.
    static int Run(ConfigDocument& doc, QWidget* owner);

    // Clicks a key by its key index, as the mouse would.
    void ClickKey(int keyIndex) { ClickItem(layout::backlight_ids::kFirstKey - 1 + keyIndex); }
    const backlight::KeyColours& WorkingColours() const { return working_; }

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) override;

private:
    void ChooseKeyColour(int keyIndex);
    void SetAll();
    void MultiKey();
    void Read();
    void Write();
    // "OK!" or "Failed!" after a transfer, in the system message box.
    void Tell(bool succeeded);

    ConfigDocument& doc_;
    backlight::KeyColours working_{};
};

}  // namespace qv
