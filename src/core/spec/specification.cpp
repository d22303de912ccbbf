#include "spec/specification.h"

#include <cmath>

#include "common/errors.h"
#include "psy/air_state.h"
#include "spec/spec_check.h"
#include "units/number_text.h"

namespace velmora {

double CheckedDivide(double n, double d, const char* message) {
    const double q = n / d;
    if (d == 0 || !std::isfinite(q)) throw CalcError(message);
    return q;
}

namespace {

// Below these the on-coil and off-coil states are one state.
constexpr double kDutyNoiseTemp = 1e-9;      // K
constexpr double kDutyNoiseEnthalpy = 1e-9;  // kJ/kg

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

void Specification::CalcOffCoil() {
    const double b = BF;
    const double db = ADP.db + b * (OnCoil.db - ADP.db);
    const double ha = ADP.ha + b * (OnCoil.ha - ADP.ha);
    OffCoil = StateDbHa(db, ha);
}

void Specification::CalcSetPoint() {
    const double f = FreshAir;
    const char* msg = "The set point cannot follow the on-coil state when all the air is fresh air...";
    const double ha = CheckedDivide(OnCoil.ha - f * Ambient.ha, 1 - f, msg);
    const double db = CheckedDivide(OnCoil.db - f * Ambient.db, 1 - f, msg);
    SetPoint = StateDbHa(db, ha);
}

void Specification::CalcCoilLine() {
    double bf = BF;
    const double t = ApparatusDewPoint(OnCoil, OffCoil, bf);
    const int32_t status = PsyStatus();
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

void Specification::CalcDuties() {
    // Differences within rounding of the states' solvers are no duty at all,
    // so that a coil doing no work has an undefined ratio rather than noise.
    double dt = OnCoil.db - OffCoil.db, dh = OnCoil.ha - OffCoil.ha;
    if (std::fabs(dt) < kDutyNoiseTemp) dt = 0;
    if (std::fabs(dh) < kDutyNoiseEnthalpy) dh = 0;
    // ma × cp per kg of moist air equals the dry-air flow × cp per kg dry air.
    Qs = ma * OnCoil.cp * dt;
    Qt = DryAirMassFlow() * dh;
    SHR = SafeDivide(Qs, Qt, kSafeLimit);
    cpw = HeatCapacity(Twi);
    mw = SafeDivide(Qt, (Two - Twi) * cpw, kSafeLimit);
}

void Specification::CalcMassFlow() {
    ma = Qai * OnCoil.ro;
    Qao = CheckedDivide(ma, OffCoil.ro, "The off-coil air has no density: the off-coil airflow cannot be computed...");
}

void Specification::SyncAirflows() {
    Qai = CheckedDivide(ma, OnCoil.ro, "The on-coil air has no density: the airflow cannot be computed...");
    Qao = CheckedDivide(ma, OffCoil.ro, "The off-coil air has no density: the off-coil airflow cannot be computed...");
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

void RestoreRemembered(Specification& spec, const RememberedSpec& v) {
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

RememberedSpec Remember(const Specification& s) {
    RememberedSpec v;
    v.BP = s.BP;
    v.Ambient = FormatDbWb(s.Ambient, "%0.3f");
    v.SetPoint = FormatDbWb(s.SetPoint, "%0.3f");
    v.Qai = s.Qai;
    v.FreshAir = s.FreshAir;
    v.adp = s.ADP.db;
    v.bf = s.BF;
    v.OnCoil = FormatDbWb(s.OnCoil, "%0.3f");
    v.OffCoil = FormatDbWb(s.OffCoil, "%0.3f");
    v.Qt = s.Qt;
    v.twi = s.Twi;
    v.two = s.Two;
    v.mw = s.mw;
    return v;
}

}  // namespace velmora
