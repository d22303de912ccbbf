#pragma once
// Jobs side by side: one column per job, one row per quantity, and each
// job's difference to a reference job, absolute and in per cent.
#include <optional>
#include <string>
#include <vector>

#include "cases/case_quantity.h"
#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora {

class RefrigLib;

struct CaseJob {
    std::string name;  // the file it came from, or the window's title of it
    Specification spec;
};

struct ComparisonRow {
    const CaseQuantity* quantity;
    std::vector<std::optional<double>> values;      // one per job; none where it has no number
    std::vector<std::optional<double>> difference;  // value − the reference job's
    std::vector<std::optional<double>> percent;     // difference ÷ |reference| × 100; none for a zero reference
};

struct Comparison {
    std::vector<std::string> names;
    size_t reference = 0;
    std::vector<std::string> coolants;     // "Chilled water", "Direct expansion"
    std::vector<std::string> refrigerants;
    std::vector<std::vector<std::string>> warnings;  // what the check finds in each job
    std::vector<ComparisonRow> rows;
};

// reference indexes jobs; CalcError for no job or a reference beyond them.
Comparison CompareJobs(const std::vector<CaseJob>& jobs, size_t reference, const RefrigLib& lib);

// The comparison as cells: a heading row, then the coolant and refrigerant,
// then one row per quantity: caption, unit, each job's value, and for each
// job but the reference its difference and per cent. Numbers are written
// as JSON writes them (12 significant digits) when exact, else with the
// quantity's decimals; a missing number is an empty cell.
enum class CellPrecision { Exact, Shown };
// system: the units of the values, differences and the unit column (the
// per cents are the same in both).
std::vector<std::vector<std::string>> ComparisonCells(const Comparison& c, CellPrecision precision,
                                                      UnitSystem system = UnitSystem::SI);
// The comparison as one JSON object.
std::string ComparisonJson(const Comparison& c);

}  // namespace velmora
