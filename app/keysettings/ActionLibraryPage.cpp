/*
 * Ties one library page of the key settings window to its ActionLibrary and LibraryRecorder. A
 * LibraryPageSpec names the page's item ids and the WorkingSet lists it edits, and the constructor
 * binds the library to those lists. Clicks are sorted by id into list rows, content rows, new,
 * remove and record; every library page shares the scroll bars and the row editor, so their
 * handlers act only while this page shows. A rename sets WorkingSet::renameActive until
 * CommitEditor clears it. A recording installs the keyboard hook, feeds HookKeyEvent into the
 * recorder and uninstalls the hook on Stop or destruction.
 */
#include "app/keysettings/ActionLibraryPage.h"

#include <QLineEdit>

#include "core/layout/ItemIds.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/SkinScrollBar.h"
#include "app/skin/SkinWindow.h"
#include "hwi/KeyboardHook.h"

namespace qv::keysettings {

namespace ids = layout::ks_ids;
using skin::CSkinScrollBar;

namespace {

// Range, page and position are read together so a scroll step can be computed from all of them.
constexpr unsigned kRangePagePos = CSkinScrollBar::kRange | CSkinScrollBar::kPage | CSkinScrollBar::kPos;

// Moves a bar as a scroll request (line, page, track, ...) asks; returns where it now stands.
int StepBar(CSkinScrollBar& bar, int code, int trackPos) {
    // Reads the bar, lets NextScrollPosition work out the new position from min, max, page and
    // position, and writes back only the position.
    skin::ScrollInfo info;
    bar.GetScrollInfo(&info, kRangePagePos);
    info.pos = keys::NextScrollPosition({info.min, info.max, info.page, info.pos}, code, trackPos);
    bar.SetScrollInfo(info, CSkinScrollBar::kPos);
    return info.pos;
}

void SetCaption(skin::SkinItem& item, const std::wstring& text) {
    const QString caption = QString::fromStdWString(text);
    // Both captions get the same text.
    item.captions = {caption, caption};
}

// Fills a page's rows from a list: names in view, the cursor row checked.
void FillRows(skin::SkinWindow& w, const ActionList& list, int firstRow, int rows) {
    for (skin::SkinItem& item : w.Items()) {
        // Item ids are taken as consecutive from firstRow, so row is the row on the page;
        // text-only items and ids outside the page's rows are left untouched.
        const int row = item.id - firstRow;
        if (item.textOnly || row < 0 || row >= rows) continue;
        SetCaption(item, list.NameAtRow(row));
        // Only the row equal to the list's CursorPos is checked.
        item.checked = row == list.CursorPos;
    }
}

}  // namespace

// The second value is the page number; a firstContentRow of 0 means the combo page has no content
// rows.
LibraryPageSpec ComboLibrarySpec() {
    return {keys::LibraryKind::Combo, 1, ids::kFirstComboRow, 0, ids::kNewCombo, ids::kDeleteCombo,
            ids::kRecordCombo, ids::kRecordComboCaption, ids::kRecordComboStopCaption,
            &WorkingSet::comboList, &WorkingSet::comboContent};
}

LibraryPageSpec MacroLibrarySpec() {
    return {keys::LibraryKind::Macro, 2, ids::kFirstMacroRow, ids::kFirstMacroItemRow, ids::kNewMacro,
            ids::kRemoveMacro, ids::kRecordMacro, ids::kRecordMacroCaption, ids::kRecordMacroStopCaption,
            &WorkingSet::macroList, &WorkingSet::macroContent};
}

LibraryPageSpec EmulationLibrarySpec() {
    return {keys::LibraryKind::Emulation, 3, ids::kFirstEmuRow, ids::kFirstEmuItemRow, ids::kNewEmu,
            ids::kRemoveEmu, ids::kRecordEmu, ids::kRecordEmuCaption, ids::kRecordEmuStopCaption,
            &WorkingSet::emuList, &WorkingSet::emuContent};
}

// library_ must be built before recorder_, which takes it; the member order in the class
// guarantees this.
ActionLibraryPage::ActionLibraryPage(PageHost& host, const LibraryPageSpec& spec)
    : Page(host, spec.page),
      spec_(spec),
      library_(spec.kind, host.Work().*spec.list, host.Work().*spec.content),
      recorder_(library_) {
    // The bars and the row editor are shared by the library pages; only the page showing
    // takes their messages.
    if (CSkinScrollBar* bar = ListBar())
        listScroll_ = QObject::connect(bar, &CSkinScrollBar::scrolled, bar,
                                       [this](int code, int track) { OnListScroll(code, track); });
    // The content bar is connected only on pages with content rows, so the combo page never
    // handles content scrolls.
    if (CSkinScrollBar* bar = ContentBar(); bar && spec_.firstContentRow > 0)
        contentScroll_ = QObject::connect(bar, &CSkinScrollBar::scrolled, bar,
                                          [this](int code, int track) { OnContentScroll(code, track); });
    if (QLineEdit* editor = RowEditor())
        editorDone_ = QObject::connect(editor, &QLineEdit::editingFinished, editor, [this] {
            // Every library page connects to the same editor, so only the page showing, and only
            // with an edit in progress, commits.
            if (Showing() && EditorOpen()) CommitEditor();
        });
}

ActionLibraryPage::~ActionLibraryPage() {
    // The connections have the bar or editor as their context, not this page, so they would
    // outlive it with a dangling this unless cut here.
    QObject::disconnect(listScroll_);
    QObject::disconnect(contentScroll_);
    QObject::disconnect(editorDone_);
    // A page destroyed mid-recording still removes the keyboard hook.
    if (recorder_.Recording()) UninstallHook();
}

bool ActionLibraryPage::Showing() const { return host_.Skin().Page() == page_; }
QLineEdit* ActionLibraryPage::RowEditor() const { return host_.Skin().Edit(ids::kRowEditor); }
CSkinScrollBar* ActionLibraryPage::ListBar() const { return host_.Skin().ScrollBar(ids::kListScrollBar); }
CSkinScrollBar* ActionLibraryPage::ContentBar() const { return host_.Skin().ScrollBar(ids::kContentScrollBar); }

void ActionLibraryPage::Shown() {
    // Views are brought back in range before the list bar is reset to the item count with its
    // position at 0.
    library_.KeepViewsInRange();
    const int page = library_.PageSize();
    if (CSkinScrollBar* bar = ListBar())
        bar->SetScrollInfo({0, keys::ScrollMaxFor(library_.List().ItemCount(), page), page, 0, -1}, kRangePagePos);
    if (spec_.firstContentRow > 0) ResetContentRange();
}

void ActionLibraryPage::ResetContentRange() {
    const int page = library_.PageSize();
    if (CSkinScrollBar* bar = ContentBar())
        bar->SetScrollInfo({0, keys::ScrollMaxFor(library_.Content().ItemCount(), page), page, 0, -1}, kRangePagePos);
}

void ActionLibraryPage::GrowContentRange(int delta) {
    // Nothing changes when the page has no content rows or the count did not change.
    if (CSkinScrollBar* bar = ContentBar(); bar && spec_.firstContentRow > 0 && delta != 0)
        CSkinScrollBar::AdjustRange(*bar, delta);
}

void ActionLibraryPage::InvalidateRows(int first, int count) {
    skin::SkinWindow& w = host_.Skin();
    // Repaints each item whose id is in [first, first + count).
    for (const skin::SkinItem& item : w.Items())
        if (item.id >= first && item.id < first + count) w.InvalidateItem(item);
}

void ActionLibraryPage::Refresh() {
    skin::SkinWindow& w = host_.Skin();
    // Page 1's rows are painted with the rest of page 1.
    if (spec_.kind != keys::LibraryKind::Combo) FillRows(w, library_.List(), spec_.firstListRow, library_.PageSize());
    if (spec_.firstContentRow > 0) FillRows(w, library_.Content(), spec_.firstContentRow, library_.PageSize());
}

const skin::SkinItem* ActionLibraryPage::RowItem(int first, int row) {
    return host_.Skin().ItemById(first + row);
}

bool ActionLibraryPage::Click(const skin::SkinItem& item) {
    const int id = item.id;
    const int rows = library_.PageSize();
    // A click on a list row; any such click is reported as handled.
    if (id >= spec_.firstListRow && id < spec_.firstListRow + rows) {
        const keys::RowClick click = library_.ClickListRow(id - spec_.firstListRow);
        // A new selection brings new content, so the content bar starts again from its top.
        if (click == keys::RowClick::Selected && spec_.firstContentRow > 0) ResetContentRange();
        // RowClick::Again starts a rename: the editor opens over the cursor row holding the
        // entry's current name.
        if (click == keys::RowClick::Again) {
            library_.BeginRename();
            if (const skin::SkinItem* row = RowItem(spec_.firstListRow, library_.List().CursorPos)) {
                host_.Work().renameActive = true;
                OpenEditor(*row, library_.List().NameAtRow(library_.List().CursorPos));
            }
        }
        return true;
    }
    // The row's click result goes to ContentRowClicked, which does nothing on this base page.
    if (spec_.firstContentRow > 0 && id >= spec_.firstContentRow && id < spec_.firstContentRow + rows) {
        const int row = id - spec_.firstContentRow;
        ContentRowClicked(row, library_.ClickContentRow(row));
        return true;
    }
    if (id == spec_.newEntry) {
        // While the actions are disabled the click is still reported as handled, so nothing else
        // acts on it.
        if (!ListActionsEnabled()) return true;
        const std::optional<std::wstring> name = library_.NewEntry(host_.Skin().CurrentLanguage());
        // The list bar's range grows by the one new entry.
        if (CSkinScrollBar* bar = ListBar()) CSkinScrollBar::AdjustRange(*bar, 1);
        if (spec_.firstContentRow > 0) ResetContentRange();
        if (const skin::SkinItem* row = RowItem(spec_.firstListRow, library_.List().CursorPos)) {
            host_.Work().renameActive = true;
            const QLineEdit* editor = RowEditor();
            // With no name returned, the editor keeps whatever text it already holds.
            OpenEditor(*row, name ? *name : (editor ? editor->text().toStdWString() : std::wstring()));
        }
        return true;
    }
    if (id == spec_.removeEntry) {
        if (!ListActionsEnabled()) return true;
        // The bars shrink only when an entry was actually removed.
        if (library_.RemoveEntry()) {
            if (CSkinScrollBar* bar = ListBar()) CSkinScrollBar::AdjustRange(*bar, -1);
            if (spec_.firstContentRow > 0) ResetContentRange();
        }
        return true;
    }
    if (id == spec_.record) {
        if (ListActionsEnabled()) StartRecording();
        return true;
    }
    // The item is none of this page's, so the caller may handle it elsewhere.
    return false;
}

// The base page ignores content row clicks.
void ActionLibraryPage::ContentRowClicked(int /*row*/, keys::RowClick /*click*/) {}

bool ActionLibraryPage::EditorOpen() const { return host_.Work().renameActive || ContentEditorOpen(); }

bool ActionLibraryPage::BeforeClick(int id) {
    // Returning true lets the click go on. With the editor open, the edit is committed first and
    // only OK or Cancel go on; any other click is used up.
    if (!EditorOpen()) return true;
    CommitEditor();
    return id == ids::kOk || id == ids::kCancel;
}

void ActionLibraryPage::OpenEditor(const skin::SkinItem& row, const std::wstring& text) {
    QLineEdit* editor = RowEditor();
    if (!editor) return;
    editor->setGeometry(row.rect.left, row.rect.top, row.rect.width(), row.rect.height());
    editor->setText(QString::fromStdWString(text));
    editor->setEnabled(true);
    editor->show();
    editor->raise();
    editor->setFocus();
    // The whole text is selected so typing replaces it.
    editor->selectAll();
}

void ActionLibraryPage::CloseEditor() {
    if (QLineEdit* editor = RowEditor()) {
        editor->setEnabled(false);
        editor->hide();
    }
}

void ActionLibraryPage::CommitEditor() {
    const QLineEdit* editor = RowEditor();
    const std::wstring text = editor ? editor->text().toStdWString() : std::wstring();
    // renameActive chooses between renaming the entry and the page's content edit.
    if (host_.Work().renameActive) {
        library_.CommitRename(text);
    } else {
        CommitContentEditor(text);
    }
    CloseEditor();
    // Both editing flags are cleared whichever edit was committed, then the whole window repaints.
    host_.Work().renameActive = host_.Work().delayEditActive = false;
    host_.Skin().update();
}

void ActionLibraryPage::StartRecording() {
    // A recording that fails to start leaves the page and the hook unchanged.
    if (!recorder_.Start()) return;
    WorkingSet& work = host_.Work();
    // Clears the previous hook key and time so the first key recorded is not compared with one
    // from before.
    work.lastHookCode = -1;
    work.lastHookTime = 0;
    if (spec_.firstContentRow > 0) ResetContentRange();
    ShowRecordButton(true);
    // The hook goes in last, after the content bar and record button show the recording.
    InstallHook(host_.Skin().Handle());
}

void ActionLibraryPage::ShowRecordButton(bool recording) {
    skin::SkinWindow& w = host_.Skin();
    w.SetChecked(spec_.record, recording);
    w.SetVisible(spec_.recordCaption, !recording);
    w.SetVisible(spec_.stopCaption, recording);
    if (const skin::SkinItem* item = w.ItemById(spec_.record)) w.InvalidateItem(*item);
}

bool ActionLibraryPage::StopForClick(int id) {
    // A combo recording goes on while keys are picked on the virtual keyboard; the other
    // recordings end at any click, which then does nothing else.
    if (spec_.kind == keys::LibraryKind::Combo) {
        // On the combo page, picking on the virtual keyboard keeps the recording running; any
        // other click stops it, and only OK or Cancel then go on.
        if (id == ids::kVirtualCombo) return false;
        Stop();
        return id == ids::kOk || id == ids::kCancel;
    }
    // The other pages stop the recording and use up the click.
    Stop();
    return false;
}

void ActionLibraryPage::Stop() {
    if (!recorder_.Recording()) return;
    UninstallHook();
    // The item count before stopping lets the content bar grow by exactly what the stop added.
    const int before = library_.Content().ItemCount();
    recorder_.Stop(host_.Skin().Document());
    GrowContentRange(library_.Content().ItemCount() - before);
    ShowRecordButton(false);
    if (spec_.firstContentRow > 0) InvalidateRows(spec_.firstContentRow, library_.PageSize());
    host_.Work().lastHookTime = 0;
}

void ActionLibraryPage::HookKeyEvent(const HookKey& key) {
    // Each step pairs the key's code with the previous hook code and the time elapsed.
    const keys::HookStep step{key.code, host_.Work().lastHookCode, key.elapsedMs};
    const int added = recorder_.Consume(step, host_.Skin().Document());
    // A key that added nothing to the content needs no repaint.
    if (added == 0) return;
    GrowContentRange(added);
    if (spec_.firstContentRow > 0)
        InvalidateRows(spec_.firstContentRow, library_.PageSize());
    else
        host_.Skin().update();  // page 1 shows the combination in its text box
}

void ActionLibraryPage::OnListScroll(int code, int trackPos) {
    CSkinScrollBar* bar = ListBar();
    if (!bar || !Showing()) return;
    // The list follows the bar's new position.
    library_.ScrollListTo(StepBar(*bar, code, trackPos));
    // The content shown changed with the selection: its bar follows it.
    if (spec_.firstContentRow > 0) ResetContentRange();
    host_.Skin().update();
}

void ActionLibraryPage::OnContentScroll(int code, int trackPos) {
    CSkinScrollBar* bar = ContentBar();
    if (!bar || !Showing()) return;
    // Only the content rows are repainted; the list is unchanged.
    library_.ScrollContentTo(StepBar(*bar, code, trackPos));
    InvalidateRows(spec_.firstContentRow, library_.PageSize());
}

}  // namespace qv::keysettings
