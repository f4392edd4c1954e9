#pragma once
// Undo and redo of configuration edits in the main window: each step keeps the document's
// configuration before and after, so undoing puts it back exactly, Modified included.
#include <functional>
#include <memory>

#include <QString>

#include "core/language/Language.h"
#include "core/model/DocumentState.h"

class QUndoStack;
class QWidget;

namespace qv {

// A step's name in both languages: the menu names it in the language shown when it opens, not
// the one the step was made in. Both point at string literals.
using UndoStepName = Bilingual<const char*>;

class UndoHistory {
public:
    // onChange runs after an undo or redo changed the document (the window repaints).
    UndoHistory(ConfigDocument& doc, std::function<void()> onChange);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Records one step named name when the document differs from before (configuration or
    // Modified); an action that changed nothing leaves the history alone.
    void RecordSince(const DocumentState& before, UndoStepName name);
    bool CanUndo() const;
    bool CanRedo() const;
    // The name of the step Undo or Redo would take, empty when there is none.
    QString UndoText(Language language) const;
    QString RedoText(Language language) const;
    void Undo();
    void Redo();
    // Forgets every step (another keyboard: its steps would not describe it).
    void Clear();
    int Count() const;

    // Ctrl+Z, and Ctrl+Shift+Z and Ctrl+Y, on window.
    void InstallShortcuts(QWidget* window);

private:
    ConfigDocument& doc_;
    std::function<void()> onChange_;
    std::unique_ptr<QUndoStack> stack_;
};

}  // namespace qv
