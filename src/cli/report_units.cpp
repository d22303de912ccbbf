/*
 * Rewrites the report's SI lines into another unit system, and adds the JSON units member as the
 * function in report_json.cpp does. ReportLinesIn splits each "caption<TAB>value<TAB>unit" line
 * and finds the SI label in kLabels. It fetches the specification's own numbers for the caption
 * through valuesOf and lets convertValues format them again in the target system. A waterSection
 * flag carries over from line to line, so the lines must arrive in report order for the water's
 * mass flow to be recognised.
 */
#include "report_units.h"

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <limits>
#include <map>
#include <vector>

#include "cli_units.h"
#include "common/text_util.h"
#include "spec/suction_state.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

// siIndex is the unit index handed to ShowQuantity and QuantityLabel for this label; only g/kg
// uses 1, every other entry 0.
struct LabelType {
    std::string_view label;
    UnitsType type;
    int siIndex;
};

// The SI units of the report and the quantity each stands for.
constexpr LabelType kLabels[] = {
    {"°C", utTemperature, 0},     {"K", utTemperatureChange, 0}, {"kPa", utPressure, 0},
    {"m", utAltitude, 0},         {"m³/s", utAirFlowPrim, 0},    {"kg/s", utMassFlow, 0},
    {"kW", utDutyPrim, 0},        {"kJ/kgK", utSpecificHeat, 0}, {"kJ/kg", utEnthalpy, 0},
    {"g/kg", utHumidity, 1},      {"l/s", utWaterFlow, 0},
};

// A linear search; a label that is not listed gives null, and the caller then keeps that line
// unchanged.
const LabelType* typeOf(std::string_view label) {
    for (const LabelType& l : kLabels)
        if (l.label == label) return &l;
    return nullptr;
}

// Marks an optional value that is absent; convertValues finds it not finite and keeps the SI text.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The specification's values of the report's rows, by caption (the water's
// "Massflow" as "Water Massflow"); one value, or a db/wb pair.
std::vector<double> valuesOf(const std::string& caption, const Specification& s, const SuctionState& suction) {
    // The map is built again on each call; a caption it does not list gives an empty vector, which
    // never matches a value count, so the line stays as it is.
    const std::map<std::string, std::vector<double>> values = {
        {"Pressure", {s.BP}},
        {"Altitude", {s.SiteAltitude}},
        {"Inlet AirFlow", {s.Qai}},
        {"Outlet AirFlow", {s.Qao}},
        {"Massflow", {s.ma}},
        {"Ambient", {s.Ambient.db, s.Ambient.wb}},
        {"SetPoint", {s.SetPoint.db, s.SetPoint.wb}},
        {"On-Coil", {s.OnCoil.db, s.OnCoil.wb}},
        {"Off-Coil", {s.OffCoil.db, s.OffCoil.wb}},
        {"Water In", {s.Twi}},
        {"Water Out", {s.Two}},
        {"Heat Capacity", {s.cpw}},
        {"Water Massflow", {s.mw.value_or(kNoValue)}},
        {"Suction", {suction.dewTemperature}},
        {"Suction (dew point)", {suction.dewTemperature}},
        {"Suction Pressure", {suction.pressure.value_or(kNoValue)}},
        {"Bubble Point", {suction.bubbleTemperature.value_or(kNoValue)}},
        {"Temperature Glide", {suction.glide.value_or(kNoValue)}},
        {"Apparatus Dewpoint", {s.ADP.db}},
        {"Total Duty", {s.Qt}},
        {"Sensible Duty", {s.Qs}},
        {"Latent Duty", {s.LatentDuty()}},
        {"Condensate", {s.CondensateFlow()}},
    };
    const auto it = values.find(caption);
    return it == values.end() ? std::vector<double>{} : it->second;
}

// The value(s) in the IP unit; the SI text itself where a value is unknown
// or has no number.
std::string convertValues(const std::string& siText, const std::vector<double>& values, UnitsType type, int siIndex,
                          UnitSystem system) {
    // The number of values must equal the number of slash-separated parts: "24.0/17.0" needs a
    // db/wb pair of two values, "101.325" exactly one.
    const std::size_t slash = siText.find('/');
    if (values.size() != (slash == std::string::npos ? 1u : 2u)) return siText;
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string part = i == 0 ? siText.substr(0, slash) : siText.substr(slash + 1);
        double typed;
        // Each part is parsed only to check that the SI text holds a number (a "-" fails this);
        // the shown value always comes from the specification, so IP is never converted from
        // rounded text.
        if (!TryTextToFloat(Trim(part), typed) || !std::isfinite(values[i])) return siText;
        const ShownQuantity q = ShowQuantity(system, type, siIndex, values[i], "%0.3f", "");
        out += (i ? "/" : "") + FormatFloat(q.format, q.value);
    }
    return out;
}

}  // namespace

