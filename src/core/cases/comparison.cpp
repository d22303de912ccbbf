/*
 * CompareJobs evaluates every CaseQuantity for every job against one reference job and stores raw
 * SI values, differences and percentages in a Comparison. ComparisonCells then renders that
 * Comparison as a text grid in a chosen unit system and precision. ComparisonJson writes the same
 * Comparison as unconverted JSON. Both renderers rely on the reference index that CompareJobs has
 * already checked.
 */
#include "cases/comparison.h"

#include <cmath>

#include "cases/case_units.h"
#include "common/errors.h"
#include "common/json_text.h"
#include "spec/spec_check.h"
#include "spec/suction_state.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// Significant digits of an exact cell: those of the report's JSON.
constexpr int kExactDigits = 12;
constexpr double kPercent = 100;
constexpr const char* kPercentFormat = "%0.2f";

// NaN or infinity becomes empty, so a failed result appears as a blank cell or a JSON null, never
// as a number.
std::optional<double> finite(std::optional<double> v) {
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// Exact precision ignores format and gives 12 significant digits. An empty value gives an empty
// cell.
std::string cell(std::optional<double> v, const char* format, CellPrecision precision) {
    if (!v) return {};
    return precision == CellPrecision::Exact ? JsonNumber(*v, kExactDigits) : FormatFloat(format, *v);
}

// A missing value is written as null, so the list keeps one entry per job.
std::string jsonList(const std::vector<std::optional<double>>& values) {
    std::string o = "[";
    for (size_t i = 0; i < values.size(); ++i)
        o += (i ? ", " : "") + (values[i] ? JsonNumber(*values[i], kExactDigits) : std::string("null"));
    return o + "]";
}

std::string jsonStrings(const std::vector<std::string>& values) {
    std::string o = "[";
    for (size_t i = 0; i < values.size(); ++i) o += (i ? ", " : "") + JsonString(values[i]);
    return o + "]";
}

}  // namespace

// Each job's warnings and suction state are computed once here, and the suction state is reused
// for every quantity row.
Comparison CompareJobs(const std::vector<CaseJob>& jobs, size_t reference, const RefrigLib& lib) {
    if (jobs.empty()) throw CalcError("There is no job to compare...");
    if (reference >= jobs.size()) throw CalcError("The reference job is not among the jobs compared...");
    Comparison c;
    c.reference = reference;
    std::vector<SuctionState> suctions;
    for (const CaseJob& j : jobs) {
        c.names.push_back(j.name);
        c.coolants.push_back(j.spec.Coolant == coolDirectExpansion ? "Direct expansion" : "Chilled water");
        c.refrigerants.push_back(j.spec.Refrigerant);
        std::vector<std::string> warnings;
        for (const SpecProblem& p : CheckSpecification(j.spec)) warnings.push_back(p.message);
        c.warnings.push_back(std::move(warnings));
        suctions.push_back(SuctionOf(j.spec, lib));
    }
    for (const CaseQuantity& q : CaseQuantities()) {
        // A temperature or an enthalpy counts from a datum that differs
        // between the unit systems (0 °C, 0 °F): a percentage of it means
        // nothing, so it has none.
        const bool fromDatum = CaseQuantityUnit(q, UnitSystem::IP).offset != 0;
        ComparisonRow row{&q, {}, {}, {}};
        for (size_t i = 0; i < jobs.size(); ++i) row.values.push_back(finite(q.value(jobs[i].spec, suctions[i])));
        const std::optional<double> ref = row.values[reference];
        for (const std::optional<double>& v : row.values) {
            // The reference's own difference is 0. The percentage divides by the absolute
            // reference value: a reference of −20 and a value of −25 give a difference of −5 and
            // −25 %. A zero reference, or a missing value on either side, gives no percentage.
            const std::optional<double> d = v && ref ? std::optional<double>(*v - *ref) : std::nullopt;
            row.difference.push_back(d);
            row.percent.push_back(d && *ref != 0 && !fromDatum ? std::optional<double>(*d / std::fabs(*ref) * kPercent)
                                                               : std::nullopt);
        }
        c.rows.push_back(std::move(row));
    }
    return c;
}

std::vector<std::vector<std::string>> ComparisonCells(const Comparison& c, CellPrecision precision, UnitSystem system) {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> head = {"Quantity", "Unit"};
    for (const std::string& n : c.names) head.push_back(n);
    // The reference job gets no Δ or Δ% columns, so the header has 2 + n + 2(n − 1) columns for n
    // jobs.
    for (size_t i = 0; i < c.names.size(); ++i) {
        if (i == c.reference) continue;
        head.push_back(c.names[i] + " Δ");
        head.push_back(c.names[i] + " Δ%");
    }
    cells.push_back(head);
    // The row is resized to the header's width, padding empty cells, so the text rows line up with
    // the numeric rows.
    auto textRow = [&](const char* caption, const std::vector<std::string>& values) {
        std::vector<std::string> r = {caption, ""};
        r.insert(r.end(), values.begin(), values.end());
        r.resize(head.size());
        cells.push_back(std::move(r));
    };
    textRow("Coolant", c.coolants);
    textRow("Refrigerant", c.refrigerants);
    for (const ComparisonRow& row : c.rows) {
        const CaseUnit u = CaseQuantityUnit(*row.quantity, system);
        std::vector<std::string> r = {row.quantity->caption, u.label};
        // Values are shown with the unit's offset. Differences at 677 use only the factor, because
        // an offset cancels out in a difference.
        for (const auto& v : row.values) r.push_back(cell(u.Shown(v), u.format.c_str(), precision));
        for (size_t i = 0; i < row.values.size(); ++i) {
            if (i == c.reference) continue;
            const std::optional<double>& d = row.difference[i];
            r.push_back(cell(d ? std::optional<double>(u.ShownDifference(*d)) : std::nullopt, u.format.c_str(), precision));
            // A percentage does not depend on the unit, so it is never converted.
            r.push_back(cell(row.percent[i], kPercentFormat, precision));
        }
        cells.push_back(std::move(r));
    }
    return cells;
}

// Values are written in the stored SI units whatever system the table used. The last row is
// written without a trailing comma, so the output is valid JSON.
std::string ComparisonJson(const Comparison& c) {
    std::string o = "{\n";
    o += "  \"jobs\": " + jsonStrings(c.names) + ",\n";
    o += "  \"reference\": " + JsonString(c.names[c.reference]) + ",\n";
    o += "  \"coolant\": " + jsonStrings(c.coolants) + ",\n";
    o += "  \"refrigerant\": " + jsonStrings(c.refrigerants) + ",\n";
    o += "  \"warnings\": [";
    for (size_t i = 0; i < c.warnings.size(); ++i) o += (i ? ", " : "") + jsonStrings(c.warnings[i]);
    o += "],\n  \"rows\": [\n";
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const ComparisonRow& r = c.rows[i];
        o += "    {\"key\": " + JsonString(r.quantity->key) + ", \"caption\": " + JsonString(r.quantity->caption) +
             ", \"unit\": " + JsonString(r.quantity->unit) + ", \"input\": " + (r.quantity->input ? "true" : "false") +
             ", \"values\": " + jsonList(r.values) + ", \"difference\": " + jsonList(r.difference) +
             ", \"percent\": " + jsonList(r.percent) + "}" + (i + 1 < c.rows.size() ? ",\n" : "\n");
    }
    return o + "  ]\n}\n";
}

}  // namespace velmora
