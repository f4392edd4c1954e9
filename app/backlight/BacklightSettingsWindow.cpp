/*
 * Edits a copy of the document's backlight colours, working_, and writes it back only on OK or
 * Write; Read replaces the copy only after a successful transfer. Colours are picked in the
 * platform's colour dialog, and cancelling it changes nothing. The multi-key window is driven
 * through the document: this window clears LightSelection, publishes working_ as LightPreview,
 * and, once the multi-key window is accepted, gives PickedColour to every selected key.
 */
#include "app/backlight/BacklightSettingsWindow.h"

#include "app/backlight/MultiSelectWindow.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/RunSkinned.h"
#include "core/jobs/JobCore.h"
#include "app/progress/ProgressWindow.h"
#include "app/platform/PlatformServices.h"

namespace qv {
namespace ids = layout::backlight_ids;

CMoraDialogBkLightSettings::CMoraDialogBkLightSettings(ConfigDocument& doc, skin::SkinImages images, QWidget* parent)
    : SkinWindow(layout::WindowId::Backlight, doc, std::move(images), parent),
      doc_(doc),
      working_(doc.LightColours) {
    setObjectName("CMoraDialogBkLightSettings");
    setWindowTitle(ProgramName());
}

int CMoraDialogBkLightSettings::Run(ConfigDocument& doc, QWidget* owner) {
    return skin::RunSkinned(layout::WindowId::Backlight, doc, owner, QDialog::Rejected, [&](skin::SkinImages images) {
        return CMoraDialogBkLightSettings(doc, std::move(images), owner);
    });
}

void CMoraDialogBkLightSettings::OnItemClicked(const skin::SkinItem& item) {
    switch (item.id) {
    case ids::kSetAll: SetAll(); break;
    case ids::kDefault:
        // Default darkens only the copy; the document changes on OK or Write.
        working_.fill({0, 0, 0});
        update();
        break;
    case ids::kMultiKey: MultiKey(); break;
    case ids::kRead: Read(); break;
    case ids::kWrite: Write(); break;
    case ids::kOk:
        // OK commits the working colours. Close and Cancel drop them.
        doc_.LightColours = working_;
        done(QDialog::Accepted);
        break;
    case ids::kClose:
    case ids::kCancel: done(QDialog::Rejected); break;
    default:
        // Any other item is handled as a key only when it carries a key index; text items and
        // other items give 0 and are ignored.
        if (backlight::KeyIndexOfItem(item) != 0) ChooseKeyColour(backlight::KeyIndexOfItem(item));
        break;
    }
}

void CMoraDialogBkLightSettings::ChooseKeyColour(int keyIndex) {
    // A reference into working_, so the assignment below changes the copy in place.
    RgbColour& colour = working_[static_cast<std::size_t>(keyIndex)];
    const auto chosen = Platform().chooseColour(this, backlight::ToQColor(colour));
    if (!chosen) return;
    const RgbColour picked = backlight::FromQColor(*chosen);
    // Picking the colour the key already has skips the repaint.
    if (picked == colour) return;
    colour = picked;
    update();
}

void CMoraDialogBkLightSettings::SetAll() {
    // The dialog opens at black, not at any key's current colour.
    const auto chosen = Platform().chooseColour(this, QColor(0, 0, 0));
    if (!chosen) return;
    working_.fill(backlight::FromQColor(*chosen));
    update();
}

void CMoraDialogBkLightSettings::MultiKey() {
    // Clearing the selection first stops keys chosen in an earlier visit to the multi-key window
    // from carrying over.
    doc_.LightSelection.fill(0);
    doc_.LightPreview = working_;
    if (CMoraDialogBkLightMultiSelect::Run(doc_, this) == QDialog::Accepted) {
        // The selection is indexed by key index, the same as working_, so entry j maps straight to
        // key j.
        for (std::size_t j = 0; j < working_.size(); ++j)
            if (doc_.LightSelection[j] != 0) working_[j] = doc_.PickedColour;
    }
    update();
}

void CMoraDialogBkLightSettings::Read() {
    const int result = CMoraDialogProgress::Run(doc_, jobs::kJobReadLight, this);
    // Only colours the keyboard really sent replace the window's: a failed read keeps both.
    if (result == QDialog::Accepted) working_ = doc_.LightColours;
    Tell(result == QDialog::Accepted);
    update();
}

void CMoraDialogBkLightSettings::Write() {
    // The write job is given the document, so the working colours go into it first. They stay
    // there whatever the outcome of the transfer.
    doc_.LightColours = working_;
    const int result = CMoraDialogProgress::Run(doc_, jobs::kJobWriteLight, this);
    Tell(result == QDialog::Accepted);
    // The window closes as accepted after the message, whether or not the transfer succeeded.
    done(QDialog::Accepted);
}

void CMoraDialogBkLightSettings::Tell(bool succeeded) {
    Platform().showMessage(this, {ProgramName(), succeeded ? QStringLiteral("OK!") : QStringLiteral("Failed!"),
                                  MessageButtons::Ok, MessageIcon::None});
}

void CMoraDialogBkLightSettings::PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) {
    backlight::PaintKey(canvas, *this, item, working_);
}

}  // namespace qv
