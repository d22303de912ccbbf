#include "gui/app/file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "gui/document/job_list.h"
#include "gui/platform/messages.h"

namespace velmora::gui {
namespace {
const char* const kFilter = QT_TRANSLATE_NOOP("FileCommands", "Velmora File (*.vmi)");
}

FileCommands::FileCommands(QWidget* window, JobList& jobs, std::function<void()> commitField)
    : QObject(window), window_(window), jobs_(jobs), commitField_(std::move(commitField)) {}

SpecDocument& FileCommands::doc() const { return *jobs_.Active(); }

QString FileCommands::ChooseFile(QWidget* parent, const std::function<QString(const QString&)>& chooser,
                                  const QString& title, const QString& start, const QString& filter, bool save,
                                  const char* name) {
    if (chooser) return chooser(start);
    const QFileInfo at(start);
    QFileDialog dlg(parent, title, at.absolutePath(), filter);
    dlg.setObjectName(name);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save) dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(at.suffix().isEmpty() ? "vmi" : at.suffix());
    dlg.selectFile(at.fileName());
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) return dlg.selectedFiles().first();
    return {};
}

bool FileCommands::ConfirmDiscard() {
    commitField_();
    if (!doc().IsModified()) return true;
    const QString name = QFileInfo(doc().FileName()).fileName();
    switch (AskSaveChanges(tr("%1 has changes that are not saved.\nSave them first?").arg(name), window_)) {
    case Answer::Save: return Save();
    case Answer::Discard: return true;
    default: return false;
    }
}

bool FileCommands::ConfirmDiscardAll() {
    commitField_();
    SpecDocument* active = &doc();
    for (int i = 0; i < jobs_.Count(); ++i) {
        if (!jobs_.At(i)->IsModified()) continue;
        jobs_.SetActive(i);  // the user sees the job asked about
        if (!ConfirmDiscard()) return false;
    }
    jobs_.SetActive(jobs_.IndexOf(active));  // the job the user had in front stays the active one
    return true;
}

void FileCommands::New() {
    commitField_();
    jobs_.AddUntitled();
    emit ready();
}

void FileCommands::Duplicate() {
    commitField_();
    jobs_.AddCopy(doc().Spec());
    emit ready();
}

bool FileCommands::Close(int index) {
    if (index < 0 || index >= jobs_.Count()) return false;
    commitField_();
    if (jobs_.At(index)->IsModified()) {
        jobs_.SetActive(index);  // the user sees the job asked about
        if (!ConfirmDiscard()) return false;
    }
    jobs_.Remove(index);
    emit ready();
    return true;
}

void FileCommands::Open() {
    commitField_();
    const QString chosen =
        ChooseFile(window_, OpenFileChooser, tr("Velmora File Open"), doc().FileName(), tr(kFilter), false, "openDialog");
    if (!chosen.isEmpty()) OpenPath(chosen);
}

bool FileCommands::OpenPath(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    if (const int open = jobs_.IndexOfFile(full); open >= 0) {
        jobs_.SetActive(open);
        return true;
    }
    // A job is added only when its file was read.
    const bool ok = Guarded([&] { jobs_.AddFromFile(full); }, window_);
    if (ok) emit ready();
    return ok;
}

bool FileCommands::Save() {
    commitField_();
    if (!doc().IsOnDisk()) return SaveAs();  // nothing is written under a name the user did not give
    if (doc().ChangedOnDisk() &&
        !AskYesNo(tr("%1 was changed on disk since it was opened or saved here.\nSave over it?")
                      .arg(QDir::toNativeSeparators(doc().FileName())),
                  window_))
        return false;
    const bool ok = Guarded([&] { doc().Save(); }, window_);
    if (ok) emit ready();
    return ok;
}

bool FileCommands::SaveAs() {
    commitField_();
    QString chosen =
        ChooseFile(window_, SaveFileChooser, tr("Velmora File Save"), doc().FileName(), tr(kFilter), true, "saveDialog");
    if (chosen.isEmpty()) return false;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += ".vmi";
    // One file, one job: saving over a file another tab holds would leave
    // two jobs with one name, each to be saved over the other.
    if (const int other = jobs_.IndexOfFile(chosen); other >= 0 && jobs_.At(other) != &doc()) {
        ShowError(tr("%1 is open in another tab. Close that tab first, or save under another name...")
                      .arg(QFileInfo(chosen).fileName()),
                  window_);
        return false;
    }
    const bool ok = Guarded([&] { doc().SaveAs(QFileInfo(chosen).absoluteFilePath()); }, window_);
    if (ok) emit ready();
    return ok;
}

}  // namespace velmora::gui
