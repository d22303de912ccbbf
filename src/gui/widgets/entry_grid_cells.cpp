// The entry grid's cell step: selection with the cell buttons, the in-place
// editor, drawing, the mouse and keys, spin and list rows.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include "gui/widgets/entry_grid.h"

namespace velmora::gui {
namespace {

// Row numbers here count the heading as row 0, so grid row r sits at model row r - 1: model
// indices are built with row - 1 and indexAt results get + 1.
constexpr int kValueCol = 1;
constexpr int kListRowsShown = 5;     // the drop-down list shows this many items ...
constexpr int kListWidthLimit = 200;  // ... and widens for texts under this width
constexpr int kListTextMargin = 8;

std::string s(const QString& q) { return q.toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- selection, editing, drawing ----------------------------------------------

void EntryGrid::hideButtons() {
    // Called first by SelectCell, so at most the current row's buttons are ever visible.
    for (QWidget* b : {static_cast<QWidget*>(pullDownButton_), static_cast<QWidget*>(spinUpButton_),
                       static_cast<QWidget*>(spinDownButton_), static_cast<QWidget*>(propertyEditorButton_)})
        b->hide();
}

void EntryGrid::placeButtons() {
    const int row = Row();
    // The heading row has no value cell and so no buttons.
    if (row < 1) return;
    const QRect cell = visualRect(model()->index(row - 1, kValueCol));
    const int h = cell.height();
    // All buttons share an h-by-h square at the value cell's right edge; the spin pair splits it,
    // the upper half rounded up: h = 21 gives an 11-pixel up button and a 10-pixel down button.
    pullDownButton_->setGeometry(cell.right() - h + 1, cell.top(), h, h);
    propertyEditorButton_->setGeometry(cell.right() - h + 1, cell.top(), h, h);
    const int half = (h + 1) / 2;
    spinUpButton_->setGeometry(cell.right() - h + 1, cell.top(), h, half);
    spinDownButton_->setGeometry(cell.right() - h + 1, cell.top() + half, h, h - half);
}

void EntryGrid::SelectCell(int col, int row) {
    hideButtons();
    // Selecting the caption or units column leaves the drop-down list as it is and shows no
    // button; any other column closes the list and shows the row's button.
    if (col != 0 && col != 2) {
        dropDownList_->hide();
        const FieldDesc* f = Field(row);
        if (f && f->Enabled && row >= 1) {
            placeButtons();
            // A list row takes the pull-down button whatever its editor kind; the spin buttons
            // need both the Spin editor and a numeric field.
            if (enumField(row)) pullDownButton_->show();
            else if (f->Editor == EditorKind::PropertyEditor) propertyEditorButton_->show();
            else if (f->Editor == EditorKind::Spin && numField(row)) {
                spinUpButton_->show();
                spinDownButton_->show();
            }
        }
    }
    StringGrid::SelectCell(col, row);
}

bool EntryGrid::CanShowEditor(int col, int row) {
    const FieldDesc* f = Field(row);
    // The in-place editor opens only on the value column of an enabled, non-list row; list rows
    // change only through the pull-down, double clicks and the arrow keys.
    if (col != kValueCol || !f || !f->Enabled || enumField(row)) return false;
    return StringGrid::CanShowEditor(col, row);
}

// Any column of an enabled row counts as modifiable; CanShowEditor is what keeps the editor on the
// value column.
bool EntryGrid::CanModifyCell(int, int row) const { return GetRowEnabled(row); }

void EntryGrid::PrepareEditor(InplaceEdit* e, int col, int row) {
    StringGrid::PrepareEditor(e, col, row);
    const FieldDesc* f = Field(row);
    // A row without a field edits as plain text.
    e->SetFormatStr(f ? q(f->Format) : QStringLiteral("%S"));
    if (const NumField* n = numField(row)) {
        e->SetFormatType(n->formatType);
        e->SetSigDigs(n->SigDigs);
        // The editor checks typed numbers against the field's range in display units.
        e->SetRange(n->LowDisplay(), n->HighDisplay());
    } else {
        e->SetRange(0, 0);
    }
    QPalette p = e->palette();
    // An invalid edit colour falls back to the grid's own palette.
    p.setColor(QPalette::Base, colorEditMode_.isValid() ? colorEditMode_ : palette().color(QPalette::Base));
    p.setColor(QPalette::Text, colorEditModeText_.isValid() ? colorEditModeText_ : palette().color(QPalette::Text));
    e->setPalette(p);
    e->setAutoFillBackground(true);
}

void EntryGrid::DrawCell(int col, int row, QStyleOptionViewItem& option) {
    const bool enabled = GetRowEnabled(row);
    // Disabled rows draw their text from the Disabled palette group.
    option.palette.setColor(QPalette::Text, palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                            QPalette::Text));
    // The value column gets its own background only when that colour is valid and differs from the
    // grid colour.
    if (col == kValueCol && colorEditCol_.isValid() && colorEditCol_ != GridColor())
        option.backgroundBrush = colorEditCol_;
    StringGrid::DrawCell(col, row, option);
}

// --- mouse and keys -----------------------------------------------------------

void EntryGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    const int row = at.row() + 1;
    // A click on the units cell of a row with a field goes to the units handler instead of
    // selecting the cell.
    if (at.isValid() && at.column() == unitsColumn_ && unitsClick_ && Field(row)) {
        // Ending the edit first commits a typed value, so the unit change converts it rather than
        // dropping it.
        EndCellEdit();
        e->accept();
        FieldDesc& f = *Field(row);
        unitsClick_(this, row, e->globalPosition().toPoint(), f);
        emit unitsClicked(row);
        // Reading the value in its base unit and writing it back redraws it in the unit the
        // handler left; this is done only while the row still has a field.
        if (Field(row)) SetCellValue(kValueCol, row, GetCellValue(kValueCol, row));
        SetCurrent(unitsColumn_, row);
        SelectOnNextClick();
        return;
    }
    StringGrid::mousePressEvent(e);
}

void EntryGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    // A double click on an enabled list row's value steps to the next item.
    if (at.isValid() && at.column() == kValueCol && enumField(at.row() + 1) && GetRowEnabled(at.row() + 1)) {
        stepList(at.row() + 1, true);
        return;
    }
    StringGrid::mouseDoubleClickEvent(e);
}

