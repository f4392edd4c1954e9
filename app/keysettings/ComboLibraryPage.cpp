/*
 * Adds the virtual keyboard button to the combo library page; every other item goes to the shared
 * library handling. Accepted picks replace the selected entry's content with the names of the keys
 * picked, in order.
 */
#include "app/keysettings/ComboLibraryPage.h"

#include <algorithm>

#include "core/layout/ItemIds.h"
#include "app/keysettings/VirtualKeyWindow.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "app/skin/SkinWindow.h"

namespace qv::keysettings {

namespace ids = layout::ks_ids;

bool ComboLibraryPage::Click(const skin::SkinItem& item) {
    if (item.id != ids::kVirtualCombo) return ActionLibraryPage::Click(item);
    // Picking needs list actions enabled, no recording running and at least one entry; the click
    // is used up either way.
    if (ListActionsEnabled() && !Capturing() && Library().List().ItemCount() > 0) PickOnVirtualKeyboard();
    return true;
}

void ComboLibraryPage::PickOnVirtualKeyboard() {
    ConfigDocument& doc = host_.Skin().Document();
    // A cancelled dialog leaves the content as it was.
    if (MoraDialogVirtual::Run(doc, MoraDialogVirtual::kCombination, &host_.Skin()) != QDialog::Accepted) return;
    // The keys picked, in order; stored into the entry at the next list click, scroll or
    // recording stop.
    ActionList& content = Library().Content();
    content.Clear();
    // The count is kept within PickedKeys, so a count of 9 with 6 keys reads only 6.
    const int picked = std::clamp(doc.PickedCount, 0, static_cast<int>(doc.PickedKeys.size()));
    // Picks beyond kComboKeyLimit keys are dropped.
    for (int k = 0; k < picked && content.ItemCount() < kComboKeyLimit; ++k) {
        const int hw = doc.PickedKeys[static_cast<std::size_t>(k)];
        // A negative hardware value is named as code -1; the others are translated by CodeOfHw
        // first.
        content.SetNameOrAppend(kAppendRow, KeyNameOf(doc, hw < 0 ? -1 : CodeOfHw(doc, hw), false));
    }
}

}  // namespace qv::keysettings
