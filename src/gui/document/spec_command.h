#pragma once
// One step of a document's undo history: the whole specification before and
// after. Consecutive steps of one drag merge into one.
#include <QUndoCommand>

#include "spec/specification.h"

namespace velmora::gui {

class SpecDocument;

class SpecCommand : public QUndoCommand {
public:
    // mergeId > 0 merges with the step before when that has the same id.
    SpecCommand(SpecDocument* doc, const QString& text, const Specification& before, const Specification& after,
                 int mergeId);
    void undo() override;
    void redo() override;
    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    SpecDocument* doc_;
    Specification before_, after_;
    int id_;
    bool first_ = true;  // pushed after the change was made
};

}  // namespace velmora::gui
