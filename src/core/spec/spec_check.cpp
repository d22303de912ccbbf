/*
 * Decides whether a specification is physically possible and words each finding in the user's unit
 * system. CheckSpecification runs one fixed sequence (air states, input ranges, the coil's
 * direction of change, finite results, then undefined quotients) and tags each message with the
 * field to mark. NewProblems compares two such lists, so an edit is judged only by what it added.
 * DryCoilReason separately words why no water condenses.
 */
#include "spec/spec_check.h"

#include <cmath>

#include "psy/air_state.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// One decimal, used for the relative humidity once it is turned into a percentage.
std::string f1(double v) { return FormatFloat("%0.1f", v); }

// A value with its unit as the system shows it: "12.5 °C" or "54.5 °F".
std::string shown(UnitSystem u, UnitsType type, int siIndex, double v, const char* siFormat, const char* siLabel) {
    // Only the SI format and label are given here; ShowQuantityText picks the text for the chosen
    // system.
    return ShowQuantityText(u, type, siIndex, v, siFormat, siLabel);
}
std::string temp(UnitSystem u, double v) { return shown(u, utTemperature, 0, v, "%0.1f", "°C"); }
// Callers pass wa times 1000, so the value is already in the g/kg this index names.
constexpr int kGramsPerKgIndex = 1;  // the humidity list's g/kg
// DryCoilReason says "at" rather than "above" within this margin: an ADP of 12.53 °C and a dew
// point of 12.50 °C differ by 0.03 K and read "at".
constexpr double kShownTemperatureHalfTenth = 0.05;  // K: half the last digit a temperature shows

// Ties a caption and a field to a member pointer, so one loop can test every state and mark the
// right field.
struct NamedState {
    const char* name;
    const AirStateRec Specification::*state;
    SpecField field;
};

const NamedState kStates[] = {
    {"ambient", &Specification::Ambient, SpecField::Ambient},
    {"set-point", &Specification::SetPoint, SpecField::SetPoint},
    {"on-coil", &Specification::OnCoil, SpecField::OnCoil},
    {"off-coil", &Specification::OffCoil, SpecField::OffCoil},
    {"apparatus dew point", &Specification::ADP, SpecField::ADP},
};

// Reads eleven doubles from pa onward, so it relies on AirStateRec holding those values
// contiguously in that order.
bool allFinite(const AirStateRec& r) {
    const double* f = &r.pa;
    for (int i = 0; i < 11; ++i)
        if (!std::isfinite(f[i])) return false;
    return true;
}

// An open lower end reads "above lo and up to hi", a closed one "from lo to hi"; the unit label
// carries its own leading space.
std::string rangeText(const InputRange& r, const char* unit) {
    return (r.loOpen ? "above " : "from ") + FloatToText(r.lo) + (r.loOpen ? " and up to " : " to ") +
           FloatToText(r.hi) + unit;
}

// An input's range check in the system's unit: SI as the field takes it, IP
// converted and rounded to the unit's own format.
struct RangeUnit {
    UnitsType type;
    const char* siLabel;  // with its leading space; empty for a plain number
};

// SI and plain numbers keep the reference value and bounds; otherwise the value and both bounds go
// through the same conversion, so the message never mixes units.
std::string rangeMessage(UnitSystem u, double v, const InputRange& r, const RangeUnit& unit, const char* what) {
    if (u == UnitSystem::SI || unit.type == utNone)
        return std::string("The ") + what + " (" + FloatToText(v, 6) + unit.siLabel + ") must lie " +
               rangeText(r, unit.siLabel);
    const int ip = SystemUnitsIndex(u, unit.type, 0);
    const UnitsConversion c = GetUnitsConversion(unit.type, ip, 0);
    const auto text = [&](double x) { return FormatFloat(c.format, ToDisplayUnits(x, c.factor, c.offset)); };
    return std::string("The ") + what + " (" + text(v) + " " + c.label + ") must lie " +
           (r.loOpen ? "above " : "from ") + text(r.lo) + (r.loOpen ? " and up to " : " to ") + text(r.hi) + " " +
           c.label;
}

}  // namespace

