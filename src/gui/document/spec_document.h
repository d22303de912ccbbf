#pragma once
// One specification as the window edits it: the specification itself, its
// undo history, its file name and whether it holds unsaved changes. Windows,
// dialogs and tool windows watch it and change it through one operation
// each; every change is one undoable step. No globals: a window may hold
// several documents side by side.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "common/file_stamp.h"
#include "spec/spec_check.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/specification.h"

class QUndoStack;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class SpecDocument : public QObject {
    Q_OBJECT
public:
    enum class ChangeKind {
        Edit,     // a field, a dialog, a command
        Drag,     // a chart drag: the view stays where it is
        History,  // undo or redo
        Load,     // new, open, start-up
    };

    explicit SpecDocument(const RefrigLib& lib, QObject* parent = nullptr);

    const Specification& Spec() const { return spec_; }
    // What the validity check finds in the specification now.
    const std::vector<SpecProblem>& Problems() const { return problems_; }
    QUndoStack* UndoStack() const { return undo_; }
    const RefrigLib& refrigLib() const { return lib_; }
    QString FileName() const { return fileName_; }
    bool IsModified() const;

    // One undoable step named text: edit runs on a copy and throws to refuse,
    // leaving everything as it was. A step that changes nothing is not kept.
    EditOutcome Apply(const QString& text, const std::function<EditOutcome(Specification&)>& edit);
    // The project data from File → Properties, one step that marks the job
    // modified when anything changed.
    EditOutcome SetProject(const ProjectInfo& project);
    // A chart drag; the moves of one drag (one mergeId) are one step.
    DragOutcome Drag(const QString& label, double db, double W, int mergeId);

    // A new specification, or one read from a file, with a fresh history. A
    // new one (and the document's first) takes the kept project defaults.
    void New(const QString& fileName);
    void Open(const QString& path);  // throws FileError; nothing changes then
    // Replaces the specification without a step (start-up), history cleared.
    void Reset(const Specification& spec);
    void Save();                      // throws FileError
    void SaveAs(const QString& path); // the file name changes only on success
    void SetFileName(const QString& name);
    // Marks the job as holding unsaved changes without a step (a copy that
    // is on no disk yet).
    void MarkModified();
    // True when the file was changed by someone else since it was opened or
    // saved here.
    bool ChangedOnDisk() const;
    // True when the job was read from or saved to its file here (an untitled
    // job has never been).
    bool IsOnDisk() const { return stamp_.exists; }

signals:
    void changed(velmora::gui::SpecDocument::ChangeKind kind);
    void fileNameChanged(const QString& name);
    void modifiedChanged(bool modified);
    // A word for the status line: what an entry became, why a drag stopped.
    void notice(const QString& text);

private:
    friend class SpecCommand;
    void setSpecification(const Specification& s, ChangeKind kind);
    void push(const QString& text, const Specification& after, int mergeId, ChangeKind kind);
    void rememberStamp();
    void setFile(const QString& path);  // read from or written to path

    const RefrigLib& lib_;
    Specification spec_;
    std::vector<SpecProblem> problems_;
    QUndoStack* undo_;
    QString fileName_;
    FileStamp stamp_;  // the file as last read or written here
};

}  // namespace velmora::gui
