/*
 * Edits one PsyPoint's moist air state in a grid, one property per row. ShowItem writes every
 * value and records each cell's text in shown_. When a row is edited, readGrid takes back only the
 * rows whose text changed, pairSelector_ is told which property was given, and SolveState solves
 * the state from the pair. Only a solve that succeeds updates lastValidState_; if the window is
 * left or closed while the status is not ready, that state comes back. Clipboard db/wb copy and
 * paste, .psx files and XML copy also replace or report the same state.
 */
#include "gui/tools/air_state_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStyleOptionViewItem>

#include "common/errors.h"
#include "common/version.h"
#include "grid/table_text.h"
#include "gui/platform/messages.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/entry_grid.h"
#include "psy/air_state_rows.h"
#include "psy/psx_file.h"

namespace velmora::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// The pasted text's missing wet bulb comes from this relative humidity.
constexpr double kPasteRh = 0.5;
// The given pair's colour where it fixes the state poorly.
const QColor kIllConditionedColour(0xc0, 0x50, 0x00);

}  // namespace

AirStateBox::AirStateBox(QWidget* parent) : AirConBox(parent) {
    setObjectName("airStateBox");
    setWindowTitle(q(CaptionText()));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/tool/airstate.svg")));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    OnTriggered(copyAction_, [this] { copyDbWb(); });
    OnTriggered(pasteAction_, [this] { pasteDbWb(); });
    copyAction_->setVisible(true);
    pasteAction_->setVisible(true);
    copyAction_->setToolTip(tr("Copy db/wb to clipboard"));
    pasteAction_->setToolTip(tr("Paste db/wb from clipboard"));
    openAction_->setToolTip(tr("Load air state"));
    saveAction_->setToolTip(tr("Save air state"));
    alignAction_->setToolTip(tr("Realign"));
    FileFilter = tr("Moist Air State (*.psx)");
    DefaultSuffix = QStringLiteral("psx");

    QStringList lines;
    for (const std::string& l : AirStateRowLines()) lines << q(l);
    SetLines(lines);
    // Rows from rowPressure on get their units, significant digits and read-only flag from the
    // shared row definitions.
    for (int r = rowPressure; r < kAirStateRowCount; ++r) {
        const AirStateRowDef& d = AirStateRowDefinition(r);
        grid_->SetRowUnits(r, d.unitsType, 0, d.shownIndex, d.formatType);
        grid_->SetRowSigDigs(r, d.sigDigs);
        if (d.readOnly) grid_->SetRowEnabled(r, false);
    }
    grid_->SetUnitsClickHandler(&EntryGrid::ShowRowUnitsPopup);
    // One entry per row, so shown_ is indexed by row number.
    shown_.assign(kAirStateRowCount, QString());
    // The state comes in as a dry and a wet bulb: that is the pair shown as
    // given until the user types another property.
    pairSelector_.Choose(2);
    // The most recent choice comes first, so this order makes the second call's property the most
    // recent.
    pairSelector_.Choose(1);
    connect(grid_, &StringGrid::cellEdited, this, [this](int, int row) { Guarded([&] { onRowEdited(row); }, this); });
    // The drawing hook styles the two cells of the given pair.
    grid_->OnDrawCell = [this](int col, int row, QStyleOptionViewItem& o) { drawValueCell(col, row, o); };
    align();
}

// Null when Item is not a PsyPoint; each method here then returns without acting.
PsyPoint* AirStateBox::Point() const { return dynamic_cast<PsyPoint*>(Item); }

// Any open cell edit is ended before rows change their enabled state. Dry bulb through saturation
// pressure stay enabled either way.
void AirStateBox::SetPressureEditable(bool editable) {
    grid_->EndCellEdit();
    SetRowEnabled(rowPressure, editable);
    SetRowEnabled(rowAltitude, editable);
    for (int r = rowDryBulb; r <= rowSatPressure; ++r) SetRowEnabled(r, true);
    openAction_->setEnabled(true);
}

void AirStateBox::ShowItem() {
    const PsyPoint* p = Point();
    if (!p) return;
    QVariantList values{q(p->ItemName)};
    for (int r = rowPressure; r < kAirStateRowCount; ++r) values << AirStateRowValue(p->State, r);
    SetValues(values);
    for (int r = 0; r < kAirStateRowCount; ++r) shown_[r] = grid_->Cells(1, r);
    grid_->viewport()->update();
}

bool AirStateBox::readGrid(AirStateRec& state, int editedRow) const {
    // Rows the user did not touch keep the state's own values, not their
    // rounded text: re-solving after a pressure change must not drift.
    for (int r = rowPressure; r < kAirStateRowCount; ++r) {
        // Unchanged cells keep the state's full-precision value. If 24.98 is shown as "25.0",
        // re-reading that text would move the value by 0.02 on every solve.
        if (r != editedRow && grid_->Cells(1, r) == shown_[r]) continue;
        const QVariant v = GetValue(r);
        // A string means the cell's text did not convert to a number.
        if (v.typeId() == QMetaType::QString) return false;
        // Altitude is not stored itself; it is turned into the state's pressure.
        if (r == rowAltitude) state.pa = AtmPressure(v.toDouble());
        else SetAirStateRowValue(state, r, v.toDouble());
    }
    return true;
}

