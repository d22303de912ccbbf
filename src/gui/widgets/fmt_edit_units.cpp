// CustomEdit and the unit system: the field follows the setting, and keeps
// the unit it last showed in each system.
#include <QShowEvent>

#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/fmt_edit.h"

namespace velmora::gui {

void CustomEdit::watchUnitSystem() {
    UnitSystemSetting& setting = UnitSystemSetting::Instance();
    connect(&setting, &UnitSystemSetting::systemChanged, this, [this](UnitSystem system) { ShowInSystem(system); });
    connect(&setting, &UnitSystemSetting::fieldUnitsReset, this, [this](UnitSystem system) {
        if (system == shownSystem_) ResetUnits();
    });
}

// A field is set up in SI; it takes the current system when first shown.
void CustomEdit::showEvent(QShowEvent* e) {
    ShowInSystem(UnitSystemSetting::Instance().System());
    QLineEdit::showEvent(e);
}

int CustomEdit::UnitsValueIn(UnitSystem system) const {
    if (system == shownSystem_) return unitsValue_;
    const int chosen = chosenUnits_[static_cast<int>(system)];
    if (chosen >= 0) return chosen;
    // Into IP from the unit shown (a type both systems share keeps it);
    // back to SI, the field's own unit.
    return SystemUnitsIndex(system, unitsType_, system == UnitSystem::IP ? unitsValue_ : defaultUnits_);
}

void CustomEdit::SetUnitsValueIn(UnitSystem system, int index) {
    if (system == shownSystem_) SetUnitsValue(index);
    else chosenUnits_[static_cast<int>(system)] = ClampUnitsIndex(unitsType_, index);
}

void CustomEdit::ShowInSystem(UnitSystem system) {
    if (system == shownSystem_ || unitsType_ == utNone) {
        shownSystem_ = system;
        return;
    }
    const int index = UnitsValueIn(system);
    chosenUnits_[static_cast<int>(shownSystem_)] = unitsValue_;
    shownSystem_ = system;
    SetUnitsValue(index);
}

void CustomEdit::ResetUnits() {
    chosenUnits_[static_cast<int>(shownSystem_)] = -1;
    if (unitsType_ != utNone) SetUnitsValue(SystemUnitsIndex(shownSystem_, unitsType_, defaultUnits_));
}

}  // namespace velmora::gui
