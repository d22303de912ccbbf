/*
 * Extends StringGrid into a property grid. Each text line, a header and then data rows, is parsed
 * into cells plus a FieldDesc, and fields_ keeps those descriptions so that index r matches row r.
 * Column 1 holds values: reads and writes there go through the row's field, which converts between
 * cell text and typed values. Numeric rows can carry units; switching units converts the cell text
 * and writes the units label either to column 2 or after the caption's comma. In-cell buttons live
 * hidden on the viewport and are repositioned whenever the grid scrolls or its columns resize. Bad
 * rows are reported as warnings and never throw.
 */
#include "gui/widgets/entry_grid.h"

#include <QListWidget>
#include <QToolButton>

#include "grid/row_line.h"
#include "gui/platform/messages.h"
#include "gui/widgets/units_form.h"

namespace velmora::gui {
namespace {

// Only this column is read and written through the row's field; all other columns are plain text.
constexpr int kValueCol = 1;

std::string s(const QString& q) { return q.toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// Floating types become double and integer types become long long; anything else, bool included,
// becomes the variant's toString text, e.g. true becomes "true".
CellValue toCell(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long: return static_cast<long long>(v.toLongLong());
    default: return s(v.toString());
    }
}

// A button shows an arrow, or text when arrow is Qt::NoArrow. Buttons take no focus, so a click
// leaves the cell editor focused. Buttons with an up or down arrow repeat while held. Each starts
// hidden until placed.
QToolButton* cellButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    if (arrow != Qt::NoArrow) b->setArrowType(arrow);
    else b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(arrow == Qt::UpArrow || arrow == Qt::DownArrow);
    b->hide();
    return b;
}

}  // namespace

// Inverse of toCell: double stays double, long long becomes qlonglong, and text becomes QString.
QVariant EntryGrid::variantOf(const CellValue& c) {
    if (const auto* d = std::get_if<double>(&c)) return *d;
    if (const auto* i = std::get_if<long long>(&c)) return static_cast<qlonglong>(*i);
    return q(std::get<std::string>(c));
}

// The current cell starts at the value column of row 1, since row 0 is the header. The buttons are
// children of the viewport, so they are placed in cell coordinates.
EntryGrid::EntryGrid(QWidget* parent) : StringGrid(parent) {
    setObjectName("entryGrid");
    watchUnitSystem();
    SetColCount(3);
    SetRowCount(4);
    setColumnWidth(0, 90);
    setColumnWidth(1, 60);
    setColumnWidth(2, 50);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect | xgoColSizing |
               xgoEditing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pullDownButton_ = cellButton(viewport(), "pullDownButton", Qt::DownArrow, {});
    spinUpButton_ = cellButton(viewport(), "spinUpButton", Qt::UpArrow, {});
    spinDownButton_ = cellButton(viewport(), "spinDownButton", Qt::DownArrow, {});
    propertyEditorButton_ = cellButton(viewport(), "propertyEditorButton", Qt::NoArrow, QStringLiteral("…"));
    connect(pullDownButton_, &QToolButton::clicked, this, &EntryGrid::toggleDropDownList);
    connect(spinUpButton_, &QToolButton::clicked, this, [this] { spin(true); });
    connect(spinDownButton_, &QToolButton::clicked, this, [this] { spin(false); });
    connect(propertyEditorButton_, &QToolButton::clicked, this, &EntryGrid::editProperty);
    dropDownList_ = new QListWidget(this);
    dropDownList_->setObjectName("dropDownList");
    // As a Qt::Popup the list is its own top-level window and closes on a click outside it.
    dropDownList_->setWindowFlags(Qt::Popup);
    dropDownList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dropDownList_->installEventFilter(this);
    connect(dropDownList_, &QListWidget::itemClicked, this, [this] { listChosen(true); });
    connect(this, &StringGrid::scrolled, this, &EntryGrid::placeButtons);
    connect(this, &StringGrid::columnsResized, this, &EntryGrid::placeButtons);
    SetCurrent(kValueCol, 1);
}

EntryGrid::~EntryGrid() = default;

void EntryGrid::SetLines(const QStringList& lines) {
    lines_ = lines;
    LoadLines();
}

// Buttons are hidden and any edit ended before fields_ is rebuilt, so nothing keeps pointing at a
// replaced field. An empty list leaves 2 rows and no fields. Row 0 goes through the heading
// parser. A parse error is shown, but the row still loads with whatever cells were parsed, and its
// field is stored even then to keep indexes aligned.
void EntryGrid::LoadLines() {
    hideButtons();
    EndCellEdit();
    fields_.clear();
    if (lines_.isEmpty()) {
        SetRowCount(2);
        return;
    }
    SetRowCount(lines_.size());
    const char d = delim_.toLatin1();
    for (int r = 0; r < lines_.size(); ++r) {
        ParsedRow p = r == 0 ? ParseHeadingLine(s(lines_[r]), d) : ParseRowLine(s(lines_[r]), d);
        if (!p.Error.empty()) ShowMessage(q(p.Error), MessageKind::Error, this);
        for (size_t c = 0; c < p.Cells.size(); ++c) SetCells(static_cast<int>(c), r, q(p.Cells[c]));
        fields_.push_back(std::move(p.Field));
    }
    SelectCell(Col(), Row());
    viewport()->update();
}

// Reads the same palette role that SetGridColor writes.
QColor EntryGrid::GridColor() const { return palette().color(QPalette::Base); }

void EntryGrid::SetGridColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

void EntryGrid::SetColorEditCol(const QColor& c) {
    colorEditCol_ = c;
    viewport()->update();
}

