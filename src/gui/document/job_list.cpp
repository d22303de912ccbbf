/*
 * Keeps the window's open jobs as a vector of SpecDocument pointers parented to the list, with one
 * index marking the active job. adopt connects each job so the list passes its signals on only
 * while it is active and always emits the per-job jobChanged and jobTitleChanged. SetActive
 * announces a switch with the full set of active-job signals, ending in a Load change. Untitled
 * jobs are numbered from a counter, and standIn_ marks the untitled job the list made itself, so
 * the first file opened can replace it while untouched. Remove keeps the list from going empty by
 * adding a fresh untitled job before the last one goes.
 */
#include "gui/document/job_list.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <memory>

namespace velmora::gui {
namespace {

// Absolute and clean, so "./jobs/../b.spec" and "b.spec" compare equal from the same working
// directory.
QString cleanPath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

JobList::JobList(const RefrigLib& lib, const QString& untitledFolder, QObject* parent)
    : QObject(parent), lib_(lib), untitledFolder_(untitledFolder) {
    if (!untitledFolder_.isEmpty() && !untitledFolder_.endsWith('/')) untitledFolder_ += '/';
    auto* first = new SpecDocument(lib_, this);
    first->SetFileName(NextUntitledName());
    ++untitledCount_;
    adopt(first);
    standIn_ = first;
}

QString JobList::NextUntitledName() const {
    // Counting from one: with untitledCount_ at 2 the next name is "<folder>Untitled 3".
    return untitledFolder_ + tr("Untitled %1").arg(untitledCount_ + 1);
}

QString JobList::Title(const SpecDocument& doc) { return QFileInfo(doc.FileName()).fileName(); }

int JobList::IndexOf(const SpecDocument* doc) const {
    for (int i = 0; i < Count(); ++i)
        if (jobs_[size_t(i)] == doc) return i;
    return -1;
}

int JobList::IndexOfFile(const QString& path) const {
    const QString wanted = cleanPath(path);
    for (int i = 0; i < Count(); ++i)
        if (jobs_[size_t(i)]->IsOnDisk() && cleanPath(jobs_[size_t(i)]->FileName()) == wanted) return i;
    return -1;
}

void JobList::adopt(SpecDocument* doc) {
    jobs_.push_back(doc);
    // The active job's signals are the list's; any job's change is told too.
    connect(doc, &SpecDocument::changed, this, [this, doc](SpecDocument::ChangeKind kind) {
        if (doc == Active()) emit changed(kind);
        emit jobChanged(doc);
    });
    connect(doc, &SpecDocument::modifiedChanged, this, [this, doc](bool modified) {
        if (doc == Active()) emit modifiedChanged(modified);
        // The index is looked up when the signal comes, since removals shift jobs.
        emit jobTitleChanged(IndexOf(doc));
    });
    connect(doc, &SpecDocument::fileNameChanged, this, [this, doc](const QString& name) {
        if (doc == Active()) emit fileNameChanged(name);
        emit jobTitleChanged(IndexOf(doc));
    });
    connect(doc, &SpecDocument::notice, this, [this, doc](const QString& text) {
        if (doc == Active()) emit notice(text);
    });
}

void JobList::addAndActivate(SpecDocument* doc) {
    adopt(doc);
    emit added(doc, Count() - 1);
    SetActive(Count() - 1);
}

SpecDocument* JobList::AddUntitled() {
    auto* doc = new SpecDocument(lib_, this);
    doc->SetFileName(NextUntitledName());
    ++untitledCount_;
    addAndActivate(doc);
    return doc;
}

SpecDocument* JobList::AddFromFile(const QString& path) {
    // Held by unique_ptr until added, so if Open throws the document is freed and the list is
    // unchanged.
    auto doc = std::make_unique<SpecDocument>(lib_);
    doc->Open(path);
    doc->setParent(this);
    // The untitled job a window starts with, never touched, gives way to
    // the first file opened, as the start of the work it stood in for.
    const bool replaceUntouched = Count() == 1 && jobs_.front() == standIn_ && isUntouched(*standIn_);
    addAndActivate(doc.get());
    if (replaceUntouched) {
        Remove(0);
        --untitledCount_;
    }
    return doc.release();
}

void JobList::KeepJob(const SpecDocument* doc) {
    if (doc == standIn_) standIn_ = nullptr;
}

bool JobList::isUntouched(const SpecDocument& doc) {
    // Untouched means untitled, unmodified and with an empty undo history.
    return !doc.IsOnDisk() && !doc.IsModified() && doc.UndoStack()->count() == 0;
}

SpecDocument* JobList::AddCopy(const Specification& spec) {
    auto* doc = new SpecDocument(lib_, this);
    doc->Reset(spec);
    doc->SetFileName(NextUntitledName());
    doc->MarkModified();
    ++untitledCount_;
    addAndActivate(doc);
    return doc;
}

void JobList::SetActive(int index) {
    // Out of range or already active is ignored; Remove sets active_ to -1 to force the signals.
    if (index < 0 || index >= Count() || index == active_) return;
    active_ = index;
    SpecDocument* doc = Active();
    emit activeChanged(doc);
    emit fileNameChanged(doc->FileName());
    emit modifiedChanged(doc->IsModified());
    emit changed(SpecDocument::ChangeKind::Load);
}

void JobList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    if (Count() == 1) standIn_ = AddUntitled();  // never without a job
    SpecDocument* doc = jobs_[size_t(index)];
    if (doc == standIn_) standIn_ = nullptr;
    const bool wasActive = index == active_;
    jobs_.erase(jobs_.begin() + index);
    // Moves active_ down when a job before it goes or it points past the end; e.g. removing index
    // 1 of 3 with active 2 makes it 1.
    if (active_ > index || active_ >= Count()) --active_;
    emit removed(index);
    if (wasActive) {
        // The neighbour takes over, as if chosen.
        const int next = std::min(index, Count() - 1);
        active_ = -1;
        SetActive(next);
    }
    // Disconnected so its signals reach the list no more; deleteLater lets any slot still running
    // on it finish.
    doc->disconnect(this);
    doc->deleteLater();
}

}  // namespace velmora::gui
