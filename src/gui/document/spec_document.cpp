#include "gui/document/spec_document.h"

#include <QUndoStack>

#include "common/file_lock.h"
#include "gui/document/spec_command.h"
#include "gui/platform/project_defaults.h"
#include "gui/platform/unit_system_setting.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"

namespace velmora::gui {

SpecDocument::SpecDocument(const RefrigLib& lib, QObject* parent) : QObject(parent), lib_(lib) {
    undo_ = new QUndoStack(this);
    connect(undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    spec_.NewSpecification();
    spec_.Project = ReadProjectDefaults();
    problems_ = CheckSpecification(spec_, UnitSystemSetting::Instance().System());
    // The problems' messages name values in the window's units.
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this, [this](UnitSystem system) {
        problems_ = CheckSpecification(spec_, system);
    });
}

bool SpecDocument::IsModified() const { return !undo_->isClean(); }

void SpecDocument::setSpecification(const Specification& s, ChangeKind kind) {
    spec_ = s;
    problems_ = CheckSpecification(spec_, UnitSystemSetting::Instance().System());
    emit changed(kind);
}

void SpecDocument::push(const QString& text, const Specification& after, int mergeId, ChangeKind kind) {
    const Specification before = spec_;
    setSpecification(after, kind);
    undo_->push(new SpecCommand(this, text, before, after, mergeId));
}

EditOutcome SpecDocument::Apply(const QString& text, const std::function<EditOutcome(Specification&)>& edit) {
    Specification s = spec_;
    EditOutcome out = edit(s);  // all-or-nothing: throws before anything changes
    if (!(s == spec_)) push(text, s, -1, ChangeKind::Edit);
    if (!out.note.empty()) emit notice(QString::fromStdString(out.note));
    return out;
}

EditOutcome SpecDocument::SetProject(const ProjectInfo& project) {
    return Apply(tr("Properties"), [&project](Specification& s) { return EditProject(s, project); });
}

DragOutcome SpecDocument::Drag(const QString& label, double db, double W, int mergeId) {
    Specification s = spec_;
    DragOutcome out = DragPoint(s, label.toStdString(), db, W, UnitSystemSetting::Instance().System());
    if (out.moved && !(s == spec_)) push(tr("Drag %1").arg(label), s, mergeId, ChangeKind::Drag);
    if (!out.reason.empty()) emit notice(QString::fromStdString(out.reason));
    return out;
}

void SpecDocument::New(const QString& fileName) {
    Specification s = spec_;  // the coolant choice stays
    s.NewSpecification();
    s.Project = ReadProjectDefaults();
    undo_->clear();
    setSpecification(s, ChangeKind::Load);
    SetFileName(fileName);
    stamp_ = {};
}

void SpecDocument::Open(const QString& path) {
    // The file defines the whole job, as every program reads it.
    std::vector<std::string> warnings;
    const Specification s = LoadSpecFile(lib_, path.toStdString(), &warnings);
    undo_->clear();
    setSpecification(s, ChangeKind::Load);
    setFile(path);
    if (!warnings.empty()) emit notice(QString::fromStdString(warnings.front()));
}

void SpecDocument::Reset(const Specification& spec) {
    undo_->clear();
    setSpecification(spec, ChangeKind::Load);
}

void SpecDocument::Save() {
    const FileLock lock(fileName_.toStdString());  // against a command-line edit at the same moment
    WriteSpecFile(spec_, lib_, fileName_.toStdString());
    undo_->setClean();
    rememberStamp();
}

void SpecDocument::SaveAs(const QString& path) {
    const FileLock lock(path.toStdString());
    WriteSpecFile(spec_, lib_, path.toStdString());
    undo_->setClean();
    setFile(path);
}

void SpecDocument::setFile(const QString& path) {
    // On disk before anyone is told of the new name.
    const bool renamed = path != fileName_;
    fileName_ = path;
    rememberStamp();
    if (renamed) emit fileNameChanged(path);
}

void SpecDocument::SetFileName(const QString& name) {
    if (name == fileName_) return;
    fileName_ = name;
    emit fileNameChanged(name);
}

void SpecDocument::MarkModified() { undo_->resetClean(); }

void SpecDocument::rememberStamp() { stamp_ = GetFileStamp(fileName_.toStdString()); }

bool SpecDocument::ChangedOnDisk() const {
    if (!stamp_.exists) return false;  // never read or written here
    const FileStamp now = GetFileStamp(fileName_.toStdString());
    return now.exists && !(now == stamp_);
}

}  // namespace velmora::gui
