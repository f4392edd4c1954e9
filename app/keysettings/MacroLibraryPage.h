#pragma once
// Page 2: the macro list and the selected macro's editing: play mode, repeat count, fixed
// interval or recorded delays, delays edited in place, the right-click insert menu and the
// recording.
#include "app/keysettings/ActionLibraryPage.h"
#include "core/keyedit/MacroEditor.h"

namespace qv::keysettings {

class MacroLibraryPage : public ActionLibraryPage {
public:
    explicit MacroLibraryPage(PageHost& host);
    ~MacroLibraryPage() override;

    void Refresh() override;
    bool Click(const skin::SkinItem& item) override;
    bool RightClick(const skin::SkinItem& item, const QPoint& global) override;

    // A command of the insert menu over content row `row` (the menu's choice; tests).
    void RunMenuCommand(int command, int row);

protected:
    void ContentRowClicked(int row, keys::RowClick click) override;
    void CommitContentEditor(const std::wstring& text) override;
    bool ContentEditorOpen() const override { return editor_.DelayEditOpen(); }

private:
    void CyclesChanged(const QString& text);
    void IntervalChanged(const QString& text);
    void EnableEdit(int id, bool enabled, bool focus);

    keys::MacroEditor editor_;
    QMetaObject::Connection cyclesChanged_, intervalChanged_;
};

}  // namespace qv::keysettings