std::string DryCoilReason(const Specification& s, UnitSystem u) {
    if (!s.IsDryCoil()) return {};
    // At the dew point as the fields show it: the same to a tenth.
    const bool onDewPoint = std::fabs(s.ADP.db - s.OnCoil.td) < kShownTemperatureHalfTenth;
    return "Dry coil: the apparatus dew point (" + temp(u, s.ADP.db) + ") is " +
           (onDewPoint ? "at" : "above") + " the on-coil dew point (" + temp(u, s.OnCoil.td) +
           "), so no water condenses. The coil cools the air at constant humidity: the sensible heat ratio is 1 "
           "and there is no condensate.";
}

// The first failed test wins, and the finiteness test must come first: every comparison with NaN
// is false, so a NaN field would pass the tests after it.
std::string WhyNotReal(const AirStateRec& s, UnitSystem u) {
    if (!allFinite(s)) return "it holds a value that is not a number";
    if (!(s.pa > 0)) return "its pressure is not positive";
    // Equal wet and dry bulbs, as at saturation, pass; only an excess beyond the rounding
    // allowance fails.
    if (s.wb > s.db + kTempTolerance)
        return "its wet bulb (" + temp(u, s.wb) + ") is above its dry bulb (" + temp(u, s.db) + ")";
    // rh is a fraction, so 1.02 is reported as 102.0 %.
    if (s.rh > 1 + kRhTolerance) return "its relative humidity (" + f1(s.rh * 100) + " %) is above saturation";
    if (s.wa < -kHumidityTolerance || s.rh < -kRhTolerance) return "its moisture content is below zero";
    return {};
}

