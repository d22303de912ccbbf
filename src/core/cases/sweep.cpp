#include "cases/sweep.h"

#include <algorithm>

#include <cmath>
#include <filesystem>

#include "common/errors.h"
#include "common/json_text.h"
#include "common/text_util.h"
#include "psy/air_state.h"
#include "sitedata/cooling_design.h"
#include "spec/spec_accepts.h"
#include "spec/spec_check.h"
#include "spec/suction_state.h"
#include "cases/case_units.h"
#include "units/entry_number.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr int kExactDigits = 12;     // as the report's JSON
constexpr int kShortDigits = 15;     // a value's text, when it reads back exactly
constexpr int kRoundTripDigits = 17;
// A design percentile is an exceedance strictly between none and every hour.
constexpr double kPercentileLow = 0, kPercentileHigh = 100;  // %
constexpr double kPerCent = 100;

// Text that reads back as exactly v.
std::string exactText(double v) {
    const std::string t = FloatToText(v, kShortDigits);
    double back = 0;
    return TryTextToFloat(t, back) && back == v ? t : FloatToText(v, kRoundTripDigits);
}

// The entry a step made as a table shows it: a number with the long tail
// of a conversion to six significant digits ("24", not
// "23.999999999999996"), a short one as it was set ("42.8"); the exact text
// is in the exported table and the JSON.
std::string shownSetText(const std::string& text) {
    constexpr int kShownDigits = 6;
    constexpr size_t kLongestShown = 10;  // characters of a number kept as set
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t slash = std::min(text.find('/', start), text.size());
        const std::string part = text.substr(start, slash - start);
        double v = 0;
        out += part.size() > kLongestShown && TryTextToFloat(part, v) ? FloatToText(v, kShownDigits) : part;
        if (slash == text.size()) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

const AirStateRec& stateOf(const Specification& s, SpecSetting setting) {
    switch (setting) {
    case SpecSetting::SetPoint: return s.SetPoint;
    case SpecSetting::OnCoil: return s.OnCoil;
    case SpecSetting::OffCoil: return s.OffCoil;
    default: return s.Ambient;
    }
}

// The text of a step: an air state's dry bulb with the wet bulb of the
// state's humidity ratio, or an empty text and why when there is none.
std::string stepText(const Specification& base, SpecSetting setting, double v, std::string& whyNot) {
    if (!IsAirStateSetting(setting)) return exactText(v);
    const AirStateRec& held = stateOf(base, setting);
    int32_t status = psyOk;
    const double wb = WetBulb(base.BP, v, held.wa, pairDbWa, &status);
    if (status != psyOk || !std::isfinite(wb) || wb > v + kTempTolerance) {
        whyNot = "Air at a dry bulb of " + FloatToText(v, 6) + " °C cannot hold the humidity ratio of the " +
                 SpecSettingKey(setting) + " state (" + FloatToText(held.wa, 6) + " kg/kg)...";
        return {};
    }
    return exactText(v) + "/" + exactText(wb);
}

long long parseSteps(std::string_view text) {
    try {
        return TextToInt(text);
    } catch (const ConversionError&) {
        throw ConversionError("The step count '" + std::string(text) + "' is not a whole number: give N from 1 to " +
                              std::to_string(kMaxSweepSteps) + "...");
    }
}

double parseValue(const char* what, std::string_view text) {
    double v = 0;
    if (!TryTextToFloat(text, v) || !std::isfinite(v))
        throw ConversionError(std::string(what) + " '" + std::string(text) + "' is not a number...");
    // As large as a typed entry may be: the steps between stay finite.
    if (std::fabs(v) > kLargestEntry)
        throw ConversionError(std::string(what) + " '" + std::string(text) + "' is too large to be a value...");
    return v;
}

std::string cellOf(std::optional<double> v, const char* format, CellPrecision precision) {
    if (!v || !std::isfinite(*v)) return {};
    return precision == CellPrecision::Exact ? JsonNumber(*v, kExactDigits) : FormatFloat(format, *v);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += (t.empty() ? "" : "; ") + l;
    return t;
}

// A step its edit refused, with the refusal kept to say it in other units.
void refuse(SweepRow& row, const VelmoraError& e) {
    row.refused = true;
    row.reason = e.what();
    if (const auto* edit = dynamic_cast<const EditRefused*>(&e)) row.refusal = std::make_shared<const EditRefused>(*edit);
}

// Why a step was refused, in the system's units where the refusal can say it.
std::string reasonIn(const SweepRow& row, UnitSystem system) {
    return row.refusal && system != UnitSystem::SI ? RefusalText(*row.refusal, system) : row.reason;
}

// What the check finds in a step's job, in the system's units.
std::string warningsIn(const SweepRow& row, UnitSystem system) {
    if (system == UnitSystem::SI) return joined(row.warnings);
    std::vector<std::string> said;
    for (const SpecProblem& p : CheckSpecification(row.spec, system)) said.push_back(p.message);
    return joined(said);
}

void requirePercentile(const char* what, std::string_view text, double v) {
    if (v > kPercentileLow && v < kPercentileHigh) return;
    throw ConversionError(std::string(what) + " '" + std::string(text) +
                          "' is not a design percentile: give the exceedance in per cent, above 0 and below 100 "
                          "(0.4 for the 0.4 % day)...");
}

// The step's ambient from the weather year's design condition at the
// exceedance (% ), as the year's marker gives it to the window.
void takePercentileStep(SweepRow& row, const WeatherYear& year, const std::vector<double>& sorted) {
    const double exceedance = row.value / kPerCent;
    const CoolingDesign d = CoolingDesignAtPercentile(year, sorted, 1.0 - exceedance);
    if (!std::isfinite(d.dryBulb) || !std::isfinite(d.meanCoincidentWetBulb)) {
        row.refused = true;
        row.reason = "No hour of the weather year lies within " + FloatToText(kCoincidentBand, 2) +
                     " K of the " + FloatToText(row.value, 6) + " % design dry bulb: it has no coincident wet bulb...";
        return;
    }
    row.text = FormatPair("%0.1f", d.dryBulb, d.meanCoincidentWetBulb);
    try {
        const std::string file = std::filesystem::path(year.source).filename().string();
        EditOutcome out = TakeWeatherDesign(row.spec, d.dryBulb, d.meanCoincidentWetBulb, file, exceedance);
        row.note = std::move(out.note);
        for (const SpecProblem& p : out.problems) row.warnings.push_back(p.message);
    } catch (const VelmoraError& e) {
        refuse(row, e);
    }
}

}  // namespace