void EntryGrid::keyPressEvent(QKeyEvent* e) {
    const int row = Row();
    // Typing on a row's caption or units edits its value.
    const bool typing = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Moving to the value column before the base handler runs lets that handler open the editor
    // with the typed character.
    if (typing && !Editing() && Col() != kValueCol && Field(row) && GetRowEnabled(row) && !enumField(row))
        SetCurrent(kValueCol, row);
    // Left and Right on a list row's value, outside editing, step back and forward through the
    // items.
    if (!Editing() && Col() == kValueCol && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
        enumField(row) && GetRowEnabled(row)) {
        stepList(row, e->key() == Qt::Key_Right);
        return;
    }
    StringGrid::keyPressEvent(e);
}

void EntryGrid::resizeEvent(QResizeEvent* e) {
    StringGrid::resizeEvent(e);
    // The value cell may have moved, so the buttons follow it.
    placeButtons();
}

// --- cell buttons and the list ------------------------------------------------

void EntryGrid::stepList(int row, bool forward) {
    const EnumField* f = enumField(row);
    // Callers check that the row is a list row; Step gets the current text and the direction and
    // returns the text to show.
    SetCells(kValueCol, row, q(f->Step(s(Cells(kValueCol, row)), forward)));
    CellDataSet(kValueCol, row);
}

void EntryGrid::spin(bool up) {
    // Ending the edit first makes the spin start from what was typed.
    EndCellEdit();
    const int row = Row();
    const NumField* f = numField(row);
    if (!f || !f->Enabled) return;
    const QVariant v = GetCellValue(kValueCol, row);
    bool ok = false;
    // A string value is one that did not convert to a number, so the button beeps instead of
    // guessing a start.
    const double x = v.typeId() == QMetaType::QString ? 0 : v.toDouble(&ok);
    if (!ok) {
        QApplication::beep();
        return;
    }
    const std::optional<double> next = f->Spin(x, up);
    // No next value from the field leaves the cell unchanged.
    if (!next) return;
    SetCellValue(kValueCol, row, *next);
    CellDataSet(kValueCol, row);
}

void EntryGrid::editProperty() {
    EndCellEdit();
    const int row = Row();
    FieldDesc* f = Field(row);
    if (!f || !f->OnEdit) return;
    CellValue v = f->ValueOf(s(Cells(kValueCol, row)));
    const int result = f->OnEdit(v);
    // Only a result of 1 writes the edited value back; any other result leaves the cell as it was.
    if (result == 1) {
        SetCellValue(kValueCol, row, variantOf(v));
        CellDataSet(kValueCol, row);
    }
    setFocus(Qt::OtherFocusReason);
}

void EntryGrid::toggleDropDownList() {
    const int row = Row();
    const EnumField* f = enumField(row);
    // A second press, or a press on a row that is not a list row, closes the list.
    if (dropDownList_->isVisible() || !f) {
        dropDownList_->hide();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    dropDownList_->clear();
    int widest = 0;
    for (const std::string& item : f->Items) {
        dropDownList_->addItem(q(item));
        widest = std::max(widest, fontMetrics().horizontalAdvance(q(item)));
    }
    // The cell text maps to an item position, which becomes the highlighted row.
    dropDownList_->setCurrentRow(static_cast<int>(std::get<long long>(f->ValueOf(s(Cells(kValueCol, row))))));
    const QRect cell = visualRect(model()->index(row - 1, kValueCol));
    const int itemH = std::max(dropDownList_->sizeHintForRow(0), fontMetrics().height() + 2);
    // The list is one item taller than the items it shows, up to five: 3 items give 4 item
    // heights, 12 items give 6.
    const int shown = std::min(static_cast<int>(f->Items.size()), kListRowsShown) + 1;
    int w = cell.width() + GridLineWidth();
    // The list widens only for texts that overflow the cell yet stay under the limit: with a cell
    // of 80 and a widest text of 120 it becomes 128 wide, with a widest text of 250 it stays 80.
    if (widest + kListTextMargin > w && widest + kListTextMargin < kListWidthLimit) w = widest + kListTextMargin;
    // The list opens one pixel below the value cell, in screen coordinates.
    dropDownList_->setGeometry(QRect(viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)), QSize(w, itemH * shown)));
    dropDownList_->show();
    dropDownList_->raise();
    dropDownList_->setFocus();
}

void EntryGrid::listChosen(bool hide) {
    const int row = Row();
    // The highlighted item's text becomes the cell value at once, before the list closes.
    if (enumField(row) && dropDownList_->currentItem()) {
        SetCells(kValueCol, row, dropDownList_->currentItem()->text());
        CellDataSet(kValueCol, row);
    }
    if (hide) {
        dropDownList_->hide();
        setFocus(Qt::OtherFocusReason);
    }
}

bool EntryGrid::eventFilter(QObject* o, QEvent* e) {
    if (o == dropDownList_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Return, Enter and Escape only close the list: each key release has already written
            // the highlighted item, so Escape keeps it.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
                dropDownList_->hide();
                setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            // Every key release, arrow moves included, writes the highlighted item through.
            listChosen(false);
        }
    }
    return StringGrid::eventFilter(o, e);
}

}  // namespace velmora::gui