// Collects every problem rather than stopping at the first, each with the field the window should
// mark.
std::vector<SpecProblem> CheckSpecification(const Specification& s, UnitSystem u) {
    std::vector<SpecProblem> out;
    auto add = [&](SpecProblemKind k, SpecField f, std::string m) { out.push_back({k, f, std::move(m)}); };

    for (const NamedState& n : kStates) {
        const std::string why = WhyNotReal(s.*n.state, u);
        if (!why.empty())
            add(SpecProblemKind::StateNotReal, n.field,
                std::string("The ") + n.name + " air state is not real: " + why + ". Change the " +
                    SpecFieldCaption(n.field) + " field...");
    }

    auto range = [&](double v, const InputRange& r, SpecField f, const char* what, RangeUnit unit) {
        if (!r.Contains(v))
            add(SpecProblemKind::OutOfRange, f,
                rangeMessage(u, v, r, unit, what) + ". Change the " + SpecFieldCaption(f) + " field...");
    };
    range(s.BP, kPressureRange, SpecField::Barometer, "barometric pressure", {utPressureBar, " kPa"});
    range(s.FreshAir, kFractionRange, SpecField::FreshAir, "fresh-air fraction", {utNone, ""});
    range(s.BF, kFractionRange, SpecField::BF, "bypass factor", {utNone, ""});
    range(s.Qai, kAirflowRange, SpecField::AirFlow, "airflow", {utAirFlowPrim, " m³/s"});
    range(s.Twi, kCoolantTempRange, SpecField::WaterIn, "coolant temperature", {utTemperature, " °C"});

    // An apparatus dew point at or above the on-coil dry bulb (a winter
    // ambient, say) is the cause of everything else wrong along the coil
    // line: report the cause alone.
    const AirStateRec& on = s.OnCoil;
    const AirStateRec& off = s.OffCoil;
    // When set, the three direction checks below are skipped, so the ADP problem is the only
    // coil-line finding.
    const bool adpAbove = s.ADP.db >= on.db;
    if (adpAbove)
        add(SpecProblemKind::ADPAboveDryBulb, SpecField::ADP,
            "The apparatus dew point (" + temp(u, s.ADP.db) + ") is not below the on-coil dry bulb (" +
                temp(u, on.db) + "): the coil cannot cool the air. Lower the ADP below the on-coil dry bulb...");
    if (!adpAbove && off.db > on.db + kTempTolerance)
        add(SpecProblemKind::CoilWarms, SpecField::OffCoil,
            "The off-coil dry bulb (" + temp(u, off.db) + ") is above the on-coil dry bulb (" + temp(u, on.db) +
                "): a cooling coil cannot warm the air. Enter a colder off-coil state...");
    if (!adpAbove && off.wa > on.wa + kHumidityTolerance)
        add(SpecProblemKind::CoilWets, SpecField::OffCoil,
            "The off-coil air holds more moisture (" + shown(u, utHumidity, kGramsPerKgIndex, off.wa * 1000, "%0.2f", "g/kg") +
                ") than the on-coil air (" + shown(u, utHumidity, kGramsPerKgIndex, on.wa * 1000, "%0.2f", "g/kg") +
                "): a cooling coil cannot add moisture. Enter a drier off-coil state...");
    if (!adpAbove && off.ha > on.ha + kEnthalpyTolerance)
        add(SpecProblemKind::CoilGainsHeat, SpecField::OffCoil,
            "The off-coil enthalpy (" + shown(u, utEnthalpy, 0, off.ha, "%0.1f", "kJ/kg") +
                ") is above the on-coil enthalpy (" + shown(u, utEnthalpy, 0, on.ha, "%0.1f", "kJ/kg") + "): the coil would heat the air. Enter a cooler off-coil state...");

    // Each non-finite result is marked on the total-duty field, whichever value it is.
    const std::pair<double, const char*> results[] = {{s.ma, "air mass flow"}, {s.Qai, "airflow"},
                                                      {s.Qao, "off-coil airflow"}, {s.Qs, "sensible duty"},
                                                      {s.Qt, "total duty"}, {s.cpw, "water heat capacity"}};
    for (const auto& [v, what] : results)
        if (!std::isfinite(v))
            add(SpecProblemKind::NotANumber, SpecField::TotalDuty,
                std::string("The ") + what + " is not a number: check the inputs...");

    // Only an exact zero counts; a bypass factor of exactly 1 is named as the cause, and any other
    // zero total points at the duty itself.
    if (s.Qt == 0 && std::isfinite(s.Qs)) {
        if (s.BF == 1)
            add(SpecProblemKind::Undefined, SpecField::BF,
                "With a bypass factor of 1 the coil does no work: the duties are zero and the sensible heat "
                "ratio is undefined. Lower the bypass factor...");
        else
            add(SpecProblemKind::Undefined, SpecField::TotalDuty,
                "The total duty is zero: the sensible heat ratio is undefined...");
    }
    // Equal temperatures make the flow undefined, so the flow is tested only when they differ; a
    // negative flow with a non-negative duty means Two lies below Twi, as with 7 °C in and 5 °C
    // out.
    if (s.Coolant == coolChilledWater) {
        if (s.Two == s.Twi)
            add(SpecProblemKind::Undefined, SpecField::WaterIn,
                "The water outlet temperature equals the inlet temperature: the water flow is undefined. Change "
                "the water temperatures...");
        else if (!s.mw || !std::isfinite(*s.mw))
            add(SpecProblemKind::NotANumber, SpecField::WaterIn, "The water flow is not a number: check the inputs...");
        else if (*s.mw < 0 && s.Qt >= 0)
            add(SpecProblemKind::NegativeResult, SpecField::WaterIn,
                "The water flow is negative: the water would leave the coil colder (" + temp(u, s.Two) +
                    ") than it enters (" + temp(u, s.Twi) + "). Change the water temperatures...");
    }
    return out;
}

// Problems are matched by kind and field only, so one whose message changed with its value is not
// new.
std::vector<SpecProblem> NewProblems(const std::vector<SpecProblem>& before, const std::vector<SpecProblem>& after) {
    std::vector<SpecProblem> out;
    for (const SpecProblem& p : after) {
        bool seen = false;
        for (const SpecProblem& b : before) seen = seen || p.SameAs(b);
        if (!seen) out.push_back(p);
    }
    return out;
}

}  // namespace velmora
