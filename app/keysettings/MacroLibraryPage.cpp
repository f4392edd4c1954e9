/*
 * Edits page 2's selected macro through a MacroEditor bound to the library. The count and interval
 * edits feed the editor, and the radios set the play mode and the interval kind. A repeated click
 * on a content row opens an in-place delay editor, and a right click on a row opens the platform's
 * insert menu, whose command the editor runs. Refresh pulls everything back from the content
 * before each paint and enables only the edits that count in the current mode. Edit changes are
 * taken only while the page shows, because page 3 uses the same value edit.
 */
#include "app/keysettings/MacroLibraryPage.h"

#include <QLineEdit>

#include "core/layout/ItemIds.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/SkinScrollBar.h"
#include "app/skin/SkinWindow.h"

namespace qv::keysettings {

namespace ids = layout::ks_ids;

namespace {

void SetEditText(QLineEdit* edit, const std::wstring& text) {
    const QString value = QString::fromStdWString(text);
    // Only a differing text is set, so writing back a value does not fire textChanged again.
    if (edit && edit->text() != value) edit->setText(value);
}

// The insert menu as the platform's popup menu entries.
std::vector<MenuEntry> MenuEntries(Language language) {
    // Each group becomes a top-level entry with its items as a submenu, carrying the commands
    // given by the insert menu.
    std::vector<MenuEntry> entries;
    for (const keys::MacroMenuGroup& group : keys::MacroInsertMenu(language)) {
        MenuEntry entry{group.command, QString::fromStdWString(group.title), {}};
        for (const keys::MacroMenuEntry& item : group.entries)
            entry.submenu.push_back({item.command, QString::fromStdWString(item.text), {}});
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

MacroLibraryPage::MacroLibraryPage(PageHost& host)
    : ActionLibraryPage(host, MacroLibrarySpec()), editor_(Library()) {
    if (QLineEdit* edit = host_.Skin().Edit(ids::kValueEdit))
        cyclesChanged_ = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
            if (Showing()) CyclesChanged(text);
        });
    if (QLineEdit* edit = host_.Skin().Edit(ids::kIntervalEdit))
        intervalChanged_ = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
            if (Showing()) IntervalChanged(text);
        });
}

MacroLibraryPage::~MacroLibraryPage() {
    // The lambdas capture this, but the connection context is the edit and not this page, so the
    // connections are cut here.
    QObject::disconnect(cyclesChanged_);
    QObject::disconnect(intervalChanged_);
}

void MacroLibraryPage::CyclesChanged(const QString& text) {
    // The editor reads and stores the value; the edit is rewritten only when the editor returns a
    // rewrite.
    const keys::EditValue read = editor_.SetCyclesText(text.toStdWString());
    if (read.rewrite) SetEditText(host_.Skin().Edit(ids::kValueEdit), *read.rewrite);
}

void MacroLibraryPage::IntervalChanged(const QString& text) {
    const keys::EditValue read = editor_.SetIntervalText(text.toStdWString());
    if (read.rewrite) SetEditText(host_.Skin().Edit(ids::kIntervalEdit), *read.rewrite);
}

void MacroLibraryPage::EnableEdit(int id, bool enabled, bool focus) {
    QLineEdit* edit = host_.Skin().Edit(id);
    if (!edit) return;
    edit->setEnabled(enabled);
    if (focus) edit->setFocus();
}

void MacroLibraryPage::Refresh() {
    ActionLibraryPage::Refresh();
    skin::SkinWindow& w = host_.Skin();
    const ActionList& content = Library().Content();
    SetEditText(w.Edit(ids::kValueEdit), std::to_wstring(content.Cycles));
    SetEditText(w.Edit(ids::kIntervalEdit), std::to_wstring(content.Delay));
    w.SetChecked(ids::kMacroTimesRadio, content.PlayMode == 0);
    w.SetChecked(ids::kMacroHoldRadio, content.PlayMode == 1);
    w.SetChecked(ids::kMacroToggleRadio, content.PlayMode == 2);
    w.SetChecked(ids::kMacroFixedIntervalRadio, content.IsAutoInterval);
    w.SetChecked(ids::kMacroRecordedDelaysRadio, !content.IsAutoInterval);
    // The repeat count counts only in the first play mode, the interval only when fixed.
    if (QLineEdit* edit = w.Edit(ids::kValueEdit)) edit->setEnabled(content.PlayMode == 0);
    if (QLineEdit* edit = w.Edit(ids::kIntervalEdit)) edit->setEnabled(content.IsAutoInterval);
}

