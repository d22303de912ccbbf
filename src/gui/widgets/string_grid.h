#pragma once
// A text grid on Qt's table view: a fixed heading row (the table's header),
// a text per cell (a row may hold more cells than there are columns shown),
// per-column format strings, and the points where the entry grid hooks in:
// cell selection, whether the editor may show, preparing and ending an edit,
// cell drawing, an edited-cell notification, scrolling and column sizing.
// The in-place editor is the formatted edit (InplaceEdit).
#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>

#include "gui/widgets/inplace_edit.h"

class QStyleOptionViewItem;

namespace velmora::gui {

enum GridOption : int {
    xgoFixedVertLine = 1 << 0, xgoFixedHorzLine = 1 << 1, xgoVertLine = 1 << 2, xgoHorzLine = 1 << 3,
    xgoRangeSelect = 1 << 4, xgoDrawFocusSelected = 1 << 5, xgoRowSizing = 1 << 6, xgoColSizing = 1 << 7,
    xgoRowMoving = 1 << 8, xgoColMoving = 1 << 9, xgoEditing = 1 << 10, xgoTabs = 1 << 11,
    xgoRowSelect = 1 << 12, xgoAlwaysShowEditor = 1 << 13, xgoThumbTracking = 1 << 14
};
Q_DECLARE_FLAGS(GridOptions, GridOption)

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows count the heading row: row 0 is the heading, data rows from 1.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int cols);
    int Col() const;
    int Row() const;
    void SetCurrent(int col, int row);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Every cell of a row, the hidden ones included.
    QStringList RowCells(int row) const;

    GridOptions Options() const { return options_; }
    void SetOptions(GridOptions o);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int h);
    int GridLineWidth() const { return 1; }

    // Format strings of at most 12 characters.
    QString DefaultColFormatStr() const { return defaultColFormat_; }
    void SetDefaultColFormatStr(const QString& f);
    QString ColFormatStr(int col) const;
    void SetColFormatStr(int col, const QString& f);

    // False: an unfocused grid draws its current cell like any other.
    bool AlwaysShowCell() const { return alwaysShowCell_; }
    void SetAlwaysShowCell(bool b);

    bool Editing() const { return editor_ != nullptr; }
    InplaceEdit* Editor() const { return editor_; }
    // Ends the edit under way: validate, store, notify. No-op when none.
    void EndCellEdit();
    // Starts editing the current cell if the editor may show there.
    bool ShowCellEditor();
    // A key the in-place editor hands to the grid.
    void EditorKey(QKeyEvent* e);
    // Whether typing may change the cell (asked by the editor).
    virtual bool CanModifyCell(int col, int row) const;

    // Whether the editor may show for a cell (after the grid's own answer).
    std::function<void(int col, int row, bool& canShow)> OnCanEditShow;
    // Drawing of a cell: the hook may change colours and font.
    std::function<void(int col, int row, QStyleOptionViewItem& option)> OnDrawCell;

signals:
    void cellSelected(int col, int row);
    // The user changed a cell's text (typed, stepped or chosen from a list).
    void cellEdited(int col, int row);
    void scrolled();
    void columnsResized();

protected:
    // Points of extension.
    virtual void SelectCell(int col, int row);
    virtual bool CanShowEditor(int col, int row);
    virtual void PrepareEditor(InplaceEdit* editor, int col, int row);
    virtual void StoreEdit(InplaceEdit* editor, int col, int row);
    virtual void DrawCell(int col, int row, QStyleOptionViewItem& option);
    virtual void CellDataSet(int col, int row);
    // A click on the current cell selects it instead of opening the editor
    // (after the grid received the focus or changed units).
    void SelectOnNextClick() { nextClickSelects_ = true; }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    QTableWidgetItem* itemAt(int col, int row) const;
    bool hasFocusWithin() const;
    void moveByTab(bool forward);

    GridOptions options_;
    QString defaultColFormat_ = "%S";
    QHash<int, QString> colFormats_;
    QHash<int, QStringList> hiddenCells_;  // cells beyond the visible columns, by row
    bool alwaysShowCell_ = false;
    bool nextClickSelects_ = false;
    bool pressSelectsOnly_ = false;
    QPointer<InplaceEdit> editor_;
};

}  // namespace velmora::gui

Q_DECLARE_OPERATORS_FOR_FLAGS(velmora::gui::GridOptions)