std::string SweepInputKey(const SweepRequest& r) {
    return r.designPercentile ? kDesignPercentileKey : SpecSettingKey(r.setting);
}

CaseUnit SweepInputUnit(const SweepRequest& r, UnitSystem system) {
    return r.designPercentile ? CaseUnit{"%", "%0.6g"} : SweepSettingUnit(r.setting, system);
}

SweepRequest ParseSweepRequest(std::string_view setting, std::string_view from, std::string_view to,
                               std::string_view steps) {
    const bool percentile = EqualsIgnoreCase(setting, kDesignPercentileKey);
    const auto s = percentile ? std::optional<SpecSetting>(SpecSetting::Ambient) : SpecSettingFromKey(setting);
    if (!s)
        throw ConversionError("There is no field '" + std::string(setting) + "' to sweep: give one of " +
                              SpecSettingKeyList() + ", " + kDesignPercentileKey + "...");
    SweepRequest r{*s, parseValue("FROM", from), parseValue("TO", to), 0, percentile};
    if (percentile) {
        requirePercentile("FROM", from, r.from);
        requirePercentile("TO", to, r.to);
    }
    const long long n = parseSteps(steps);
    // Each percentile step reads the whole year's hours: a year has fewer
    // distinct design days than a long sweep would ask for.
    const int most = percentile ? kMaxPercentileSteps : kMaxSweepSteps;
    if (n < 1 || n > most)
        throw ConversionError("The step count " + std::string(steps) + " is out of range: give N from 1 to " +
                              std::to_string(most) + "...");
    if (n == 1 && r.from != r.to)
        throw ConversionError("One step cannot go from FROM to another TO: give N of 2 or more...");
    r.steps = static_cast<int>(n);
    return r;
}

double SweepValue(const SweepRequest& r, int i) {
    if (i >= r.steps - 1) return r.to;
    return r.from + (r.to - r.from) * i / (r.steps - 1);
}

