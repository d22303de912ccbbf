#pragma once
// The unit a table of jobs (a comparison, a sweep) shows a quantity in: the
// quantity's own SI unit, or in IP the customary unit with its format.
#include <optional>
#include <string>

#include "cases/case_quantity.h"
#include "spec/spec_setting.h"
#include "units/unit_system.h"

namespace velmora {

struct CaseUnit {
    std::string label;   // "" for a fraction or a ratio
    std::string format;  // of a shown cell
    double factor = 1;   // shown = value × factor + offset
    double offset = 0;
    // A value in this unit; a difference of two values has no offset.
    double Shown(double v) const { return v * factor + offset; }
    double ShownDifference(double d) const { return d * factor; }
    std::optional<double> Shown(std::optional<double> v) const {
        return v ? std::optional<double>(Shown(*v)) : std::nullopt;
    }
};

CaseUnit CaseQuantityUnit(const CaseQuantity& q, UnitSystem system);
// The unit of a swept setting; Read turns a value typed in it into the
// setting's SI unit.
CaseUnit SweepSettingUnit(SpecSetting setting, UnitSystem system);
double ReadCaseValue(const CaseUnit& unit, double typed);

}  // namespace velmora
