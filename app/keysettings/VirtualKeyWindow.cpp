/*
 * The on-screen keyboard dialog keeps its choice in the shared ConfigDocument rather than in the
 * window. The constructor prepares that choice: it checks the caller's key in single mode and
 * empties the list in combination mode. Each click on a key item then toggles that item and
 * updates doc.PickedKey, or doc.PickedKeys with doc.PickedCount, keeping those fields in step with
 * the items' checked flags. BeforePaint copies ResultText into the result box, and OK or a
 * single-mode double click ends the modal run with Accepted.
 */
#include "app/keysettings/VirtualKeyWindow.h"

#include <algorithm>

#include <QPlainTextEdit>

#include "app/skin/RunSkinned.h"
#include "core/layout/ItemIds.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"

namespace qv {

namespace ids = layout::vk_ids;

MoraDialogVirtual::MoraDialogVirtual(ConfigDocument& doc, int mode, skin::SkinImages images, QWidget* parent)
    : SkinWindow(layout::WindowId::VirtualKeyboard, doc, std::move(images), parent), mode_(mode) {
    setObjectName("MoraDialogVirtual");
    // A double click chooses (mode 1); its second release is no further click.
    SetDoubleClickPolicy(skin::DoubleClickPolicy::OneClick);
    // Labels are drawn in the caption colour, centred, whatever the table says.
    for (skin::SkinItem& item : Items())
        if (item.textOnly) {
            item.textColour = item.checkedTextColour = layout::kCaptionColour;
            item.textFormat = layout::kTextCenter;
        }
    // Single mode shows the caller's current key as checked, if some key item carries that HWCode.
    // Combination mode always starts from an empty list, whatever the document held before.
    if (mode_ == kSingleKey) {
        if (skin::SkinItem* key = KeyItem(doc.PickedKey)) key->checked = true;
    } else if (mode_ == kCombination) {
        doc.PickedKeys.fill(0);
        doc.PickedCount = 0;
    }
    // Called once here so the result box already holds the starting text before the first paint.
    BeforePaint();
}

// The lambda takes doc, mode and owner by reference, and RunSkinned calls it with the loaded
// images to build the window.
int MoraDialogVirtual::Run(ConfigDocument& doc, int mode, QWidget* owner) {
    return skin::RunSkinned(layout::WindowId::VirtualKeyboard, doc, owner, QDialog::Rejected,
                            [&](skin::SkinImages images) { return MoraDialogVirtual(doc, mode, std::move(images), owner); });
}

bool MoraDialogVirtual::IsKey(int id) { return id >= ids::kFirstKey && id <= ids::kLastKey; }

// Text-only labels that share the key id range are skipped, so only the clickable key with that
// HWCode is returned; the first match wins.
skin::SkinItem* MoraDialogVirtual::KeyItem(int hw) {
    for (skin::SkinItem& item : Items())
        if (IsKey(item.id) && !item.textOnly && item.keyIndex == hw) return &item;
    return nullptr;
}

void MoraDialogVirtual::ClickKey(int hw) {
    if (const skin::SkinItem* key = KeyItem(hw)) ClickItem(key->id);
}

void MoraDialogVirtual::DoubleClickKey(int hw) {
    if (const skin::SkinItem* key = KeyItem(hw)) {
        // The item is copied before the click, so the double-click handler gets values that do not
        // depend on the item list the click has just changed.
        const skin::SkinItem copy = *key;
        ClickItem(copy.id);
        OnItemDoubleClicked(copy);
    }
}

QString MoraDialogVirtual::ResultText() const {
    const ConfigDocument& doc = Document();
    if (mode_ == kSingleKey)
        return QtText({"单键：", "Single:"}, CurrentLanguage()) +
               QString::fromStdWString(KeyNameOfHw(doc, doc.PickedKey));
    if (mode_ == kCombination) {
        QString text = QtText({"组合键：", "Combo:"}, CurrentLanguage());
        text += QString::fromStdWString(KeyNameOfHw(doc, doc.PickedKeys[0]));
        // The clamp keeps a stray count from reading past the array. For example, keys {A, B, C}
        // with count 3 give "Combo:A+B+C".
        const int count = std::clamp(doc.PickedCount, 0, kPickedKeysCapacity);
        for (int k = 1; k < count; ++k)
            text += QStringLiteral("+") + QString::fromStdWString(KeyNameOfHw(doc, doc.PickedKeys[static_cast<std::size_t>(k)]));
        return text;
    }
    return {};
}

void MoraDialogVirtual::BeforePaint() {
    // The box is written only when its text changes.
    if (QPlainTextEdit* box = TextBox(ids::kResultBox)) {
        const QString text = ResultText();
        if (box->toPlainText() != text) box->setPlainText(text);
    }
}

void MoraDialogVirtual::OnItemClicked(const skin::SkinItem& clicked) {
    ConfigDocument& doc = Document();
    if (IsKey(clicked.id)) {
        // The clicked item comes in as const, so the stored item is looked up again to flip its
        // checked flag.
        skin::SkinItem* item = ItemById(clicked.id);
        item->checked = !item->checked;
        const int hw = item->keyIndex;
        if (mode_ == kSingleKey) {
            const bool nowChecked = item->checked;
            // The earlier pick is unchecked so that at most one key shows as checked. Clicking the
            // picked key a second time unchecks it and leaves PickedKey at 0.
            if (skin::SkinItem* previous = KeyItem(doc.PickedKey); previous && previous != item) previous->checked = false;
            doc.PickedKey = nowChecked ? hw : 0;
        } else if (mode_ == kCombination) {
            auto& keys = doc.PickedKeys;
            int& count = doc.PickedCount;
            // The count is clamped before it indexes the array or decides whether the list is
            // full.
            count = std::clamp(count, 0, kPickedKeysCapacity);
            if (item->checked) {
                if (count == kPickedKeysCapacity) item->checked = false;  // six keys at most
                else keys[static_cast<std::size_t>(count++)] = hw;
            } else if (count > 0) {
                // The later keys move up to close the gap; the freed last slot is 0.
                const auto end = keys.begin() + count;
                const auto it = std::find(keys.begin(), end, hw);
                if (it != end) {
                    // For example, with {A, B, C} and count 3, unchecking B gives {A, C, 0} with
                    // count 2, and the order of the remaining keys is kept.
                    std::move(it + 1, end, it);
                    keys[static_cast<std::size_t>(--count)] = 0;
                }
            }
        }
        update();
        return;
    }
    // Clicks on anything other than a key, OK, Close or Cancel do nothing.
    if (clicked.id == ids::kOk) done(QDialog::Accepted);
    else if (clicked.id == ids::kClose || clicked.id == ids::kCancel) done(QDialog::Rejected);
}

// A double click picks the key and confirms in one step, but only in single mode. In combination
// mode the click that came before it has already toggled the key.
void MoraDialogVirtual::OnItemDoubleClicked(const skin::SkinItem& item) {
    if (mode_ != kSingleKey || !IsKey(item.id)) return;
    Document().PickedKey = item.keyIndex;
    done(QDialog::Accepted);
}

}  // namespace qv
