#include "gui/tools/aircon_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QToolBar>
#include <QUrl>

#include "grid/table_text.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/tools/aircon_dlg.h"
#include "gui/widgets/entry_grid.h"
#include "psy/aircon_item.h"

namespace velmora::gui {

AirConBox::AirConBox(QWidget* parent) : TechForm(parent) {
    setObjectName("AirConBox");
    // No caption-bar buttons: the window closes through Accept or Cancel.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(227, 242);
}

void AirConBox::SetUpWindow() {
    PasteAction->setVisible(false);
    SolveAction->setVisible(false);
    CopyAction->setVisible(false);
    PrintAction->setVisible(false);
    ViewAction->setVisible(true);
    ViewAction->setToolTip(tr("Copy table to clipboard"));
    OnHelp = [this] { HelpCommand(); };
    OnOpen = [this] { OpenCommand(); };
    OnSave = [this] { SaveCommand(); };
    OnView = [this] { CopyTableCommand(); };
    SetSimpleStatus(true);
    SetStatusText(kStatusReady);
    InitialDir = AppFolders().ProgramFolder;
}

QString AirConBox::chooseFile(bool save) {
    const auto& chooser = save ? SaveFileChooser : OpenFileChooser;
    if (chooser) return chooser(InitialDir);
    QFileDialog d(this, save ? SaveAction->toolTip() : OpenAction->toolTip(), InitialDir, FileFilter);
    d.setObjectName(save ? "SaveDialog1" : "OpenDialog1");
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(DefaultSuffix);
    if (!FileName.isEmpty()) d.selectFile(FileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

void AirConBox::OpenCommand() {
    const QString f = chooseFile(false);
    if (f.isEmpty()) return;
    FileName = f;
    LoadFile();
}

void AirConBox::SaveCommand() {
    Grid->EndCellEdit();
    if (!IsReady()) {
        SetStatusText(tr("Can't save invalid data..."));
        return;
    }
    const QString f = chooseFile(true);
    if (f.isEmpty()) return;
    FileName = f;
    SaveFile();
}

void AirConBox::CopyTableCommand() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < Grid->ColCount(); ++c) cells.push_back(Grid->Cells(c, r).toStdString());
        rows.push_back(std::move(cells));
    }
    QApplication::clipboard()->setText(QString::fromStdString(TableToCsv(rows)));
}

void AirConBox::HelpCommand() {
    const QString path = AppFolders().SharedFilesFolder + HelpFile;
    if (HelpOpener) HelpOpener(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void AirConBox::NotifyItemEdited() {
    if (OnEditAirconItem && Item) OnEditAirconItem(Item);
}

void AirConBox::FormActivate() {
    if (!Item) return;
    Grid->SetCellValue(1, 1, QString::fromStdString(Item->ItemName));
    ShowItem();
}

void AirConBox::showEvent(QShowEvent* e) {
    TechForm::showEvent(e);
    // The first showing counts as an activation even where the window
    // system never activates the window (offscreen, some tiling desktops).
    if (!shownOnce_) {
        shownOnce_ = true;
        Guarded([this] { FormActivate(); }, this);
    }
}

void AirConBox::keyPressEvent(QKeyEvent* e) {
    // Escape cancels a modal window only; a window left open on the desktop
    // closes by its own button.
    if (e->key() == Qt::Key_Escape && !Modal) {
        e->accept();
        return;
    }
    TechForm::keyPressEvent(e);
}

void AirConBox::AcceptActionExecute() {
    Grid->EndCellEdit();
    done(IsReady() ? kModalOk : kModalCancel);
}

void AirConBox::CancelActionExecute() { done(kModalCancel); }

void AirConBox::reject() { CancelActionExecute(); }

void AirConBox::done(int r) {
    if (closing_) return;
    closing_ = true;
    Guarded([this] { FormClose(); }, this);
    TechForm::done(r);
}

void AirConBox::FormClose() {
    if (Item) {
        Item->Box = nullptr;
        Item->FormLeft = x();
        Item->FormTop = y();
    }
    if (Dialog) Dialog->TakeLayout(this);
}

}  // namespace velmora::gui
