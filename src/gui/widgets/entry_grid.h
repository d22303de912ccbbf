#pragma once
// The property grid of the tool windows: one row per quantity (caption,
// value, units), each row defined by one text line from which a field
// descriptor is built. Values go in and out in the row's base unit; the user
// sees and types them in the row's display unit, picks another unit from the
// pop-up on the units column, and steps spin and list rows with buttons.
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "grid/field_desc.h"
#include "units/unit_system.h"
#include "gui/widgets/string_grid.h"

class QListWidget;
class QToolButton;

namespace velmora::gui {

class EntryGrid : public StringGrid {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget* parent = nullptr);
    ~EntryGrid() override;

    QStringList Lines() const { return lines_; }
    void SetLines(const QStringList& lines);
    QChar Delim() const { return delim_; }
    void SetDelim(QChar d) { delim_ = d; }
    void LoadLines();

    // Colours: the grid's own (caption and units columns), the value column,
    // and the in-place editor's background and text.
    QColor GridColor() const;
    void SetGridColor(const QColor& c);
    QColor ColorEditCol() const { return colorEditCol_; }
    void SetColorEditCol(const QColor& c);
    QColor ColorEditMode() const { return colorEditMode_; }
    void SetColorEditMode(const QColor& c) { colorEditMode_ = c; }
    QColor ColorEditModeText() const { return colorEditModeText_; }
    void SetColorEditModeText(const QColor& c) { colorEditModeText_ = c; }

    // Column 1: the row's value in its base unit (a number, an integer for
    // integer formats and list positions, text for pair and text rows);
    // other columns: the cell text. A value that does not convert reads as
    // the cell text; one that cannot be written leaves the cell empty.
    QVariant GetCellValue(int col, int row) const;
    void SetCellValue(int col, int row, const QVariant& v);

    void SetRowUnits(int row, UnitsType type, int baseIndex, int displayIndex, FormatType formatType,
                     double factor = 1, double offset = 0);
    void SetRowSigDigs(int row, int digits);
    void SetRowEnabled(int row, bool enabled);
    bool GetRowEnabled(int row) const;
    double GetRowRangeLo(int row);
    double GetRowRangeHi(int row);
    int GetRowUnitsValue(int row);
    void SetRowUnitsValue(int row, int index);
    bool IsUnitsRow(int row) const;

    // The unit system (see UnitSystemSetting), row by row as CustomEdit
    // follows it: the row's own unit (from SetRowUnits) in SI, its type's IP
    // unit in IP, and the unit last shown in each system remembered.
    void ShowInSystem(UnitSystem system);
    UnitSystem ShownSystem() const { return shownSystem_; }
    int GetRowUnitsValueIn(int row, UnitSystem system);
    void ResetRowUnits();
    FieldDesc* Field(int row) const;

    int UnitsColumn() const { return unitsColumn_; }
    void SetUnitsColumn(int col) { unitsColumn_ = col; }
    using UnitsClickHandler = std::function<void(EntryGrid* grid, int row, QPoint screenPos, FieldDesc& field)>;
    void SetUnitsClickHandler(UnitsClickHandler h) { unitsClick_ = std::move(h); }
    // The handler the tool windows install: the units pop-up of a row.
    static void ShowRowUnitsPopup(EntryGrid* grid, int row, QPoint screenPos, FieldDesc& field);

signals:
    // After a click on a row's units cell has run the units handler.
    void unitsClicked(int row);

protected:
    void SelectCell(int col, int row) override;
    bool CanShowEditor(int col, int row) override;
    bool CanModifyCell(int col, int row) const override;
    void PrepareEditor(InplaceEdit* editor, int col, int row) override;
    void DrawCell(int col, int row, QStyleOptionViewItem& option) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private slots:
    // The cell buttons of the current row.
    void spin(bool up);
    void editProperty();
    void toggleDropDownList();

private:
    static QVariant variantOf(const CellValue& c);
    NumField* numField(int row) const;
    EnumField* enumField(int row) const;
    void applyRowUnits(int row, const std::function<void()>& change);
    void hideButtons();
    void placeButtons();
    void stepList(int row, bool forward);
    void listChosen(bool hide);
    void rowError(const char* what, int row) const;

    void watchUnitSystem();
    struct RowUnits {
        int own = 0;                                // the row's SI unit
        int chosen[kUnitSystemCount] = {-1, -1};   // by system; -1: none remembered
    };
    RowUnits& rowUnits(int row);
    UnitSystem shownSystem_ = UnitSystem::SI;
    std::vector<RowUnits> rowUnits_;  // by row

    QStringList lines_;
    QChar delim_ = ';';
    QColor colorEditCol_, colorEditMode_, colorEditModeText_;
    std::vector<std::unique_ptr<FieldDesc>> fields_;  // by row; row 0 the heading
    int unitsColumn_ = 2;
    UnitsClickHandler unitsClick_;
    QToolButton *pullDownButton_, *spinUpButton_, *spinDownButton_, *propertyEditorButton_;
    QListWidget* dropDownList_;  // the items of a list row
};

}  // namespace velmora::gui
