/*
 * Records configuration edits on a QUndoStack. A caller captures a DocumentState before an edit;
 * RecordSince then captures the state after and pushes a step holding both. Undo and redo each
 * restore a whole captured state and then run onChange. Step names are stored in both languages
 * and picked when the menu asks for them.
 */
#include "app/main/UndoHistory.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

namespace qv {
namespace {

class DocumentStep : public QUndoCommand {
public:
    DocumentStep(ConfigDocument& doc, DocumentState before, DocumentState after, UndoStepName name,
                 const std::function<void()>& onChange)
        : doc_(doc), before_(std::move(before)), after_(std::move(after)), name_(name), onChange_(onChange) {}

    QString Name(Language language) const { return QString::fromUtf8(name_.in(language)); }

    void undo() override { Apply(before_); }
    void redo() override {
        // The push itself: the document already holds the new state.
        if (pushed_) Apply(after_);
        pushed_ = true;
    }

private:
    void Apply(const DocumentState& state) {
        // The document is restored before onChange runs, so the callback sees the new state.
        state.Restore(doc_);
        if (onChange_) onChange_();
    }
    ConfigDocument& doc_;
    DocumentState before_, after_;
    UndoStepName name_;
    std::function<void()> onChange_;
    bool pushed_ = false;
};

QString StepName(const QUndoStack& stack, int index, Language language) {
    // QUndoStack returns null for an index out of range, such as -1 when nothing can be undone,
    // and that yields an empty name.
    const auto* step = dynamic_cast<const DocumentStep*>(stack.command(index));
    return step ? step->Name(language) : QString();
}

}  // namespace

UndoHistory::UndoHistory(ConfigDocument& doc, std::function<void()> onChange)
    : doc_(doc), onChange_(std::move(onChange)), stack_(std::make_unique<QUndoStack>()) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::RecordSince(const DocumentState& before, UndoStepName name) {
    DocumentState after = DocumentState::Capture(doc_);
    // If neither the configuration nor Modified changed, no step is pushed, so a no-op action
    // leaves undo and redo as they were.
    if (after.Modified == before.Modified && after.SameConfiguration(before)) return;
    stack_->push(new DocumentStep(doc_, before, std::move(after), name, onChange_));
}

bool UndoHistory::CanUndo() const { return stack_->canUndo(); }
bool UndoHistory::CanRedo() const { return stack_->canRedo(); }
// The stack's index points just past the last applied step. With three steps applied, the index is
// 3, so undo names command 2 and redo asks for command 3, which is empty.
QString UndoHistory::UndoText(Language language) const { return StepName(*stack_, stack_->index() - 1, language); }
QString UndoHistory::RedoText(Language language) const { return StepName(*stack_, stack_->index(), language); }
void UndoHistory::Undo() { stack_->undo(); }
void UndoHistory::Redo() { stack_->redo(); }
void UndoHistory::Clear() { stack_->clear(); }
int UndoHistory::Count() const { return stack_->count(); }

void UndoHistory::InstallShortcuts(QWidget* window) {
    // The actions are children of the window. Their lambdas call through this, so the history must
    // outlive the window's actions.
    auto* undo = new QAction(window);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(undo, &QAction::triggered, window, [this] { Undo(); });
    auto* redo = new QAction(window);
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QObject::connect(redo, &QAction::triggered, window, [this] { Redo(); });
    window->addAction(undo);
    window->addAction(redo);
}

}  // namespace qv