void AirStateBox::onRowEdited(int row) {
    PsyPoint* p = Point();
    if (!p) return;
    if (row == rowName) {
        p->ItemName = grid_->Cells(1, rowName).toStdString();
        shown_[rowName] = grid_->Cells(1, rowName);
        NotifyItemEdited();
        return;
    }
    AirStateRec typed = p->State;
    if (!readGrid(typed, row)) {
        // Nothing that converts was given: the row shows its value again.
        QApplication::beep();
        ShowItem();
        return;
    }
    // Only rows that have a letter count as given properties; any other row leaves the pair as it
    // was.
    if (AirStateRowLetter(row) != 0) pairSelector_.Choose(static_cast<unsigned char>(row - 2));
    p->State = typed;
    // Status and warning are cleared before solving, so after a failure the status holds the
    // exception's message instead.
    SetStatusText(kStatusReady);
    setIllConditioned(false);
    try {
        SolveState(p->State, pairSelector_.Mode, UnitSystemSetting::Instance().System());
        setIllConditioned(IsIllConditioned(p->State, pairSelector_.Mode));
        NotifyItemEdited();
        // Reached only after a successful solve. On failure p->State keeps the typed, unsolved
        // values until leaving the window restores lastValidState_.
        lastValidState_ = p->State;
    } catch (const std::exception& e) {
        SetStatusText(QString::fromUtf8(e.what()));
    }
    ShowItem();
}

void AirStateBox::setIllConditioned(bool ill) {
    illConditioned_ = ill;
    grid_->setToolTip(ill ? tr("This pair fixes the state poorly here: a change of either value in its last shown "
                               "place moves the dry or wet bulb by more than 0.1 K. Give another pair where you can.")
                          : QString());
}

void AirStateBox::drawValueCell(int col, int row, QStyleOptionViewItem& option) {
    const char letter = AirStateRowLetter(row);
    // Only value-column cells of enabled, lettered rows can be marked, and only when their letter
    // is in the pair.
    if (col != 1 || letter == 0 || !grid_->GetRowEnabled(row)) return;
    if (!pairSelector_.Pair.test(static_cast<unsigned char>(letter))) return;
    // The two properties that fix the state.
    const QColor colour = illConditioned_ ? kIllConditionedColour : palette().color(QPalette::Link);
    option.palette.setColor(QPalette::Text, colour);
    option.palette.setColor(QPalette::HighlightedText, colour);
    option.font.setBold(true);
    option.font.setItalic(illConditioned_);
}

void AirStateBox::onActivated() {
    AirConBox::onActivated();
    if (const PsyPoint* p = Point()) {
        lastValidState_ = p->State;
        // A stored state: only its values can be checked, not a library call.
        if (ValidateValues(p->State).empty()) SetStatusText(kStatusReady);
    }
}

void AirStateBox::onDeactivated() {
    AirConBox::onDeactivated();
    // An unsolved edit does not survive leaving the window.
    if (!IsReady()) restoreLastValid();
}

void AirStateBox::onClosing() {
    // The open cell edit ends first, so its entry is handled before the ready check.
    grid_->EndCellEdit();
    if (!IsReady()) restoreLastValid();
    AirConBox::onClosing();
}

void AirStateBox::restoreLastValid() {
    PsyPoint* p = Point();
    if (!p) return;
    p->State = lastValidState_;
    ShowItem();
    SetStatusText(kStatusReady);
    NotifyItemEdited();
}

void AirStateBox::LoadFile() {
    PsyPoint* p = Point();
    if (!p) return;
    try {
        // Read into a new record: a refused file changes nothing.
        const AirStateRec r = ReadPsxFile(FileName.toStdString());
        p->State = r;
        setIllConditioned(false);
        lastValidState_ = r;
        SetStatusText(kStatusReady);
        ShowItem();
        NotifyItemEdited();
    } catch (const FileError& e) {
        ShowMessage(QString::fromUtf8(e.what()), MessageKind::Error, this);
    }
}

void AirStateBox::SaveFile() {
    if (const PsyPoint* p = Point()) WritePsxFile(FileName.toStdString(), p->State);
}

void AirStateBox::copyDbWb() {
    // The state is copied as dry/wet bulb text with three decimals.
    if (const PsyPoint* p = Point()) QApplication::clipboard()->setText(q(FormatDbWb(p->State, "%0.3f")));
}

void AirStateBox::pasteDbWb() {
    PsyPoint* p = Point();
    if (!p) return;
    grid_->EndCellEdit();
    AirStateRec pasted;
    // The current pressure is kept, and a missing wet bulb is taken from 50% relative humidity.
    SetStateFromText(QApplication::clipboard()->text().trimmed().toStdString(), pasted, p->State.pa, kPasteRh);
    p->State = pasted;
    setIllConditioned(false);
    pairSelector_.Choose(1);
    // Wet bulb is chosen after dry bulb, making dry bulb the most recent of the pair.
    pairSelector_.Choose(2);
    // A pasted state replaces an invalid entry: it is the state to keep.
    if (ValidateValues(pasted).empty()) {
        lastValidState_ = pasted;
        SetStatusText(kStatusReady);
    }
    ShowItem();
    NotifyItemEdited();
}

void AirStateBox::copyAsXml() {
    std::vector<AirStateXmlItem> items;
    // Column 2 supplies each row's unit text and column 1 its shown value.
    for (int r = rowPressure; r <= kAirStateLastRecordRow; ++r) {
        const AirStateRowDef& d = AirStateRowDefinition(r);
        items.push_back({d.code, d.caption, grid_->Cells(2, r).toStdString(), grid_->Cells(1, r).toStdString()});
    }
    QApplication::clipboard()->setText(q(AirStateXml(grid_->Cells(1, rowName).toStdString(), items)));
}

}  // namespace velmora::gui
