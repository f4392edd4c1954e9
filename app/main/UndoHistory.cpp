#include "app/main/UndoHistory.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

namespace qv {
namespace {

class DocumentStep : public QUndoCommand {
public:
    DocumentStep(ConfigDocument& doc, DocumentState before, DocumentState after, const QString& text,
                 const std::function<void()>& onChange)
        : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)), onChange_(onChange) {}

    void undo() override { Apply(before_); }
    void redo() override {
        // The push itself: the document already holds the new state.
        if (pushed_) Apply(after_);
        pushed_ = true;
    }

private:
    void Apply(const DocumentState& state) {
        state.Restore(doc_);
        if (onChange_) onChange_();
    }
    ConfigDocument& doc_;
    DocumentState before_, after_;
    std::function<void()> onChange_;
    bool pushed_ = false;
};

}  // namespace

UndoHistory::UndoHistory(ConfigDocument& doc, std::function<void()> onChange)
    : doc_(doc), onChange_(std::move(onChange)), stack_(std::make_unique<QUndoStack>()) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::RecordSince(const DocumentState& before, const QString& text) {
    DocumentState after = DocumentState::Capture(doc_);
    if (after.Modified == before.Modified && after.SameConfiguration(before)) return;
    stack_->push(new DocumentStep(doc_, before, std::move(after), text, onChange_));
}

bool UndoHistory::CanUndo() const { return stack_->canUndo(); }
bool UndoHistory::CanRedo() const { return stack_->canRedo(); }
QString UndoHistory::UndoText() const { return stack_->undoText(); }
QString UndoHistory::RedoText() const { return stack_->redoText(); }
void UndoHistory::Undo() { stack_->undo(); }
void UndoHistory::Redo() { stack_->redo(); }
void UndoHistory::Clear() { stack_->clear(); }
int UndoHistory::Count() const { return stack_->count(); }

void UndoHistory::InstallShortcuts(QWidget* window) {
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
