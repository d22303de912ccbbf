#pragma once
// What the window keeps of its job between runs, and what it keeps against a
// crash while it runs.
//
// Between runs: a job read from or saved to a file is read again from that
// file at the next start; an untitled job is kept in the user's state folder
// when the user keeps it (closes without discarding it). A discarded job
// leaves nothing behind: the next start shows the file as it is on disk, or
// the untitled job as it was last kept.
//
// While it runs: a few seconds after an edit the unsaved job is written to an
// autosave in the state folder, beside a lock that says the program still
// runs. A normal exit removes both. An autosave whose lock no running program
// holds is from a run that crashed: the next start offers to recover it.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace velmora::gui {

class SpecDocument;

class JobSession : public QObject {
    Q_OBJECT
public:
    // stateFolder: where the kept job and the autosaves live (created when
    // first written).
    JobSession(SpecDocument& doc, QWidget* window, const QString& stateFolder);
    ~JobSession() override;  // a normal end: the autosave goes

    // At start: a crashed run's job when the user takes it (shown modified,
    // under its own file name), else the kept file or untitled job, unmodified.
    // untitledName: the file name an untitled job carries.
    void Restore(const QString& untitledName);
    // At a normal close, after the user saved, discarded or had nothing to
    // save: remembers the job for the next start.
    void Keep();
    // Writes the autosave now when the job has unsaved changes (else removes
    // it); edits call it a few seconds after they happen.
    void WriteAutosave();

    // The question before a crashed run's job is recovered; tests replace it.
    std::function<bool(const QString& jobName)> AskRecover;

    // Delay between an edit and its autosave, ms.
    static constexpr int kAutosaveDelay = 3000;

signals:
    // A word for the status line (a kept file that could not be read again).
    void notice(const QString& text);

private:
    QString keptUntitledPath() const;
    QString autosavePath(qint64 pid) const;
    QString autosaveNamePath(qint64 pid) const;
    QString lockPath(qint64 pid) const;
    bool recoverCrashedJob(const QString& untitledName);
    bool reopenKeptFile();
    bool reloadKeptUntitled(const QString& untitledName);
    void removeAutosave();

    SpecDocument& doc_;
    QWidget* window_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QTimer* timer_;
};

}  // namespace velmora::gui
