#include "gui/app/spec_command.h"

#include "gui/app/spec_document.h"

namespace velmora::gui {

TSpecCommand::TSpecCommand(TSpecDocument* doc, const QString& text, const TSpecification& before,
                           const TSpecification& after, int mergeId)
    : QUndoCommand(text), doc_(doc), before_(before), after_(after), id_(mergeId) {}

void TSpecCommand::undo() { doc_->setSpecification(before_, TSpecDocument::ChangeKind::History); }

void TSpecCommand::redo() {
    if (first_) {
        first_ = false;  // the change is already in place
        return;
    }
    doc_->setSpecification(after_, TSpecDocument::ChangeKind::History);
}

bool TSpecCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const TSpecCommand*>(other);
    if (o->id_ != id_ || o->text() != text()) return false;
    after_ = o->after_;
    return true;
}

}  // namespace velmora::gui
