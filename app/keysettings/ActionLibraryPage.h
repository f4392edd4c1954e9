#pragma once
// The library pages of the key settings window (combos on page 1, macros on page 2,
// emulations on page 3): list rows, new, remove, rename in place, recording through the
// keyboard hook and the two scroll bars. What the rows and buttons do to the lists is
// ActionLibrary's; this class ties it to the items and controls. The Macro page adds its
// own editing on top.
#include <QMetaObject>
#include <optional>
#include <string>

#include "app/keysettings/KeySettingsPage.h"
#include "core/keyedit/ActionLibrary.h"
#include "core/keyedit/LibraryRecorder.h"

class QLineEdit;

namespace qv::skin {
class CSkinScrollBar;
}

namespace qv::keysettings {

// The items and lists of one library page.
struct LibraryPageSpec {
    keys::LibraryKind kind;
    int page;
    int firstListRow;
    int firstContentRow;  // 0: the page shows no content rows
    int newEntry;
    int removeEntry;
    int record;
    int recordCaption;
    int stopCaption;
    ActionList WorkingSet::*list;
    ActionList WorkingSet::*content;
};

class ActionLibraryPage : public Page {
public:
    ActionLibraryPage(PageHost& host, const LibraryPageSpec& spec);
    ~ActionLibraryPage() override;

    void Shown() override;
    void Refresh() override;
    bool Click(const skin::SkinItem& item) override;
    bool BeforeClick(int id) override;
    bool Capturing() const override { return recorder_.Recording(); }
    bool StopForClick(int id) override;
    void Stop() override;
    void HookKeyEvent(const HookKey& key) override;

    keys::ActionLibrary& Library() { return library_; }
    // The row editor is open (renaming an entry or, on the Macro page, editing a delay).
    bool EditorOpen() const;
    // Commits the open row editor, as Enter, its focus loss or a click do.
    void CommitEditor();

protected:
    // Whether new, remove and record act now (page 1: only in combo mode); list rows always do.
    virtual bool ListActionsEnabled() const { return true; }
    // A click on a content row; the Macro page opens its delay editor from here.
    virtual void ContentRowClicked(int row, keys::RowClick click);
    // The row editor commits over a content row (the Macro page's delays).
    virtual void CommitContentEditor(const std::wstring& /*text*/) {}
    virtual bool ContentEditorOpen() const { return false; }

    skin::SkinWindow& Skin() { return host_.Skin(); }
    const LibraryPageSpec& Spec() const { return spec_; }
    bool Showing() const;
    QLineEdit* RowEditor() const;
    // Lays the row editor over an item row with a text and gives it the focus.
    void OpenEditor(const skin::SkinItem& row, const std::wstring& text);
    void CloseEditor();
    skin::CSkinScrollBar* ListBar() const;
    skin::CSkinScrollBar* ContentBar() const;
    // The content bar's range follows the content: one page when empty.
    void ResetContentRange();
    void GrowContentRange(int delta);
    void InvalidateRows(int first, int count);
    // What a recording running now keeps free in the content for releases still to come.
    int ItemsKeptFree() const { return recorder_.ItemsKeptFree(); }

private:
    void StartRecording();
    void ShowRecordButton(bool recording);
    void OnListScroll(int code, int trackPos);
    void OnContentScroll(int code, int trackPos);
    const skin::SkinItem* RowItem(int first, int row);

    LibraryPageSpec spec_;
    keys::ActionLibrary library_;
    keys::LibraryRecorder recorder_;
    QMetaObject::Connection listScroll_, contentScroll_, editorDone_;
};

// The specs of the three library pages.
LibraryPageSpec ComboLibrarySpec();
LibraryPageSpec MacroLibrarySpec();
LibraryPageSpec EmulationLibrarySpec();

}  // namespace qv::keysettings
