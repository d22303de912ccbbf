/*
 * Implements the shared tool window that edits one item. Its toolbar drives Open and Save through
 * file choosers that tests may replace, copies the grid as CSV and opens the help page; loading,
 * saving and showing the item are left to descendants. The status text doubles as the validity
 * flag: only the ready text lets Save run and Accept return kModalOk. On the first showing the
 * item goes into the grid. On closing, done runs onClosing once, which records the item's position
 * and hands the layout back to the owning AirConDlg.
 */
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
namespace {
// The help page of the tool windows, in the shared files.
const QString kHelpFile = QStringLiteral("airstatedlg.htm");
}  // namespace

AirConBox::AirConBox(QWidget* parent) : TechForm(parent) {
    setObjectName("airConBox");
    // No caption-bar buttons: the window closes through Accept or Cancel.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Default size; ApplyLayout replaces it when the dialog remembers one.
    resize(227, 242);
    pasteAction_->setVisible(false);
    solveAction_->setVisible(false);
    copyAction_->setVisible(false);
    printAction_->setVisible(false);
    // The view command is reused to copy the grid to the clipboard as CSV.
    viewAction_->setVisible(true);
    viewAction_->setToolTip(tr("Copy table to clipboard"));
    OnTriggered(helpAction_, [this] { openHelp(); });
    OnTriggered(openAction_, [this] { openFile(); });
    OnTriggered(saveAction_, [this] { saveFile(); });
    OnTriggered(viewAction_, [this] { copyTable(); });
    SetSimpleStatus(true);
    // IsReady compares the status text with kStatusReady, so this text marks the item as valid
    // until a descendant sets another.
    SetStatusText(kStatusReady);
    initialDir_ = AppFolders().ProgramFolder;
}

void AirConBox::Configure(bool modal, bool standalone) {
    modal_ = modal;
    // Cancel shows only for a modal, non-standalone window. A standalone window also loses Accept
    // and becomes an ordinary top-level window that closes by its own button.
    cancelAction_->setVisible(modal && !standalone);
    if (standalone) {
        acceptAction_->setVisible(false);
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMinimizeButtonHint);
    }
}

void AirConBox::ApplyLayout(const ToolLayout& layout) {
    // An empty size or a zero width means nothing was remembered, so the window keeps its own.
    if (!layout.size.isEmpty()) resize(layout.size);
    for (int c = 0; c < 3; ++c)
        if (layout.colWidths[c] > 0) grid_->setColumnWidth(c, layout.colWidths[c]);
    // Row 0 is skipped, and the loop stops at the shorter of the saved list and the grid. A list
    // saved for another row count applies only where both have rows; rows without units are left
    // alone.
    for (int r = 1; r < static_cast<int>(layout.rowUnits.size()) && r < grid_->RowCount(); ++r)
        if (grid_->IsUnitsRow(r)) grid_->SetRowUnitsValue(r, layout.rowUnits[r]);
}

ToolLayout AirConBox::Layout() const {
    ToolLayout layout;
    // Row 0 and rows without units are stored as 0, which ApplyLayout ignores.
    layout.rowUnits.assign(grid_->RowCount(), 0);
    // The layout keeps the SI units; the IP ones follow the unit system.
    for (int r = 1; r < grid_->RowCount(); ++r)
        layout.rowUnits[r] = grid_->IsUnitsRow(r) ? grid_->GetRowUnitsValueIn(r, UnitSystem::SI) : 0;
    layout.size = size();
    for (int c = 0; c < 3; ++c) layout.colWidths[c] = grid_->columnWidth(c);
    return layout;
}


QString AirConBox::chooseFile(bool save) {
    const auto& chooser = save ? SaveFileChooser : OpenFileChooser;
    // A replaced chooser wins; the callers treat its empty answer like a cancelled dialog.
    if (chooser) return chooser(initialDir_);
    QFileDialog d(this, save ? saveAction_->toolTip() : openAction_->toolTip(), initialDir_, FileFilter);
    d.setObjectName(save ? "saveDialog" : "openDialog");
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a new file; opening needs one that exists.
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(DefaultSuffix);
    if (!FileName.isEmpty()) d.selectFile(FileName);
    // Empty on cancel, which openFile and saveFile take as nothing to do.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

void AirConBox::openFile() {
    const QString f = chooseFile(false);
    if (f.isEmpty()) return;
    FileName = f;
    LoadFile();
}

void AirConBox::saveFile() {
    // Commits a cell still being edited, so its value counts before IsReady decides whether saving
    // goes on.
    grid_->EndCellEdit();
    if (!IsReady()) {
        SetStatusText(tr("Can't save invalid data..."));
        return;
    }
    const QString f = chooseFile(true);
    if (f.isEmpty()) return;
    FileName = f;
    SaveFile();
}

void AirConBox::copyTable() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < grid_->RowCount(); ++r) {
        std::vector<std::string> cells;
        // Every row, header row 0 included, goes into the CSV text.
        for (int c = 0; c < grid_->ColCount(); ++c) cells.push_back(grid_->Cells(c, r).toStdString());
        rows.push_back(std::move(cells));
    }
    QApplication::clipboard()->setText(QString::fromStdString(TableToCsv(rows)));
}

void AirConBox::openHelp() {
    const QString path = AppFolders().SharedFilesFolder + kHelpFile;
    if (HelpOpener) HelpOpener(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void AirConBox::NotifyItemEdited() {
    if (OnEditAirconItem && Item) OnEditAirconItem(Item);
}

void AirConBox::onActivated() {
    if (!Item) return;
    // Writes the item's name into the grid at (1, 1) before the descendant shows the rest; ShowBox
    // enables or disables row 1 by EditItemName.
    grid_->SetCellValue(1, 1, QString::fromStdString(Item->ItemName));
    ShowItem();
}

void AirConBox::showEvent(QShowEvent* e) {
    TechForm::showEvent(e);
    // The first showing counts as an activation even where the window
    // system never activates the window (offscreen, some tiling desktops).
    if (!shownOnce_) {
        shownOnce_ = true;
        Guarded([this] { onActivated(); }, this);
    }
}

void AirConBox::keyPressEvent(QKeyEvent* e) {
    // Escape cancels a modal window only; a window left open on the desktop
    // closes by its own button.
    if (e->key() == Qt::Key_Escape && !modal_) {
        // Swallowed so the base class does not close the modeless window.
        e->accept();
        return;
    }
    TechForm::keyPressEvent(e);
}

void AirConBox::acceptItem() {
    // Committed first so the last edit counts; a window that is not ready closes with kModalCancel
    // instead of kModalOk.
    grid_->EndCellEdit();
    done(IsReady() ? kModalOk : kModalCancel);
}

void AirConBox::reject() { cancelItem(); }

void AirConBox::done(int r) {
    // done can be reached again while the window closes; the flag makes onClosing and the base
    // close run once.
    if (closing_) return;
    closing_ = true;
    Guarded([this] { onClosing(); }, this);
    TechForm::done(r);
}

void AirConBox::onClosing() {
    if (Item) {
        // Drops the item's link to this closing window and remembers where it stood for the next
        // showing.
        Item->Box = nullptr;
        Item->FormLeft = x();
        Item->FormTop = y();
    }
    // The dialog keeps the row units, size and column widths for the next window and for its
    // settings.
    if (Dialog) Dialog->TakeLayout(Layout());
}

}  // namespace velmora::gui