std::vector<ReportLine> ReportLinesIn(const std::vector<ReportLine>& lines, const Specification& spec,
                                      const RefrigLib& lib, UnitSystem system) {
    // SI lines are already in their system, so they come back untouched and the suction state is
    // not worked out.
    if (system == UnitSystem::SI) return lines;
    const SuctionState suction = SuctionOf(spec, lib);
    std::vector<ReportLine> out;
    bool waterSection = false;
    for (ReportLine line : lines) {
        const std::size_t t1 = line.text.find('\t');
        const std::size_t t2 = t1 == std::string::npos ? t1 : line.text.find('\t', t1 + 1);
        // Only lines with exactly two tabs are rows; a heading with none or a line with three or
        // more goes through unchanged.
        if (t2 == std::string::npos || line.text.find('\t', t2 + 1) != std::string::npos) {
            out.push_back(line);
            continue;
        }
        const std::string caption = line.text.substr(0, t1);
        const std::string value = line.text.substr(t1 + 1, t2 - t1 - 1);
        const std::string unit = line.text.substr(t2 + 1);
        // This is set before the unit lookup, so the flag is already on when the later Massflow
        // row in kg/s is reached and that row is read as the water's.
        if (caption.rfind("Water In", 0) == 0) waterSection = true;
        const LabelType* l = typeOf(unit);
        if (!l) {
            out.push_back(line);
            continue;
        }
        UnitsType type = l->type;
        // The barometer in inHg; the water's mass flow as a volume flow.
        if (type == utPressure && caption == "Pressure") type = utPressureBar;
        const bool water = type == utMassFlow && waterSection;
        if (water) type = utWaterFlow;
        // The water row's values are looked up under "Water Massflow", which maps to the optional
        // mw rather than the air's ma.
        const std::vector<double> values = valuesOf(water ? "Water " + caption : caption, spec, suction);
        const std::string label = QuantityLabel(system, type, l->siIndex, l->label.data());
        line.text = caption + "\t" + convertValues(value, values, type, l->siIndex, system) + "\t" + label;
        // Cleared after one row, so any later kg/s row is treated as an air mass flow again.
        if (water) waterSection = false;
        out.push_back(line);
    }
    return out;
}

// Splices the units member in just before the last closing brace, after trimming the whitespace
// that precedes that brace; text with no brace is returned unchanged.
std::string WithReportUnits(const std::string& json) {
    const std::size_t close = json.rfind('}');
    if (close == std::string::npos) return json;
    const std::string units = UnitsJson({
        {"BP", "kPa"}, {"SiteAltitude", "m"}, {"pa", "kPa"}, {"db", "degC"}, {"wb", "degC"}, {"ha", "kJ/kg"},
        {"wa", "kg/kg"}, {"rh", "fraction"}, {"td", "degC"}, {"pv", "kPa"}, {"ps", "kPa"}, {"ro", "kg/m3"},
        {"cp", "kJ/(kg K)"}, {"BF", "fraction"}, {"FreshAir", "fraction"}, {"ma", "kg/s"}, {"Qai", "m3/s"},
        {"Qao", "m3/s"}, {"Qs", "kW"}, {"Qt", "kW"}, {"Ql", "kW"}, {"SHR", "fraction"}, {"Twi", "degC"},
        {"Two", "degC"}, {"mw", "kg/s"}, {"cpw", "kJ/(kg K)"}, {"Suction", "degC"}, {"SuctionPressure", "kPa"},
        {"dewTemperature", "degC"}, {"dewPressure", "kPa"}, {"bubbleTemperature", "degC"}, {"glide", "K"},
        {"DryAirMassFlow", "kg/s"}, {"Condensate", "kg/s"}});
    std::size_t last = close;
    while (last > 0 && std::isspace(static_cast<unsigned char>(json[last - 1]))) --last;
    return json.substr(0, last) + ",\n  \"units\": " + units + "\n" + json.substr(close);
}

}  // namespace velmora::cli
