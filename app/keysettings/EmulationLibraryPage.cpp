/*
 * Ties page 3's value edit to the emulation content's Delay. Typing reads the text against the
 * interval range and stores it in the library at once, and Refresh puts the stored Delay back into
 * the edit. The connection exists only when the skin has the edit.
 */
#include "app/keysettings/EmulationLibraryPage.h"

#include <QLineEdit>

#include "core/keyedit/EditValues.h"
#include "core/layout/ItemIds.h"
#include "app/skin/SkinWindow.h"

namespace qv::keysettings {

namespace ids = layout::ks_ids;

EmulationLibraryPage::EmulationLibraryPage(PageHost& host) : ActionLibraryPage(host, EmulationLibrarySpec()) {
    if (QLineEdit* edit = host_.Skin().Edit(ids::kValueEdit))
        valueChanged_ = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
            // Page 2 also connects to this edit id, so text changes are taken only while this page
            // shows.
            if (Showing()) IntervalChanged(text);
        });
}

EmulationLibraryPage::~EmulationLibraryPage() { QObject::disconnect(valueChanged_); }

void EmulationLibraryPage::IntervalChanged(const QString& text) {
    const keys::EditValue read = keys::ReadEdit(text.toStdWString(), keys::kEmulationIntervalRange);
    Library().Content().Delay = read.value;
    Library().Store();
    // Setting the rewritten text fires textChanged again, so the rewrite is read and stored once
    // more.
    if (read.rewrite)
        if (QLineEdit* edit = host_.Skin().Edit(ids::kValueEdit)) edit->setText(QString::fromStdWString(*read.rewrite));
}

void EmulationLibraryPage::Refresh() {
    ActionLibraryPage::Refresh();
    const QString text = QString::number(Library().Content().Delay);
    // Only a differing text is set, so painting does not fire textChanged and store the value on
    // every refresh.
    if (QLineEdit* edit = host_.Skin().Edit(ids::kValueEdit); edit && edit->text() != text) edit->setText(text);
}

}  // namespace qv::keysettings
