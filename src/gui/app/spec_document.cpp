#include "gui/app/spec_document.h"

#include <QUndoStack>

#include "common/file_lock.h"
#include "gui/app/spec_command.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"

namespace velmora::gui {

TSpecDocument::TSpecDocument(TRefrigLib& lib, QObject* parent) : QObject(parent), lib_(lib) {
    undo_ = new QUndoStack(this);
    connect(undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    spec_.NewSpecification(lib_);
    problems_ = CheckSpecification(spec_);
}

bool TSpecDocument::IsModified() const { return !undo_->isClean(); }

void TSpecDocument::setSpecification(const TSpecification& s, ChangeKind kind) {
    spec_ = s;
    problems_ = CheckSpecification(spec_);
    // The library follows the specification's refrigerant; a name it does
    // not know keeps the one it has.
    try {
        lib_.Select(spec_.Refrigerant);
    } catch (const std::exception&) {
    }
    emit changed(kind);
}

void TSpecDocument::push(const QString& text, const TSpecification& after, int mergeId, ChangeKind kind) {
    const TSpecification before = spec_;
    setSpecification(after, kind);
    undo_->push(new TSpecCommand(this, text, before, after, mergeId));
}

EditOutcome TSpecDocument::Apply(const QString& text, const std::function<EditOutcome(TSpecification&)>& edit) {
    TSpecification s = spec_;
    EditOutcome out = edit(s);  // all-or-nothing: throws before anything changes
    if (!(s == spec_)) push(text, s, -1, ChangeKind::Edit);
    if (!out.note.empty()) emit notice(QString::fromStdString(out.note));
    return out;
}

DragOutcome TSpecDocument::Drag(const QString& label, double db, double W, int mergeId) {
    TSpecification s = spec_;
    DragOutcome out = DragPoint(s, label.toStdString(), db, W);
    if (out.moved && !(s == spec_)) push(tr("Drag %1").arg(label), s, mergeId, ChangeKind::Drag);
    if (!out.reason.empty()) emit notice(QString::fromStdString(out.reason));
    return out;
}

void TSpecDocument::New(const QString& fileName) {
    TSpecification s = spec_;  // the coolant choice stays
    s.NewSpecification(lib_);
    undo_->clear();
    setSpecification(s, ChangeKind::Load);
    SetFileName(fileName);
    stamp_ = {};
}

void TSpecDocument::Open(const QString& path) {
    TSpecification s = spec_;  // the coolant and water outlet stay, as Open keeps them
    std::vector<std::string> warnings;
    ReadSpecFile(s, lib_, path.toStdString(), &warnings);
    undo_->clear();
    setSpecification(s, ChangeKind::Load);
    SetFileName(path);
    rememberStamp();
    if (!warnings.empty()) emit notice(QString::fromStdString(warnings.front()));
}

void TSpecDocument::Reset(const TSpecification& spec) {
    undo_->clear();
    setSpecification(spec, ChangeKind::Load);
}

void TSpecDocument::Save() {
    const FileLock lock(fileName_.toStdString());  // against a command-line edit at the same moment
    WriteSpecFile(spec_, lib_, fileName_.toStdString());
    undo_->setClean();
    rememberStamp();
}

void TSpecDocument::SaveAs(const QString& path) {
    const FileLock lock(path.toStdString());
    WriteSpecFile(spec_, lib_, path.toStdString());
    SetFileName(path);
    undo_->setClean();
    rememberStamp();
}

void TSpecDocument::SetFileName(const QString& name) {
    if (name == fileName_) return;
    fileName_ = name;
    emit fileNameChanged(name);
}

void TSpecDocument::rememberStamp() { stamp_ = GetFileStamp(fileName_.toStdString()); }

bool TSpecDocument::ChangedOnDisk() const {
    if (!stamp_.exists) return false;  // never read or written here
    const FileStamp now = GetFileStamp(fileName_.toStdString());
    return now.exists && !(now == stamp_);
}

}  // namespace velmora::gui
