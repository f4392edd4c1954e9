#pragma once
// The multi-key selection window: the keys framed in the settings window's working colours;
// clicking a key chooses it or lets it go (chosen keys are drawn lit), and Set Color ends
// the window with the colour for every chosen key. It talks to the settings window only
// through the document: LightSelection (written), LightPreview (read), PickedColour (written).
#include "app/backlight/KeyFrames.h"
#include "core/layout/ItemIds.h"
#include "app/skin/SkinWindow.h"

namespace qv {

class CMoraDialogBkLightMultiSelect : public skin::SkinWindow {
    Q_OBJECT
public:
    CMoraDialogBkLightMultiSelect(ConfigDocument& doc, skin::SkinImages images, QWidget* parent = nullptr);

    // Creates the window for the document's model and runs it modally; OK when a colour was picked.
    static int Run(ConfigDocument& doc, QWidget* owner);

    // Clicks a key by its key index, as the mouse would.
    void ClickKey(int keyIndex) { ClickItem(layout::backlight_ids::kFirstKey - 1 + keyIndex); }
    bool IsChosen(int keyIndex) const;

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) override;

private:
    void ToggleKey(int id);
    void PickColour();

    ConfigDocument& doc_;
    backlight::KeyColours preview_{};
};

}  // namespace qv
