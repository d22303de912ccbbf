#include "spec/spec_edits.h"

#include <cmath>

#include "psy/air_state.h"
#include "units/entry_number.h"
#include "units/number_text.h"
#include "units/units.h"

namespace velmora {
namespace {

// Half the last decimal the air-state fields show: an off-coil state typed
// with its wet bulb this close to that of the on-coil humidity is meant at it.
constexpr double kShownWetBulbRounding = 0.05;  // K

// A new input upstream of the mixing: mix, cool and take the duties again at
// the inlet airflow the user gave; the mass flow follows the new on-coil
// density.
void mixAndCool(Specification& s) {
    s.CalcOnCoil();
    s.CalcOffCoil();
    s.CalcMassFlow();
    s.CalcDuties();
}

// A typed air state: text to state, refused when no air can have it.
AirStateRec typedState(std::string_view text, double P, double rh, SpecField field, const char* invalid,
                        std::string& note, int temperatureUnit) {
    AirStateRec st;
    int32_t status;
    note = SetStateFromText(text, st, P, rh, &status, temperatureUnit);
    std::string why = status != psyOk ? PsyStatusText(status) : WhyNotReal(st);
    if (!why.empty()) throw EditRefused(field, std::string(invalid) + " (" + why + ")...");
    return st;
}

// A state's dry and wet bulb in unit temperatureUnit: "30.0/20.0 °F".
std::string typedPair(const AirStateRec& st, int temperatureUnit) {
    const UnitsConversion u = GetUnitsConversion(utTemperature, temperatureUnit, kCelsiusUnit);
    return FormatPair("%0.1f", ToDisplayUnits(st.db, u.factor, u.offset), ToDisplayUnits(st.wb, u.factor, u.offset)) +
           " " + u.label;
}

// The example a refusal gives, 25/17 °C, in the unit typed: "77/63" in °F.
std::string examplePair(int temperatureUnit) {
    constexpr double kExampleDryBulb = 25, kExampleWetBulb = 17;
    const UnitsConversion u = GetUnitsConversion(utTemperature, temperatureUnit, kCelsiusUnit);
    return FormatPair("%0.0f", ToDisplayUnits(kExampleDryBulb, u.factor, u.offset),
                      ToDisplayUnits(kExampleWetBulb, u.factor, u.offset));
}

std::string withoutEllipsis(std::string m) {
    while (!m.empty() && m.back() == '.') m.pop_back();
    return m;
}

}  // namespace

namespace {

struct SiUnit {
    std::string_view text;
    UnitsType type;
    int siIndex;
};
// The units the ranges are given in, and the quantity each is.
constexpr SiUnit kRangeUnits[] = {{" kPa", utPressureBar, 0},        {" m³/s", utAirFlowPrim, 0},
                                  {" °C", utTemperature, 0},         {" K", utTemperatureChange, 0},
                                  {" kW", utDutyPrim, 0},            {"", utProportion, 0}};  // a fraction

std::string refusalText(const std::string& range, SpecField field) {
    return range + ". Enter a value in that range in the " + SpecFieldCaption(field) + " field...";
}

}  // namespace

void RequireInRange(double v, const InputRange& r, SpecField field, const char* what, const char* unit) {
    if (r.Contains(v)) return;
    RangeRefusal refusal{v, r, what, utNone, 0};
    for (const SiUnit& u : kRangeUnits)
        if (u.text == unit) refusal.type = u.type, refusal.siIndex = u.siIndex;
    throw EditRefused(field, refusalText(RangeMessage(v, r, what, unit), field), refusal);
}

std::string RefusalText(const EditRefused& e, int shownIndex) {
    if (!e.range || e.range->type == utNone || shownIndex == e.range->siIndex) return e.what();
    const RangeRefusal& r = *e.range;
    const UnitsConversion c = GetUnitsConversion(r.type, shownIndex, r.siIndex);
    const auto shown = [&](double x) { return FormatFloat(c.format, ToDisplayUnits(x, c.factor, c.offset)); };
    const std::string unit = " " + c.label;
    return refusalText("The " + r.what + " (" + shown(r.value) + unit + ") must lie " +
                           (r.range.loOpen ? "above " : "from ") + shown(r.range.lo) +
                           (r.range.loOpen ? " and up to " : " to ") + shown(r.range.hi) + unit,
                       e.field);
}

std::string RefusalText(const EditRefused& e, UnitSystem system) {
    if (e.range)
        return e.range->type == utNone ? e.what() : RefusalText(e, SystemUnitsIndex(system, e.range->type, e.range->siIndex));
    if (e.problem && e.refused)
        for (const SpecProblem& p : CheckSpecification(*e.refused, system))
            if (p.kind == *e.problem && p.field == e.field) return p.message;
    return e.what();
}

void RequireCoolingADP(const Specification& s) {
    for (const SpecProblem& p : CheckSpecification(s))
        if (p.kind == SpecProblemKind::ADPAboveDryBulb) throw EditRefused(p, s);
}

namespace {
// The error an edit to s caused that names the edited field, else its first.
void refuseNewErrors(const Specification& before, const Specification& s, const std::vector<SpecProblem>& after,
                     SpecField edited) {
    const std::vector<SpecProblem> caused = NewProblems(CheckSpecification(before), after);
    const SpecProblem* first = nullptr;
    for (const SpecProblem& p : caused) {
        if (!p.IsError()) continue;
        if (p.field == edited) throw EditRefused(p, s);
        if (!first) first = &p;
    }
    if (first) throw EditRefused(*first, s);
}
}  // namespace

EditOutcome CommitEdit(Specification& spec, const Specification& s, SpecField edited, EditPolicy policy,
                       std::string note) {
    std::vector<SpecProblem> after = CheckSpecification(s);
    if (policy == EditPolicy::RefuseNewErrors) refuseNewErrors(spec, s, after, edited);
    spec = s;
    return {std::move(note), std::move(after)};
}

EditOutcome EditBarometer(Specification& spec, double P) {
    RequireInRange(P, kPressureRange, SpecField::Barometer, "barometric pressure", " kPa");
    Specification s = spec;
    s.ChangePressure(P);
    // A typed pressure is no longer the place's; the outdoor state stays
    // whatever it came from.
    s.Site.Place.clear();
    s.Site.Database.clear();
    return CommitEdit(spec, s, SpecField::Barometer, EditPolicy::AcceptWithProblems);
}

namespace {
// A new outdoor or room state from typed text: mixed and cooled, and taken
// whatever it does to the coil (the problems are shown).
EditOutcome editMixInput(Specification& spec, AirStateRec Specification::*field, SpecField which,
                         std::string_view text, double rh, const char* invalid, int temperatureUnit) {
    Specification s = spec;
    std::string note;
    s.*field = typedState(text, s.BP, rh, which, invalid, note, temperatureUnit);
    if (which == SpecField::Ambient) s.Site.OutdoorSource.clear();  // typed
    mixAndCool(s);
    return CommitEdit(spec, s, which, EditPolicy::AcceptWithProblems, note);
}
}  // namespace

EditOutcome EditAmbient(Specification& spec, std::string_view text, int temperatureUnit) {
    return editMixInput(spec, &Specification::Ambient, SpecField::Ambient, text, 0.4,
                        "The ambient air state is not valid", temperatureUnit);
}

EditOutcome EditSetPoint(Specification& spec, std::string_view text, int temperatureUnit) {
    return editMixInput(spec, &Specification::SetPoint, SpecField::SetPoint, text, 0.5, "The setpoint is not valid",
                        temperatureUnit);
}

EditOutcome EditAirFlow(Specification& spec, double Qai) {
    RequireInRange(Qai, kAirflowRange, SpecField::AirFlow, "airflow", " m³/s");
    Specification s = spec;
    s.AirflowHeld = true;
    s.Qai = Qai;
    s.CalcMassFlow();
    s.CalcDuties();
    return CommitEdit(spec, s, SpecField::AirFlow, EditPolicy::RefuseNewErrors);
}

EditOutcome EditFreshAir(Specification& spec, double fraction) {
    RequireInRange(fraction, kFractionRange, SpecField::FreshAir, "fresh-air fraction", "");
    Specification s = spec;
    s.FreshAir = fraction;
    mixAndCool(s);
    return CommitEdit(spec, s, SpecField::FreshAir, EditPolicy::AcceptWithProblems);
}

EditOutcome EditADP(Specification& spec, double t) {
    RequireInRange(t, kADPRange, SpecField::ADP, "apparatus dew point", " °C");
    Specification s = spec;
    if (SetState(s.ADP, s.BP, t, t, pairDbWb) != psyOk)
        throw EditRefused(SpecField::ADP, "There is no saturated air at this apparatus dew point at this pressure...");
    mixAndCool(s);
    RequireCoolingADP(s);
    return CommitEdit(spec, s, SpecField::ADP, EditPolicy::RefuseNewErrors);
}

EditOutcome EditBF(Specification& spec, double bf) {
    RequireInRange(bf, kFractionRange, SpecField::BF, "bypass factor", "");
    Specification s = spec;
    s.BF = bf;
    s.CalcOffCoil();
    s.CalcDuties();
    s.SyncAirflows();
    return CommitEdit(spec, s, SpecField::BF, EditPolicy::RefuseNewErrors);
}

EditOutcome EditOnCoil(Specification& spec, std::string_view text, int temperatureUnit) {
    Specification s = spec;
    std::string note;
    s.OnCoil =
        typedState(text, s.BP, 0.5, SpecField::OnCoil, "The on-coil air state is not valid", note, temperatureUnit);
    const int32_t status = s.CalcSetPoint();
    if (const std::string why = WhyNotReal(s.SetPoint); !why.empty() || status != psyOk)
        throw EditRefused(SpecField::OnCoil,
                          "No real set point mixes with the ambient to this on-coil state (the set point would be " +
                              typedPair(s.SetPoint, temperatureUnit) + ": " +
                              (why.empty() ? "beyond saturation" : why) +
                              "). Enter an on-coil state nearer the set point, or change the fresh-air fraction...");
    s.CalcOffCoil();
    s.CalcMassFlow();
    s.CalcDuties();
    return CommitEdit(spec, s, SpecField::OnCoil, EditPolicy::RefuseNewErrors, note);
}

void ApplyFrostRule(Specification& s) {
    if (s.OffCoil.td < 0) SetState(s.OffCoil, s.BP, 0.99, 0.0, pairRhTd);
}

EditOutcome EditOffCoil(Specification& spec, std::string_view text, int temperatureUnit) {
    Specification s = spec;
    std::string note;
    s.AirflowHeld = false;
    s.OffCoil =
        typedState(text, s.BP, 0.9, SpecField::OffCoil, "The off-coil air state is not valid", note, temperatureUnit);
    ApplyFrostRule(s);
    if (s.OffCoil.db < s.OnCoil.db &&
        std::fabs(s.OffCoil.wb - WetBulb(s.BP, s.OffCoil.db, s.OnCoil.wa, pairDbWa)) <= kShownWetBulbRounding) {
        // Typed at the on-coil humidity as closely as the field shows it
        // (a dry coil's off-coil state read back, say): cooling at constant
        // humidity, a dry coil.
        SetState(s.OffCoil, s.BP, s.OffCoil.db, s.OnCoil.wa, pairDbWa);
        if (note.empty()) note = "Taken at the on-coil humidity: the coil is dry.";
    }
    // A coil that would warm or wet the air has no coil line worth solving:
    // say so in the coil's own words before the line's arithmetic does.
    refuseNewErrors(spec, s, CheckSpecification(s), SpecField::OffCoil);
    try {
        s.CalcCoilLine();
    } catch (const CalcError& e) {
        throw EditRefused(SpecField::OffCoil, e.what());
    }
    s.CalcDuties();
    s.SyncAirflows();
    return CommitEdit(spec, s, SpecField::OffCoil, EditPolicy::RefuseNewErrors, note);
}

EditOutcome EditTotalDuty(Specification& spec, double Qt) {
    RequireInRange(Qt, kTotalDutyRange, SpecField::TotalDuty, "total duty", " kW");
    Specification s = spec;
    s.Qt = Qt;
    if (s.AirflowHeld) {
        // The off-coil state moves at the held airflow and heat ratio.
        if (!s.SHR)
            throw EditRefused(s.BF == 1 ? SpecField::BF : SpecField::TotalDuty,
                              "The coil does no work now, so it has no sensible heat ratio for a new total duty to "
                              "keep. Set the bypass factor, the ADP or the off-coil state first...");
        s.Qs = s.Qt * *s.SHR;
        const double dh = s.Qt / s.DryAirMassFlow();
        int32_t status;
        if (*s.SHR == 1) {
            // All of it sensible: the air is cooled at its own humidity (a dry coil).
            status = SetState(s.OffCoil, s.BP, s.OnCoil.ha - dh, s.OnCoil.wa, pairHaWa);
        } else {
            const double dt = s.Qs / (s.ma * s.OnCoil.cp);
            status = SetState(s.OffCoil, s.BP, s.OnCoil.db - dt, s.OnCoil.ha - dh, pairDbHa);
        }
        const char* tooMuch = "This total duty would take the air beyond saturation at this airflow and heat "
                              "ratio. Enter a smaller total duty, or a larger airflow...";
        if (status != psyOk || !WhyNotReal(s.OffCoil).empty())
            throw EditRefused(SpecField::TotalDuty, tooMuch);
        try {
            s.CalcCoilLine();
        } catch (const CalcError&) {
            throw EditRefused(SpecField::TotalDuty, tooMuch);
        }
        s.SyncAirflows();
    } else {
        // The off-coil state is held: the airflow follows the duty.
        const double dh = s.OnCoil.ha - s.OffCoil.ha;
        if (!(dh > 0))
            throw EditRefused(SpecField::OffCoil,
                              "The off-coil state has the on-coil enthalpy, so no airflow gives a total duty. Enter "
                              "a cooler off-coil state first...");
        s.ma = s.Qt / dh * (1 + s.OnCoil.wa);
        s.SyncAirflows();
        RequireInRange(s.Qai, kAirflowRange, SpecField::TotalDuty, "airflow this total duty needs", " m³/s");
        s.CalcHeatRatio();
    }
    s.CalcWaterFlow();
    return CommitEdit(spec, s, SpecField::TotalDuty, EditPolicy::RefuseNewErrors);
}

EditOutcome EditWaterIn(Specification& spec, double Twi) {
    RequireInRange(Twi, kCoolantTempRange, SpecField::WaterIn, "coolant temperature", " °C");
    Specification s = spec;
    s.Twi = Twi;
    // On a direct-expansion coil the field is the suction temperature.
    if (s.Coolant == coolDirectExpansion) s.Suction = Twi;
    s.cpw = HeatCapacity(s.Twi);
    if (!s.mw || !(*s.mw > 0))
        throw EditRefused(SpecField::WaterIn,
                          "The water flow is undefined, so the outlet temperature cannot follow a new inlet "
                          "temperature. Set the water temperatures in the chilled water dialog...");
    s.Two = s.Twi + s.Qt / (*s.mw * s.cpw);
    return CommitEdit(spec, s, SpecField::WaterIn, EditPolicy::RefuseNewErrors);
}

EditOutcome EditProject(Specification& spec, const ProjectInfo& project) {
    spec.Project = NormalizedProject(project);
    return {{}, CheckSpecification(spec)};
}

EditOutcome ApplyFieldNumber(Specification& spec, SpecField field, double v) {
    switch (field) {
    case SpecField::Barometer: return EditBarometer(spec, v);
    case SpecField::AirFlow: return EditAirFlow(spec, v);
    case SpecField::FreshAir: return EditFreshAir(spec, v);
    case SpecField::ADP: return EditADP(spec, v);
    case SpecField::BF: return EditBF(spec, v);
    case SpecField::TotalDuty: return EditTotalDuty(spec, v);
    case SpecField::WaterIn: return EditWaterIn(spec, v);
    default: throw CalcError(std::string("The ") + SpecFieldCaption(field) + " field holds an air state, not a number...");
    }
}

EditOutcome ApplyFieldEdit(Specification& spec, SpecField field, std::string_view text, int temperatureUnit) {
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    if (blank)
        throw ConversionError(std::string("The ") + SpecFieldCaption(field) + " field is empty: type " +
                              (IsAirStateField(field)
                                   ? "a dry bulb, or a dry bulb and a wet bulb such as " + examplePair(temperatureUnit) + "..."
                                   : std::string("a value...")));
    if (!IsAirStateField(field))
        return ApplyFieldNumber(spec, field, EntryNumberOrThrow(text, std::string("the ") + SpecFieldCaption(field) + " field"));
    try {
        switch (field) {
        case SpecField::Ambient: return EditAmbient(spec, text, temperatureUnit);
        case SpecField::SetPoint: return EditSetPoint(spec, text, temperatureUnit);
        case SpecField::OnCoil: return EditOnCoil(spec, text, temperatureUnit);
        default: return EditOffCoil(spec, text, temperatureUnit);
        }
    } catch (const ConversionError& e) {
        throw ConversionError("'" + std::string(text) + "' is not an air state (" + withoutEllipsis(e.what()) +
                              "): type a dry bulb, or a dry bulb and a wet bulb such as " + examplePair(temperatureUnit) +
                              ", in the " +
                              SpecFieldCaption(field) + " field...");
    }
}

}  // namespace velmora