// Rows outside fields_ have no field, including every row before the first LoadLines.
FieldDesc* EntryGrid::Field(int row) const {
    return row >= 0 && row < static_cast<int>(fields_.size()) ? fields_[row].get() : nullptr;
}
// The result is null when the row's field is not numeric; enumField is null when it is not an
// enumeration.
NumField* EntryGrid::numField(int row) const { return dynamic_cast<NumField*>(Field(row)); }
EnumField* EntryGrid::enumField(int row) const { return dynamic_cast<EnumField*>(Field(row)); }

// The row number is appended to the text, e.g. "Error setting enabled row " with 5 gives "Error
// setting enabled row 5".
void EntryGrid::rowError(const char* what, int row) const {
    ShowMessage(QString::fromUtf8(what) + QString::number(row), MessageKind::Warning);
}

// Outside the value column, or on a row without a field, the raw text is returned. Otherwise the
// field parses the text into a double, an integer or a string.
QVariant EntryGrid::GetCellValue(int col, int row) const {
    const QString text = Cells(col, row);
    const FieldDesc* f = Field(row);
    if (col != kValueCol || !f) return text;
    return variantOf(f->ValueOf(s(text)));
}

// If the field's TextOf throws, the cell is set to empty text.
void EntryGrid::SetCellValue(int col, int row, const QVariant& v) {
    const FieldDesc* f = Field(row);
    if (col != kValueCol || !f) {
        SetCells(col, row, v.toString());
        return;
    }
    QString text;
    try {
        text = q(f->TextOf(toCell(v)));
    } catch (const std::exception&) {
    }
    SetCells(col, row, text);
}

// The caller must pass a numeric row, since f is dereferenced unchecked. The cell text is
// converted while change switches the units. In a two-column grid, the caption keeps text up to
// and including its comma: "Flow,kg/s" with label "L/s" becomes "Flow,L/s", and a caption without
// a comma gets the label appended directly.
void EntryGrid::applyRowUnits(int row, const std::function<void()>& change) {
    NumField* f = numField(row);
    const UnitsChange c = ConvertCellText(*f, s(Cells(kValueCol, row)), change);
    if (unitsColumn_ >= 0) {
        if (ColCount() == 2) {
            const QString caption = Cells(0, row);
            const int comma = caption.indexOf(',');
            SetCells(0, row, (comma < 0 ? caption : caption.left(comma + 1)) + q(c.label));
        } else {
            SetCells(2, row, q(c.label));
        }
    }
    SetCells(kValueCol, row, q(c.text));
}

void EntryGrid::SetRowUnits(int row, UnitsType type, int baseIndex, int displayIndex, FormatType formatType,
                             double factor, double offset) {
    NumField* f = numField(row);
    if (!f) {
        rowError("Error setting units, row ", row);
        return;
    }
    applyRowUnits(row, [&] { f->SetUnits(type, baseIndex, displayIndex, formatType, factor, offset); });
    // Records the units just set as the row's own units.
    rowUnits(row).own = f->UnitsValue;
}

void EntryGrid::SetRowUnitsValue(int row, int index) {
    NumField* f = numField(row);
    if (!f) {
        rowError("Error setting units value, row ", row);
        return;
    }
    applyRowUnits(row, [&] { f->SetUnitsValue(index); });
}

// The new digit count is stored only; the cell text is not reformatted here.
void EntryGrid::SetRowSigDigs(int row, int digits) {
    if (NumField* f = numField(row)) f->SigDigs = digits;
    else rowError("Error setting significant digits, row ", row);
}

// Disabling the current row ends its edit first. SelectCell then re-runs on the current cell so
// its editing state follows the new flag.
void EntryGrid::SetRowEnabled(int row, bool enabled) {
    FieldDesc* f = Field(row);
    if (!f) {
        rowError("Error setting enabled row ", row);
        return;
    }
    f->Enabled = enabled;
    if (row == Row()) {
        if (!enabled) EndCellEdit();
        SelectCell(Col(), Row());
    }
    viewport()->update();
}

// Rows without a field, such as the header or an out-of-range index, count as enabled.
bool EntryGrid::GetRowEnabled(int row) const {
    const FieldDesc* f = Field(row);
    return !f || f->Enabled;
}

// An index outside RowCount warns and returns 0. A row in range whose field is not numeric returns
// 0 without a warning.
double EntryGrid::GetRowRangeLo(int row) {
    if (row < 0 || row >= RowCount()) {
        rowError("Error getting range lo, row ", row);
        return 0;
    }
    const NumField* f = numField(row);
    return f ? f->LowDisplay() : 0;
}

double EntryGrid::GetRowRangeHi(int row) {
    if (row < 0 || row >= RowCount()) {
        rowError("Error getting range hi, row ", row);
        return 0;
    }
    const NumField* f = numField(row);
    return f ? f->HighDisplay() : 0;
}

int EntryGrid::GetRowUnitsValue(int row) {
    if (row < 0 || row >= RowCount()) {
        rowError("Error getting units value, row ", row);
        return 0;
    }
    const NumField* f = numField(row);
    return f ? f->UnitsValue : 0;
}

bool EntryGrid::IsUnitsRow(int row) const {
    const NumField* f = numField(row);
    return f && f->unitsType != utNone;
}

// Does nothing unless the field is numeric and has units. The form is modal at screenPos, and
// whatever index it holds when it closes is applied through applyRowUnits.
void EntryGrid::ShowRowUnitsPopup(EntryGrid* grid, int row, QPoint screenPos, FieldDesc& field) {
    auto* f = dynamic_cast<NumField*>(&field);
    if (!f || f->unitsType == utNone) return;
    UnitsForm form(grid);
    form.Fill(f->unitsType, f->UnitsValue);
    form.move(screenPos);
    form.exec();
    const int chosen = form.SelectedIndex();
    grid->applyRowUnits(row, [&] { f->SetUnitsValue(chosen); });
}

}  // namespace velmora::gui
