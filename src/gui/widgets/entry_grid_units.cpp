// EntryGrid and the unit system: every units row follows the setting and
// keeps the unit it last showed in each system.
#include <QShowEvent>

#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/entry_grid.h"

namespace velmora::gui {

void EntryGrid::watchUnitSystem() {
    UnitSystemSetting& setting = UnitSystemSetting::Instance();
    // A change of system converts every units row at once; a reset matters only for the system the
    // grid shows now.
    connect(&setting, &UnitSystemSetting::systemChanged, this, [this](UnitSystem system) { ShowInSystem(system); });
    connect(&setting, &UnitSystemSetting::fieldUnitsReset, this, [this](UnitSystem system) {
        if (system == shownSystem_) ResetRowUnits();
    });
}

// A grid is set up in SI; it takes the current system when first shown.
void EntryGrid::showEvent(QShowEvent* e) {
    ShowInSystem(UnitSystemSetting::Instance().System());
    StringGrid::showEvent(e);
}

EntryGrid::RowUnits& EntryGrid::rowUnits(int row) {
    // The vector grows on demand; new rows start with unit 0 and nothing remembered.
    if (row >= static_cast<int>(rowUnits_.size())) rowUnits_.resize(row + 1);
    return rowUnits_[row];
}

int EntryGrid::GetRowUnitsValueIn(int row, UnitSystem system) {
    const int shown = GetRowUnitsValue(row);
    // For the shown system, or a row without units, the answer is the unit on screen.
    if (system == shownSystem_ || !IsUnitsRow(row)) return shown;
    const RowUnits& u = rowUnits(row);
    if (u.chosen[static_cast<int>(system)] >= 0) return u.chosen[static_cast<int>(system)];
    const UnitsType type = static_cast<NumField*>(Field(row))->unitsType;
    // With nothing remembered, IP derives its unit from the one on screen and SI from the row's
    // own unit.
    return SystemUnitsIndex(system, type, system == UnitSystem::IP ? shown : u.own);
}

void EntryGrid::ShowInSystem(UnitSystem system) {
    if (system == shownSystem_) return;
    // All targets are worked out before shownSystem_ changes, because GetRowUnitsValueIn answers
    // with the unit on screen once the asked system is the shown one.
    std::vector<int> next(RowCount(), -1);
    for (int r = 1; r < RowCount(); ++r)
        if (IsUnitsRow(r)) next[r] = GetRowUnitsValueIn(r, system);
    for (int r = 1; r < RowCount(); ++r) {
        if (next[r] < 0) continue;
        // The unit being left is remembered for the system being left.
        rowUnits(r).chosen[static_cast<int>(shownSystem_)] = GetRowUnitsValue(r);
    }
    shownSystem_ = system;
    for (int r = 1; r < RowCount(); ++r)
        if (next[r] >= 0) SetRowUnitsValue(r, next[r]);
}

void EntryGrid::ResetRowUnits() {
    for (int r = 1; r < RowCount(); ++r) {
        if (!IsUnitsRow(r)) continue;
        RowUnits& u = rowUnits(r);
        // Forgetting the remembered choice returns the row to the default for its type in the
        // shown system.
        u.chosen[static_cast<int>(shownSystem_)] = -1;
        const UnitsType type = static_cast<NumField*>(Field(r))->unitsType;
        SetRowUnitsValue(r, SystemUnitsIndex(shownSystem_, type, u.own));
    }
}

}  // namespace velmora::gui
