#include "gui/document/spec_command.h"

#include "gui/document/spec_document.h"

namespace velmora::gui {

SpecCommand::SpecCommand(SpecDocument* doc, const QString& text, const Specification& before,
                           const Specification& after, int mergeId)
    : QUndoCommand(text), doc_(doc), before_(before), after_(after), id_(mergeId) {}

void SpecCommand::undo() { doc_->setSpecification(before_, SpecDocument::ChangeKind::History); }

void SpecCommand::redo() {
    if (first_) {
        first_ = false;  // the change is already in place
        return;
    }
    doc_->setSpecification(after_, SpecDocument::ChangeKind::History);
}

bool SpecCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const SpecCommand*>(other);
    if (o->id_ != id_ || o->text() != text()) return false;
    after_ = o->after_;
    return true;
}

}  // namespace velmora::gui
