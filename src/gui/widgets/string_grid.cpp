/*
 * Keeps a text grid on QTableWidget in grid coordinates: row 0 is the horizontal header item, and
 * grid row r is table row r - 1, so every call into Qt subtracts one and every call out adds one.
 * Columns at or beyond ColCount keep their text per row in hiddenCells_. The delegate creates an
 * InplaceEdit and records it in editor_, PrepareEditor fills it, and StoreEdit writes it back when
 * the delegate commits; closeEditor clears editor_ again. Keys the editor hands over arrive in
 * EditorKey, which ends the edit before the grid acts on the key. A click just after the grid
 * gains the focus only selects the cell, through nextClickSelects_ and pressSelectsOnly_.
 */
#include "gui/widgets/string_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include "gui/widgets/grid_delegate.h"

namespace velmora::gui {
namespace {

constexpr int kFormatStrMax = 12;  // column format strings keep this many characters
constexpr int kNewGridCols = 5, kNewGridRows = 5, kNewColWidth = 64, kNewRowHeight = 16;

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultSectionSize(kNewColWidth);
    setWordWrap(false);
    // Counts include the heading row, so a new grid has 5 columns and 4 data rows (SetRowCount(5)
    // makes 4 table rows).
    SetColCount(kNewGridCols);
    SetRowCount(kNewGridRows);
    SetDefaultRowHeight(kNewRowHeight);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect | xgoEditing);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit scrolled(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit scrolled(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { emit columnsResized(); });
}

void StringGrid::SetRowCount(int rows) {
    // A count of 0 or 1 leaves only the heading.
    const int data = std::max(0, rows - 1);
    const int old = rowCount();
    setRowCount(data);
    // Drops the hidden cells of the rows removed. Going from 10 rows to 5, old is 9 and data is 4,
    // so grid rows 5 to 9 lose theirs.
    for (int r = data + 1; r <= old; ++r) hiddenCells_.remove(r);
}

void StringGrid::SetColCount(int cols) { setColumnCount(std::max(0, cols)); }

// With no current cell, currentColumn is -1 and becomes 0 here, while Row gives 0, the heading.
int StringGrid::Col() const { return std::max(0, currentColumn()); }
int StringGrid::Row() const { return currentRow() + 1; }

void StringGrid::SetCurrent(int col, int row) {
    // The heading row and cells out of range are ignored.
    if (row >= 1 && row < RowCount() && col >= 0 && col < ColCount()) setCurrentCell(row - 1, col);
}

QTableWidgetItem* StringGrid::itemAt(int col, int row) const {
    // The header item may not exist yet, so callers must handle null.
    if (row == 0) return horizontalHeaderItem(col);
    return item(row - 1, col);
}

QString StringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || row >= RowCount()) return {};
    // A hidden cell never set reads as an empty string.
    if (col >= ColCount()) return hiddenCells_.value(row).value(col - ColCount());
    const QTableWidgetItem* it = itemAt(col, row);
    return it ? it->text() : QString();
}

void StringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || row >= RowCount()) return;
    if (col >= ColCount()) {
        QStringList& hidden = hiddenCells_[row];
        while (hidden.size() <= col - ColCount()) hidden.append(QString());
        hidden[col - ColCount()] = text;
        return;
    }
    QTableWidgetItem* it = itemAt(col, row);
    if (!it) {
        it = new QTableWidgetItem;
        if (row == 0) setHorizontalHeaderItem(col, it);
        else setItem(row - 1, col, it);
    }
    if (it->text() != text) it->setText(text);
}

QStringList StringGrid::RowCells(int row) const {
    QStringList cells;
    for (int c = 0; c < ColCount(); ++c) cells << Cells(c, row);
    // Hidden cells follow the visible ones, so index c of the list matches Cells(c, row) for every
    // c.
    return cells + hiddenCells_.value(row);
}

