#include "spec/spec_accepts.h"

#include "units/number_text.h"

#include <cmath>

#include "common/divide.h"
#include "common/errors.h"
#include "psy/air_state.h"

namespace velmora {
namespace {
// A ratio this close to 1 is 1 (all of the duty sensible).
constexpr double kHeatRatioTolerance = 1e-9;
}  // namespace

BaromCalc BaromCalcFor(const Specification& spec) {
    BaromCalc c;
    c.SetPressure(spec.BP);
    return c;
}

DutyCalc DutyCalcFor(const Specification& spec) {
    DutyCalc c;
    c.SetDuty(spec.Qt, spec.Qs);
    return c;
}

AirflowCalc AirflowCalcFor(const Specification& spec) {
    AirflowCalc c;
    c.SetFlows(spec.Qai, spec.Qao, spec.ma, AirflowCalc::kDesignFaceVelocity);
    return c;
}

WaterCalc WaterCalcFor(const Specification& spec) {
    WaterCalc c;
    c.SetWater(spec.Twi, spec.Two,
               Divide(spec.Qt, (spec.Two - spec.Twi) * spec.cpw,
                      "The water inlet and outlet temperatures are equal: the water flow is undefined. Change the "
                      "water temperatures..."));
    return c;
}

RefrigCalc RefrigCalcFor(const Specification& spec, const RefrigLib& lib) {
    RefrigCalc c;
    c.Init(lib, spec.Refrigerant, spec.Twi);
    return c;
}

EditOutcome AcceptBarometer(Specification& spec, const BaromCalc& calc) {
    Specification s = spec;
    EditOutcome out = EditBarometer(s, calc.Pressure());
    s.Site.Place = calc.PlaceName();
    s.Site.Database = calc.PlaceDatabase();
    if (const auto place = calc.Design()) {
        if (!std::isfinite(place->db) || !std::isfinite(place->wb)) {
            out.note = "The place has no cooling design temperatures: only its altitude was taken...";
        } else {
            // The ambient field shows the place's temperatures to one decimal
            // and the ambient is taken from that text.
            const std::string text = FormatPair("%0.1f", place->db, place->wb);
            AirStateRec ambient;
            int32_t status;
            SetStateFromText(text, ambient, s.BP, 0.5, &status);
            if (status != psyOk || !IsPlausible(ambient)) {
                out.note = "The place's design temperatures " + text +
                              " do not make a valid air state: only its altitude was taken...";
            } else {
                // Without this the window would show on-coil and off-coil
                // states and duties of the previous ambient.
                s.Ambient = ambient;
                s.Site.OutdoorSource = PlaceDesignSource(s.Site.Place);
                s.CalcOnCoil();
                s.CalcOffCoil();
                s.CalcMassFlow();
                s.CalcDuties();
            }
        }
    }
    return CommitEdit(spec, s, SpecField::Barometer, EditPolicy::AcceptWithProblems, out.note);
}

EditOutcome TakeWeatherDesign(Specification& spec, double dryBulb, double wetBulb, const std::string& weatherFile,
                              double exceedance) {
    Specification s = spec;
    EditOutcome out = EditAmbient(s, FormatPair("%0.1f", dryBulb, wetBulb));
    s.Site.OutdoorSource = WeatherDesignSource(weatherFile, exceedance);
    spec = s;
    return out;
}

EditOutcome AcceptDuty(Specification& spec, const DutyCalc& calc) {
    // At the held airflow the coil takes the dialog's ratio; with the off-coil
    // state held the states give it.
    if (spec.AirflowHeld && calc.SHR() && *calc.SHR() > 1 + kHeatRatioTolerance)
        throw EditRefused(SpecField::TotalDuty,
                          FormatFloat("A sensible heat ratio of %0.2f is above 1: the sensible duty is part of the "
                                      "total duty and cannot exceed it. Enter a sensible duty no larger than the "
                                      "total duty...",
                                      *calc.SHR()));
    Specification s = spec;
    s.Qs = calc.Qs();
    s.SHR = calc.SHR();
    EditOutcome out = EditTotalDuty(s, calc.Qt());
    spec = s;
    return out;
}

EditOutcome AcceptAirflow(Specification& spec, const AirflowCalc& calc) {
    Specification s = spec;
    RequireInRange(calc.Qai(), kAirflowRange, SpecField::AirFlow, "airflow", " m³/s");
    s.Qai = calc.Qai();
    s.Qao = calc.Qao();
    s.ma = calc.ma();
    s.CalcDuties();
    return CommitEdit(spec, s, SpecField::AirFlow, EditPolicy::RefuseNewErrors);
}

EditOutcome AcceptWater(Specification& spec, const WaterCalc& calc) {
    RequireInRange(calc.Twi(), kCoolantTempRange, SpecField::WaterIn, "water inlet temperature", " °C");
    Specification s = spec;
    s.Twi = calc.Twi();
    s.cpw = HeatCapacity(s.Twi);
    s.Two = calc.Two();
    s.mw = calc.mw();
    s.Qt = calc.mw() * s.cpw * (s.Two - s.Twi);
    // The enthalpies are per kg of dry air: the moist-air flow carries W more.
    s.ma = Divide(s.Qt, s.OnCoil.ha - s.OffCoil.ha,
                  "The on-coil and off-coil states have the same enthalpy: the airflow cannot carry the "
                  "water's duty...") *
           (1 + s.OnCoil.wa);
    s.CalcDuties();
    // The outlet volume flow follows the new mass flow as well, so that the
    // two volume flows and the mass flow stay one airflow.
    s.SyncAirflows();
    RequireInRange(s.Qai, kAirflowRange, SpecField::AirFlow, "airflow the water's duty needs", " m³/s");
    return CommitEdit(spec, s, SpecField::WaterIn, EditPolicy::RefuseNewErrors);
}

EditOutcome AcceptRefrigerant(Specification& spec, const RefrigCalc& calc) {
    // The coolant temperature is the water's on a chilled-water coil: a
    // suction state must not overwrite it behind the user's back.
    if (spec.Coolant != coolDirectExpansion)
        throw EditRefused(SpecField::WaterIn,
                          "The coil is a chilled-water coil: make it a direct-expansion coil before taking a "
                          "refrigerant's suction state...");
    RequireInRange(calc.Temperature(), kCoolantTempRange, SpecField::WaterIn, "suction temperature", " °C");
    Specification s = spec;
    s.Twi = calc.Temperature();
    s.Suction = calc.Temperature();
    s.Refrigerant = calc.RefrigerantName();
    return CommitEdit(spec, s, SpecField::WaterIn, EditPolicy::RefuseNewErrors);
}

}  // namespace velmora
