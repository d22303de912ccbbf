#pragma once
// A sweep's numbers as curves to plot: the swept value of each step and one
// quantity of each step, both in a unit system's units, with a refused step
// (or a step without the number) as NaN, a gap in the curve.
#include <string>
#include <string_view>
#include <vector>

#include "cases/case_units.h"
#include "cases/sweep.h"

namespace velmora {

struct SweepSeries {
    std::string caption;     // "Total duty"
    std::string key;         // "Qt"
    std::string unit;        // in the system, "" for a ratio
    std::vector<double> y;   // one per step; NaN where there is none
};

// The swept value of each step in the system's unit, with that unit's label.
std::vector<double> SweepXValues(const SweepRequest& r, const std::vector<SweepRow>& rows, UnitSystem system,
                                 std::string* unit = nullptr);

// One quantity of the table (by its key, as CaseQuantities names it) over the
// steps; CalcError for a key the table does not have.
SweepSeries SweepQuantitySeries(const std::vector<SweepRow>& rows, std::string_view key, const RefrigLib& lib,
                                UnitSystem system);

}  // namespace velmora
