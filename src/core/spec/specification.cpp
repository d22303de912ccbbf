#include "spec/specification.h"

#include <cmath>

#include "common/divide.h"
#include "common/errors.h"
#include "psy/air_state.h"
#include "spec/spec_check.h"
#include "units/number_text.h"

namespace velmora {

namespace {

// Below these the on-coil and off-coil states are one state.
constexpr double kDutyNoiseTemp = 1e-9;      // K
constexpr double kDutyNoiseEnthalpy = 1e-9;  // kJ/kg
// Off-coil and on-coil humidity ratios closer than this are one humidity: the
// coil line runs at constant humidity and meets saturation at the dew point.
constexpr double kDryLineHumidity = 1e-12;  // kg/kg

constexpr const char* kNoOnCoilDensity = "The on-coil air has no density: the airflow cannot be computed...";
constexpr const char* kNoOffCoilDensity =
    "The off-coil air has no density: the off-coil airflow cannot be computed...";

AirStateRec stateOf(double P, double x1, double x2, int mode) {
    AirStateRec r;
    SetState(r, P, x1, x2, mode);
    return r;
}

}  // namespace

AirStateRec Specification::StateDbHa(double db, double ha) const { return stateOf(BP, db, ha, pairDbHa); }

void Specification::CalcOnCoil() {
    const double f = FreshAir;
    const double ha = f * Ambient.ha + (1 - f) * SetPoint.ha;
    const double db = f * Ambient.db + (1 - f) * SetPoint.db;
    OnCoil = StateDbHa(db, ha);
}

// A surface at or above the on-coil dew point; or within the arithmetic of
// the two states below it, where its saturated air already holds the on-coil
// moisture and the coil would otherwise "wet" the air by a rounding.
bool Specification::IsDryCoil() const { return ADP.db >= OnCoil.td || ADP.wa >= OnCoil.wa; }

void Specification::CalcOffCoil() {
    const double b = BF;
    const double db = ADP.db + b * (OnCoil.db - ADP.db);
    if (IsDryCoil()) {
        // The surface is too warm to condense: the air is cooled at its own
        // humidity, towards the surface temperature.
        OffCoil = stateOf(BP, db, OnCoil.wa, pairDbWa);
        return;
    }
    const double ha = ADP.ha + b * (OnCoil.ha - ADP.ha);
    OffCoil = StateDbHa(db, ha);
    // Just below the dew point the enthalpy's mix can give back a hair more
    // moisture than the air came in with: a coil adds none, so the off-coil
    // air keeps the on-coil humidity there.
    if (OffCoil.wa > OnCoil.wa) OffCoil = stateOf(BP, db, OnCoil.wa, pairDbWa);
}

int32_t Specification::CalcSetPoint() {
    const double f = FreshAir;
    const char* msg = "The set point cannot follow the on-coil state when all the air is fresh air...";
    const double ha = Divide(OnCoil.ha - f * Ambient.ha, 1 - f, msg);
    const double db = Divide(OnCoil.db - f * Ambient.db, 1 - f, msg);
    return SetState(SetPoint, BP, db, ha, pairDbHa);
}

void Specification::CalcCoilLine() {
    if (std::fabs(OffCoil.wa - OnCoil.wa) <= kDryLineHumidity && OffCoil.db < OnCoil.db) {
        // Cooling at constant humidity: the line meets saturation at the
        // on-coil dew point, and the coil is dry.
        const double t = OnCoil.td;
        const double bf = Divide(OffCoil.db - t, OnCoil.db - t,
                                 "The off-coil state lies on the saturation curve at the on-coil humidity: it has no "
                                 "bypass factor...");
        ADP = stateOf(BP, t, t, pairDbWb);
        BF = bf;
        return;
    }
    double bf = BF;
    int32_t status;
    const double t = ApparatusDewPoint(OnCoil, OffCoil, bf, &status);
    if (status != psyOk) {
        throw CalcError(status == psyImpossible
                            ? "The off-coil air state lies above saturation: it has no apparatus dew point..."
                            : "The coil line from the on-coil through the off-coil state never reaches "
                              "saturation: there is no apparatus dew point...");
    }
    BF = bf;
    ADP = stateOf(BP, t, t, pairDbWb);
}

double Specification::DryAirMassFlow() const { return ma / (1 + OnCoil.wa); }

double Specification::CondensateFlow() const { return DryAirMassFlow() * (OnCoil.wa - OffCoil.wa); }

double Specification::LatentDuty() const { return Qt - Qs; }

std::optional<double> Specification::FaceVelocity() const {
    if (!FaceArea) return std::nullopt;
    return Divide(Qai, *FaceArea);
}

void Specification::CalcHeatRatio() {
    if (IsDryCoil()) {
        // At constant humidity the whole enthalpy drop is sensible heat.
        Qs = Qt;
    } else {
        double dt = OnCoil.db - OffCoil.db;
        if (std::fabs(dt) < kDutyNoiseTemp) dt = 0;
        // ma × cp per kg of moist air equals the dry-air flow × cp per kg dry air.
        Qs = ma * OnCoil.cp * dt;
    }
    SHR = Divide(Qs, Qt);
}

void Specification::CalcWaterFlow() { mw = Divide(Qt, (Two - Twi) * cpw); }

void Specification::CalcDuties() {
    // Differences within rounding of the states' solvers are no duty at all,
    // so that a coil doing no work has an undefined ratio rather than noise.
    double dh = OnCoil.ha - OffCoil.ha;
    if (std::fabs(dh) < kDutyNoiseEnthalpy) dh = 0;
    Qt = DryAirMassFlow() * dh;
    CalcHeatRatio();
    cpw = HeatCapacity(Twi);
    CalcWaterFlow();
}

double Specification::OffCoilAirflow() const {
    // The water that condensed on the coil leaves with the condensate, not
    // with the air.
    return Divide(DryAirMassFlow() * (1 + OffCoil.wa), OffCoil.ro, kNoOffCoilDensity);
}

void Specification::CalcMassFlow() {
    ma = Qai * OnCoil.ro;
    Qao = OffCoilAirflow();
}

void Specification::SyncAirflows() {
    Qai = Divide(ma, OnCoil.ro, kNoOnCoilDensity);
    Qao = OffCoilAirflow();
}

void Specification::Calculate() {
    CalcOnCoil();
    CalcOffCoil();
    CalcMassFlow();
    CalcDuties();
    AirflowHeld = true;
}

void Specification::NewSpecification() {
    SiteAltitude = 0;
    BP = AtmPressure(0);
    Ambient = stateOf(BP, 32, 21, pairDbWb);
    SetPoint = stateOf(BP, 22.5, 0.5, pairDbRh);
    Qai = 10.0;
    ADP = stateOf(BP, 9, 9, pairDbWb);
    BF = 0.15;
    FreshAir = 0.12;
    Twi = 6.0;
    Two = 12.0;
    Refrigerant = "R22";
    Suction = 6;
    Project = {};
    Site = {};
    FaceArea.reset();
    Calculate();
}

void Specification::ChangePressure(double P) {
    BP = P;
    SiteAltitude = Altitude(P);
    Ambient = stateOf(P, Ambient.db, Ambient.wb, pairDbWb);
    SetPoint = stateOf(P, SetPoint.db, SetPoint.wb, pairDbWb);
    ADP = stateOf(P, ADP.db, ADP.db, pairDbWb);
    CalcOnCoil();
    CalcOffCoil();
    CalcMassFlow();
    CalcDuties();
}

void ApplyFirstRunValues(Specification& spec, const FirstRunValues& v) {
    // A damaged store gives up, and the defaults stand.
    if (!kPressureRange.Contains(v.BP) || !kAirflowRange.Contains(v.Qai) || !kFractionRange.Contains(v.FreshAir) ||
        !kFractionRange.Contains(v.bf) || !kADPRange.Contains(v.adp) || !kCoolantTempRange.Contains(v.twi) ||
        !std::isfinite(v.two) || !std::isfinite(v.Qt) || !std::isfinite(v.mw))
        throw CalcError("The remembered specification holds a value out of range: the defaults are used...");
    Specification s = spec;
    s.BP = v.BP;
    s.SiteAltitude = Altitude(s.BP);
    SetStateFromText(v.Ambient, s.Ambient, s.BP, 0.5);
    SetStateFromText(v.SetPoint, s.SetPoint, s.BP, 0.5);
    s.Qai = v.Qai;
    s.FreshAir = v.FreshAir;
    s.ADP = stateOf(s.BP, v.adp, v.adp, pairDbWb);
    s.BF = v.bf;
    SetStateFromText(v.OnCoil, s.OnCoil, s.BP, 0.5);
    SetStateFromText(v.OffCoil, s.OffCoil, s.BP, 0.5);
    s.Qt = v.Qt;
    s.Twi = v.twi;
    s.Two = v.two;
    if (s.Two == s.Twi) s.Two = s.Twi + 6;
    s.mw = v.mw;
    s.CalcSetPoint();
    s.Calculate();
    spec = s;
}

}  // namespace velmora