std::vector<SweepRow> RunSweep(const Specification& base, const SweepRequest& r, const WeatherYear* weather) {
    if (r.designPercentile && !weather)
        throw ConversionError(std::string("A sweep of the ") + kDesignPercentileKey +
                              " needs a weather year to take the design conditions from...");
    const std::vector<double> sorted = r.designPercentile ? SortedDryBulbs(*weather) : std::vector<double>{};
    std::vector<SweepRow> rows;
    rows.reserve(static_cast<size_t>(r.steps));
    for (int i = 0; i < r.steps; ++i) {
        SweepRow row;
        row.value = SweepValue(r, i);
        row.spec = base;
        if (r.designPercentile) {
            takePercentileStep(row, *weather, sorted);
            rows.push_back(std::move(row));
            continue;
        }
        row.text = stepText(base, r.setting, row.value, row.reason);
        if (row.text.empty()) {
            row.refused = true;
        } else {
            try {
                EditOutcome out = ApplySetting(row.spec, r.setting, row.text);
                row.note = std::move(out.note);
                for (const SpecProblem& p : out.problems) row.warnings.push_back(p.message);
            } catch (const VelmoraError& e) {
                refuse(row, e);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> SweepCells(const SweepRequest& r, const std::vector<SweepRow>& rows,
                                                 const RefrigLib& lib, CellPrecision precision, UnitSystem system) {
    const CaseUnit swept = SweepInputUnit(r, system);
    const std::string& unit = swept.label;
    // "Set" is the entry each step made, which is always SI.
    std::vector<std::string> head = {"Step", SweepInputKey(r) + (unit.empty() ? "" : " (" + unit + ")"),
                                     system == UnitSystem::IP ? "Set (SI)" : "Set", "Status", "Reason"};
    std::vector<CaseUnit> units;
    for (const CaseQuantity& q : CaseQuantities()) {
        units.push_back(CaseQuantityUnit(q, system));
        const bool named = system == UnitSystem::IP && !units.back().label.empty();
        head.push_back(named ? std::string(q.key) + " (" + units.back().label + ")" : std::string(q.key));
    }
    std::vector<std::vector<std::string>> cells = {head};
    for (size_t i = 0; i < rows.size(); ++i) {
        const SweepRow& row = rows[i];
        // A value shown keeps the digits a person typed: 1.2, not 1.2000000000000002.
        const double shown = swept.Shown(row.value);
        std::vector<std::string> c = {std::to_string(i + 1),
                                      precision == CellPrecision::Exact ? exactText(shown) : FormatFloat(swept.format.c_str(), shown),
                                      precision == CellPrecision::Exact ? row.text : shownSetText(row.text),
                                      row.refused ? "refused" : "ok",
                                      row.refused ? reasonIn(row, system) : warningsIn(row, system)};
        if (!row.refused) {
            const SuctionState suction = SuctionOf(row.spec, lib);
            for (size_t k = 0; k < CaseQuantities().size(); ++k) {
                const CaseQuantity& q = CaseQuantities()[k];
                c.push_back(cellOf(units[k].Shown(q.value(row.spec, suction)), units[k].format.c_str(), precision));
            }
        }
        c.resize(head.size());
        cells.push_back(std::move(c));
    }
    return cells;
}

std::string SweepJson(const SweepRequest& r, const std::vector<SweepRow>& rows, const RefrigLib& lib) {
    std::string o = "{\n  \"field\": " + JsonString(SweepInputKey(r)) +
                    ", \"unit\": " + JsonString(SweepInputUnit(r, UnitSystem::SI).label) + ", \"from\": " + JsonNumber(r.from) +
                    ", \"to\": " + JsonNumber(r.to) + ", \"steps\": " + std::to_string(r.steps) + ",\n  \"rows\": [\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SweepRow& row = rows[i];
        o += "    {\"step\": " + std::to_string(i + 1) + ", \"value\": " + JsonNumber(row.value) +
             ", \"set\": " + JsonString(row.text) + ", \"refused\": " + (row.refused ? "true" : "false") +
             ", \"reason\": " + (row.refused ? JsonString(row.reason) : std::string("null")) +
             ", \"note\": " + (row.note.empty() ? std::string("null") : JsonString(row.note)) + ", \"warnings\": [";
        for (size_t k = 0; k < row.warnings.size(); ++k) o += (k ? ", " : "") + JsonString(row.warnings[k]);
        o += "]";
        if (!row.refused) {
            const SuctionState suction = SuctionOf(row.spec, lib);
            for (const CaseQuantity& q : CaseQuantities()) {
                const std::optional<double> v = q.value(row.spec, suction);
                o += ", " + JsonString(q.key) + ": " + (v ? JsonNumber(*v, kExactDigits) : std::string("null"));
            }
        }
        o += std::string("}") + (i + 1 < rows.size() ? ",\n" : "\n");
    }
    return o + "  ]\n}\n";
}

}  // namespace velmora