bool MacroLibraryPage::Click(const skin::SkinItem& item) {
    switch (item.id) {
    // The repeat-count radio also enables the count edit and gives it focus for typing.
    case ids::kMacroTimesRadio:
        editor_.SetPlayMode(0);
        EnableEdit(ids::kValueEdit, true, true);
        return true;
    case ids::kMacroHoldRadio:
    case ids::kMacroToggleRadio:
        editor_.SetPlayMode(item.id == ids::kMacroHoldRadio ? 1 : 2);
        EnableEdit(ids::kValueEdit, false, false);
        return true;
    case ids::kMacroFixedIntervalRadio:
        // A change of mode takes the interval typed; the radio of the mode in force does nothing.
        if (!Library().Content().IsAutoInterval) {
            if (const QLineEdit* edit = host_.Skin().Edit(ids::kIntervalEdit)) IntervalChanged(edit->text());
            editor_.UseFixedInterval();
            ResetContentRange();
        }
        EnableEdit(ids::kIntervalEdit, true, true);
        return true;
    case ids::kMacroRecordedDelaysRadio:
        // UseRecordedDelays reports whether the kind changed, so the radio already in force leaves
        // the content range alone.
        if (editor_.UseRecordedDelays()) ResetContentRange();
        EnableEdit(ids::kIntervalEdit, false, false);
        return true;
    // Items this page does not handle go to the list page's common handling.
    default: return ActionLibraryPage::Click(item);
    }
}

void MacroLibraryPage::ContentRowClicked(int row, keys::RowClick click) {
    // Only a second click on the same row opens the delay editor. BeginDelayEdit supplies the
    // current text and may refuse, and then nothing opens.
    if (click != keys::RowClick::Again) return;
    std::wstring text;
    if (!editor_.BeginDelayEdit(&text)) return;
    // The row is view-relative and the row items' ids follow kFirstMacroItemRow. delayEditActive
    // is set only when the item exists and the editor opens.
    if (const skin::SkinItem* item = host_.Skin().ItemById(ids::kFirstMacroItemRow + row)) {
        OpenEditor(*item, text);
        host_.Work().delayEditActive = true;
    }
}

void MacroLibraryPage::CommitContentEditor(const std::wstring& text) { editor_.CommitDelay(text); }

bool MacroLibraryPage::RightClick(const skin::SkinItem& item, const QPoint& global) {
    const int row = item.id - ids::kFirstMacroItemRow;
    const ActionList& content = Library().Content();
    // The row must be a visible row that holds an item. For example, with ViewStartAt 5 and 7
    // items only rows 0 and 1 pass. Otherwise the controller answers false and later controllers
    // are offered the item.
    if (row < 0 || row >= ids::kListRows || content.ViewStartAt + row >= content.ItemCount()) return false;
    // menuRow keeps the item's index from FindItemById, not the content row.
    host_.Work().menuRow = host_.Skin().FindItemById(item.id);
    const int command = Platform().popupMenu(&host_.Skin(), global, MenuEntries(host_.Skin().CurrentLanguage()));
    // A command of 0 means the menu closed without a choice.
    if (command != 0) RunMenuCommand(command, row);
    return true;
}

void MacroLibraryPage::RunMenuCommand(int command, int row) {
    const int before = Library().Content().ItemCount();
    // A menu command while recording leaves room for the releases of keys still held.
    if (!editor_.RunMenuCommand(command, row, host_.Skin().Document(), ItemsKeptFree())) return;
    // The range grows by the items the command added; for example, 4 items before and 6 after grow
    // it by 2.
    GrowContentRange(Library().Content().ItemCount() - before);
    host_.Skin().update();
}

}  // namespace qv::keysettings
