#pragma once
// What the window keeps of its jobs between runs, and what it keeps against
// a crash while it runs.
//
// Between runs: every job read from or saved to a file is read again from
// that file at the next start, in the same order, the active one active; an
// untitled job is kept in the user's state folder when the user keeps it
// (closes without discarding it). A discarded job leaves nothing behind: the
// next start shows the file as it is on disk, or the untitled job as it was
// last kept.
//
// While it runs: a few seconds after an edit each job with unsaved changes
// is written to an autosave in the state folder, beside a lock that says the
// program still runs. A normal exit removes them. An autosave whose lock no
// running program holds is from a run that crashed: the next start offers
// to recover it.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QFileInfo;
class QTimer;
class QWidget;

namespace velmora::gui {

class JobList;
class SpecDocument;
}  // namespace velmora::gui

namespace velmora {
struct Specification;
}

namespace velmora::gui {

class JobSession : public QObject {
    Q_OBJECT
public:
    // stateFolder: where the kept untitled jobs and the autosaves live
    // (created when first written).
    JobSession(JobList& jobs, QWidget* window, const QString& stateFolder);
    ~JobSession() override;  // a normal end: the autosaves go

    // At start: the kept files and untitled jobs, unmodified, then a crashed
    // run's jobs the user takes (shown modified, under their own names).
    void Restore();
    // At a normal close, after the user saved, discarded or had nothing to
    // save: remembers the jobs for the next start.
    void Keep();
    // Writes the autosave of every job with unsaved changes now (and removes
    // the others'); edits call it a few seconds after they happen.
    void WriteAutosave();

    // The question before a crashed run's job is recovered; tests replace it.
    std::function<bool(const QString& jobName)> AskRecover;

    // Delay between an edit and its autosave, ms.
    static constexpr int kAutosaveDelay = 3000;

signals:
    // A word for the status line (a kept file that could not be read again).
    void notice(const QString& text);

private:
    QString autosaveBase(qint64 pid, int job) const;
    QString lockPath(qint64 pid) const;
    int jobIdOf(SpecDocument* doc);
    // A restored job goes into the window's first, untouched job, then into
    // new ones. openFile throws FileError.
    SpecDocument* openFile(const QString& path);
    SpecDocument* untitledWith(const Specification& spec);
    bool reopenKeptJobs();
    bool recoverCrashedJobs();
    bool recoverOne(const QFileInfo& save, const QString& namePath);
    void removeOwnAutosaves(const QStringList& keep);

    JobList& jobs_;
    QWidget* window_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QTimer* timer_;
    SpecDocument* firstSlot_ = nullptr;  // the untouched first job, until used
    int nextJobId_ = 1;
};

}  // namespace velmora::gui