void StringGrid::SetOptions(GridOptions o) {
    options_ = o;
    // Qt has one switch for grid lines, so either line option shows both.
    setShowGrid(o & (xgoVertLine | xgoHorzLine));
    setSelectionBehavior(o & xgoRowSelect ? SelectRows : SelectItems);
    setSelectionMode(o & xgoRangeSelect ? ContiguousSelection : SingleSelection);
    horizontalHeader()->setSectionResizeMode(o & xgoColSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(o & xgoColMoving);
    verticalHeader()->setSectionResizeMode(o & xgoRowSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    setTabKeyNavigation(o & xgoTabs);
    setEditTriggers(o & xgoEditing ? AnyKeyPressed | EditKeyPressed | SelectedClicked : NoEditTriggers);
}

int StringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void StringGrid::SetDefaultRowHeight(int h) {
    // Rows of the height asked for, but never lower than the font needs.
    verticalHeader()->setDefaultSectionSize(std::max(h, fontMetrics().height() + 4));
}

void StringGrid::SetDefaultColFormatStr(const QString& f) { defaultColFormat_ = f.left(kFormatStrMax); }

QString StringGrid::ColFormatStr(int col) const { return colFormats_.value(col, defaultColFormat_); }

void StringGrid::SetColFormatStr(int col, const QString& f) { colFormats_[col] = f.left(kFormatStrMax); }

void StringGrid::SetAlwaysShowCell(bool b) {
    alwaysShowCell_ = b;
    viewport()->update();
}

bool StringGrid::hasFocusWithin() const { return hasFocus() || (editor_ && editor_->hasFocus()); }

bool StringGrid::CanModifyCell(int, int) const { return true; }

void StringGrid::SelectCell(int col, int row) { emit cellSelected(col, row); }

// The editor needs editing on, no row selection, a data row, and either the always-show option or
// the focus in the grid or its editor. OnCanEditShow may then change the answer.
bool StringGrid::CanShowEditor(int col, int row) {
    bool can = (options_ & xgoEditing) && !(options_ & xgoRowSelect) && row >= 1 &&
               ((options_ & xgoAlwaysShowEditor) || hasFocusWithin());
    if (OnCanEditShow) OnCanEditShow(col, row, can);
    return can;
}

void StringGrid::PrepareEditor(InplaceEdit* e, int col, int row) {
    e->SetFormatStr(ColFormatStr(col));
    e->setText(Cells(col, row));
    e->SetModified(false);
    // Selecting everything makes the first key typed replace the cell's text.
    e->selectAll();
}

void StringGrid::StoreEdit(InplaceEdit* e, int col, int row) {
    // An edit that changed nothing is no new entry. The editor keeps the
    // format PrepareEditor gave it (the column's, or a subclass's own).
    if (!e->Modified()) return;
    // A value outside the row's range is refused: the cell keeps its value.
    if (!e->ValidateText()) {
        // The refused text is dropped as unmodified, so a later commit of this editor stores
        // nothing.
        e->SetModified(false);
        return;
    }
    SetCells(col, row, e->text());
    e->SetModified(false);
    // Listeners hear of the edit only after the new text is in the cell.
    CellDataSet(col, row);
}

void StringGrid::DrawCell(int col, int row, QStyleOptionViewItem& option) {
    // Selection and focus are taken off before OnDrawCell runs, so the hook sees the state that
    // will be drawn.
    if (!alwaysShowCell_ && !hasFocusWithin()) option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (OnDrawCell) OnDrawCell(col, row, option);
}

void StringGrid::CellDataSet(int col, int row) { emit cellEdited(col, row); }

void StringGrid::EndCellEdit() {
    // commitData runs StoreEdit and the cellEdited handlers, which may close or delete the editor,
    // so the guarded pointer is checked again before closing it.
    QPointer<InplaceEdit> e = editor_;
    if (!e) return;
    commitData(e);
    if (e) closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool StringGrid::ShowCellEditor() {
    if (Editing()) return true;
    // This goes through the edit override below, so CanShowEditor decides as it does for a
    // keypress.
    return edit(currentIndex(), EditKeyPressed, nullptr);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // editor_ is cleared first, so Editing() is already false for anything the base close sets
    // off.
    if (editor == editor_) editor_ = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // These cases pass straight to Qt without the grid's checks.
    if (trigger == NoEditTriggers || !index.isValid() || state() == EditingState)
        return QTableWidget::edit(index, trigger, event);
    // The first click after the grid gains the focus only selects the cell, and the flag is spent
    // on that click.
    if (trigger == SelectedClicked && pressSelectsOnly_) {
        pressSelectsOnly_ = false;
        SelectCell(index.column(), index.row() + 1);
        return false;
    }
    if (!CanShowEditor(index.column(), index.row() + 1)) return false;
    // A cell that has no item yet gets an empty one, so the editor has an item to read from and
    // write to.
    if (QTableWidgetItem* it = item(index.row(), index.column()); !it) SetCells(index.column(), index.row() + 1, {});
    return QTableWidget::edit(index, trigger, event);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (current.isValid()) SelectCell(current.column(), current.row() + 1);
}

void StringGrid::moveByTab(bool forward) {
    // Tab wraps across rows. With 5 columns, Tab at column 4 of row 2 goes to column 0 of row 3;
    // the move is dropped when it would reach the heading or pass the last row.
    int col = Col() + (forward ? 1 : -1), row = Row();
    if (col >= ColCount()) { col = 0; ++row; }
    if (col < 0) { col = ColCount() - 1; --row; }
    if (row >= 1 && row < RowCount()) SetCurrent(col, row);
}

void StringGrid::EditorKey(QKeyEvent* e) {
    const int key = e->key();
    e->accept();
    if (key == Qt::Key_Escape) {
        // Escape closes with no commit, so the cell keeps the text it had.
        if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // Insert neither ends the edit nor moves.
    if (key == Qt::Key_Insert) return;
    EndCellEdit();
    // OtherFocusReason tells focusInEvent this is a return from the editor, not a new arrival.
    setFocus(Qt::OtherFocusReason);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Lets a subclass show its cell buttons again.
        SelectCell(Col(), Row());
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool forward = key == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        if (options_ & xgoTabs) moveByTab(forward);
        else focusNextPrevChild(forward);
        return;
    }
    default:
        // Arrows, paging, Home and End then move the current cell through the table's own
        // navigation, now that the edit has ended.
        QTableWidget::keyPressEvent(e);
    }
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    // A plain Enter opens the editor when none is open and ends the edit when one is.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (Editing()) EditorKey(e);
        else ShowCellEditor();
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    // The flag is moved to this press alone, so only a SelectedClicked trigger set off by this
    // click is turned into a selection; the release clears it.
    pressSelectsOnly_ = nextClickSelects_;
    nextClickSelects_ = false;
    QTableWidget::mousePressEvent(e);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* e) {
    QTableWidget::mouseReleaseEvent(e);
    pressSelectsOnly_ = false;
}

void StringGrid::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    // Coming back from the grid's own editor is no new arrival.
    if (e->reason() != Qt::OtherFocusReason && e->reason() != Qt::PopupFocusReason) {
        SelectOnNextClick();
        SelectCell(Col(), Row());
    }
    // DrawCell depends on where the focus is, so every cell is drawn again.
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* e) {
    QTableWidget::focusOutEvent(e);
    // DrawCell depends on where the focus is, so every cell is drawn again.
    viewport()->update();
}

}  // namespace velmora::gui
