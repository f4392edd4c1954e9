/*
 * Lets the user choose a set of keys and one colour for them, and exchanges everything with the
 * settings window through the document. Each toggle copies the key's checked state into
 * LightSelection at its key index. The frames are painted from a copy of LightPreview taken when
 * the window is built. Set Color stores PickedColour and ends the window accepted; Close ends it
 * rejected without touching PickedColour.
 */
#include "app/backlight/MultiSelectWindow.h"

#include "app/platform/PlatformServices.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/RunSkinned.h"

namespace qv {

CMoraDialogBkLightMultiSelect::CMoraDialogBkLightMultiSelect(ConfigDocument& doc, skin::SkinImages images,
                                                             QWidget* parent)
    : SkinWindow(layout::WindowId::MultiKey, doc, std::move(images), parent),
      doc_(doc),
      preview_(doc.LightPreview) {
    setObjectName("CMoraDialogBkLightMultiSelect");
    setWindowTitle(ProgramName());
    // Every item starts unchecked, matching the cleared LightSelection that the settings window
    // passes in.
    for (auto& item : Items()) item.checked = false;  // no key starts chosen
}

int CMoraDialogBkLightMultiSelect::Run(ConfigDocument& doc, QWidget* owner) {
    return skin::RunSkinned(layout::WindowId::MultiKey, doc, owner, QDialog::Rejected, [&](skin::SkinImages images) {
        return CMoraDialogBkLightMultiSelect(doc, std::move(images), owner);
    });
}

// Returns the checked state of the first item carrying this key index; an index that no item
// carries gives false.
bool CMoraDialogBkLightMultiSelect::IsChosen(int keyIndex) const {
    for (const auto& item : Items())
        if (backlight::KeyIndexOfItem(item) == keyIndex) return item.checked;
    return false;
}

void CMoraDialogBkLightMultiSelect::OnItemClicked(const skin::SkinItem& item) {
    if (item.id == layout::multikey_ids::kClose) done(QDialog::Rejected);
    else if (item.id == layout::multikey_ids::kSetColour) PickColour();
    else if (backlight::KeyIndexOfItem(item) != 0) ToggleKey(item.id);
}

void CMoraDialogBkLightMultiSelect::ToggleKey(int id) {
    skin::SkinItem* key = ItemById(id);
    // An id with no item is ignored.
    if (!key) return;
    key->checked = !key->checked;
    // A chosen key is stored as 1 and a released key as 0, at the key's own index.
    doc_.LightSelection[static_cast<std::size_t>(backlight::KeyIndexOfItem(*key))] = key->checked ? 1 : 0;
    InvalidateItem(*key);
}

void CMoraDialogBkLightMultiSelect::PickColour() {
    const auto colour = Platform().chooseColour(this, QColor(0, 0, 0));
    if (!colour) return;  // the window stays open
    doc_.PickedColour = backlight::FromQColor(*colour);
    done(QDialog::Accepted);
}

void CMoraDialogBkLightMultiSelect::PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) {
    backlight::PaintKey(canvas, *this, item, preview_);
}

}  // namespace qv
