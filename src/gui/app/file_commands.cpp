#include "gui/app/file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "gui/document/spec_document.h"
#include "gui/platform/messages.h"

namespace velmora::gui {
namespace {
const char* const kFilter = QT_TRANSLATE_NOOP("FileCommands", "Velmora File (*.vmi)");
}

FileCommands::FileCommands(QWidget* window, SpecDocument& doc, std::function<void()> commitField)
    : QObject(window), window_(window), doc_(doc), commitField_(std::move(commitField)) {}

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
    if (!doc_.IsModified()) return true;
    const QString name = QFileInfo(doc_.FileName()).fileName();
    switch (AskSaveChanges(tr("%1 has changes that are not saved.\nSave them first?").arg(name), window_)) {
    case Answer::Save: return Save();
    case Answer::Discard: return true;
    default: return false;
    }
}

bool FileCommands::New(const QString& fileName) {
    if (!ConfirmDiscard()) return false;
    doc_.New(fileName);
    emit ready();
    return true;
}

void FileCommands::Open() {
    if (!ConfirmDiscard()) return;
    const QString chosen =
        ChooseFile(window_, OpenFileChooser, tr("Velmora File Open"), doc_.FileName(), tr(kFilter), false, "openDialog");
    if (!chosen.isEmpty()) OpenPath(chosen);
}

bool FileCommands::OpenPath(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // The file name changes only when the file was read, so that a later
    // Save cannot overwrite a file that was never read.
    const bool ok = Guarded([&] { doc_.Open(full); }, window_);
    if (ok) emit ready();
    return ok;
}

bool FileCommands::Save() {
    commitField_();
    if (doc_.ChangedOnDisk() &&
        !AskYesNo(tr("%1 was changed on disk since it was opened or saved here.\nSave over it?")
                      .arg(QDir::toNativeSeparators(doc_.FileName())),
                  window_))
        return false;
    const bool ok = Guarded([&] { doc_.Save(); }, window_);
    if (ok) emit ready();
    return ok;
}

bool FileCommands::SaveAs() {
    commitField_();
    QString chosen =
        ChooseFile(window_, SaveFileChooser, tr("Velmora File Save"), doc_.FileName(), tr(kFilter), true, "saveDialog");
    if (chosen.isEmpty()) return false;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += ".vmi";
    const bool ok = Guarded([&] { doc_.SaveAs(QFileInfo(chosen).absoluteFilePath()); }, window_);
    if (ok) emit ready();
    return ok;
}

}  // namespace velmora::gui
