#pragma once
// The jobs open in one window: each a document of its own (specification,
// history, file, modified mark), one of them active. The window's parts
// work on the active job through the list and follow it: the active job's
// signals are passed on by the list, and a switch is told as a load.
// There is always at least one job.
#include <QObject>
#include <QString>
#include <vector>

#include "gui/document/spec_document.h"

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class JobList : public QObject {
    Q_OBJECT
public:
    // Starts with one untitled job; untitledFolder: where untitled jobs would
    // be saved (their file name is "<folder>Untitled N").
    JobList(const RefrigLib& lib, const QString& untitledFolder, QObject* parent = nullptr);

    SpecDocument* Active() const { return jobs_[active_]; }
    int ActiveIndex() const { return active_; }
    int Count() const { return int(jobs_.size()); }
    SpecDocument* At(int i) const { return jobs_[size_t(i)]; }
    const std::vector<SpecDocument*>& Jobs() const { return jobs_; }
    int IndexOf(const SpecDocument* doc) const;
    // The job showing a file (compared as absolute, clean paths), or -1.
    int IndexOfFile(const QString& path) const;
    const RefrigLib& refrigLib() const { return lib_; }

    // A new untitled job ("Untitled 1", "Untitled 2", ...) after the others,
    // made active.
    SpecDocument* AddUntitled();
    // A job read from a file, after the others and made active; throws
    // FileError (nothing added then). It replaces the untitled job the list
    // made to stand in for work (the first one, or the one left when the
    // last job closed) when that is the only one and was never edited.
    SpecDocument* AddFromFile(const QString& path);
    // A new untitled job holding a copy of spec, marked modified (it is on
    // no disk yet), made active.
    SpecDocument* AddCopy(const Specification& spec);
    // The job title a user reads: the file's name, or "Untitled N".
    static QString Title(const SpecDocument& doc);
    // The name the next untitled job takes.
    QString NextUntitledName() const;
    void SetActive(int index);
    // The job holds work of its own (a job restored from the last session):
    // a file opened later goes beside it, never in its place.
    void KeepJob(const SpecDocument* doc);
    // Closes a job (no question asked here); the last one is replaced by a
    // new untitled job.
    void Remove(int index);

signals:
    void added(velmora::gui::SpecDocument* doc, int index);
    void removed(int index);
    void activeChanged(velmora::gui::SpecDocument* doc);
    // Any job's specification changed (for views over all of them).
    void jobChanged(velmora::gui::SpecDocument* doc);
    // Any job's title or modified mark changed.
    void jobTitleChanged(int index);

    // The active job's signals; a switch of the active job is a Load.
    void changed(velmora::gui::SpecDocument::ChangeKind kind);
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString& name);
    void notice(const QString& text);

private:
    void adopt(SpecDocument* doc);
    void addAndActivate(SpecDocument* doc);
    static bool isUntouched(const SpecDocument& doc);

    const RefrigLib& lib_;
    QString untitledFolder_;
    std::vector<SpecDocument*> jobs_;
    int active_ = 0;
    int untitledCount_ = 0;
    SpecDocument* standIn_ = nullptr;  // see AddFromFile
};

}  // namespace velmora::gui
