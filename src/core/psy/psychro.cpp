// Moist-air property library: the calls of psychro.h.
//
// The library is split by concern: saturation.cpp (saturation pressure over
// water and ice with the enhancement factor, and its inverse), moist_air.cpp
// (enthalpy, specific heat, volume, density and their inverses), wet_bulb.cpp
// (the wet bulb and the rule for its root near 0 °C), pair_solver.cpp (each
// mode's pair to dry bulb and humidity ratio), state_record.cpp (the domain,
// the record's fields, the check that the given values came back) and
// apparatus_dew_point.cpp. Every solver has a fixed iteration cap; a failure
// leaves finite numbers in the record and a non-zero status, which each call
// returns (psy::Status gathers it through the solvers).
#include "psy/psychro.h"

#include <cmath>

#include "psy/moist_air.h"
#include "psy/pair_solver.h"
#include "psy/psy_status.h"
#include "psy/state_record.h"

namespace velmora {
namespace {

// Pressures the solvers still work at (with psyPressureRange outside 60..130 kPa).
constexpr double kPSolveMin = 10.0, kPSolveMax = 1000.0;  // kPa

// US Standard Atmosphere 1976, troposphere: p = p0 (1 - k z)^n.
constexpr double kP0 = 101.325, kLapse = 2.25577e-5, kExponent = 5.25588;

}  // namespace

bool IsValidPsyMode(int mode) {
    int a, b;
    return psy::ModeFields(mode, a, b);
}

int32_t SetState(AirStateRec& rec, double P, double x1, double x2, int mode) {
    psy::Status st;
    int a = psy::kDb, b = psy::kWb;
    const bool known = psy::ModeFields(mode, a, b);
    if (!std::isfinite(P) || !std::isfinite(x1) || !std::isfinite(x2)) {
        psy::FailState(rec, P, a, x1, b, x2, psyBadInput, st);
        return st.code;
    }
    if (!(P >= kPSolveMin && P <= kPSolveMax)) {
        psy::FailState(rec, P, a, x1, b, x2, psyPressureRange, st);
        return st.code;
    }
    if (!known) {
        psy::FailState(rec, P, a, x1, b, x2, psyBadMode, st);
        return st.code;
    }
    int32_t code = psy::GivenValueStatus(a, x1, P);
    if (code == psyOk) code = psy::GivenValueStatus(b, x2, P);
    if (code != psyOk) {
        psy::FailState(rec, P, a, x1, b, x2, code, st);
        return st.code;
    }
    psy::SolvePair(rec, P, x1, x2, mode, st);
    // The dry bulb and the wet bulb go into the record as given (and finite):
    // the most common pair needs no check that they came back.
    if (mode != pairDbWb) psy::CheckGivenKept(rec, a, x1, b, x2, st);
    return st.code;
}

int32_t AirState(AirStateRec& out, const AirStateRec& in, int mode) {
    int a, b;
    if (!psy::ModeFields(mode, a, b)) {
        const double P = in.pa;
        out = AirStateRec{};
        out.pa = std::isfinite(P) ? P : 0;
        return psyBadMode;
    }
    const double x1 = psy::FieldValue(in, a), x2 = psy::FieldValue(in, b), P = in.pa;
    return SetState(out, P, x1, x2, mode);
}

namespace {
double withStatus(double value, int32_t code, int32_t* status) {
    if (status) *status = code;
    return value;
}
}  // namespace

double WetBulb(double P, double db, double x, int mode, int32_t* status) {
    if (mode != pairDbWa && mode != pairDbRh) return withStatus(db, psyBadMode, status);
    AirStateRec r;
    const int32_t code = SetState(r, P, db, x, mode);
    return withStatus(r.wb, code, status);
}

double HeatCapacity(double t) { return psy::CLiquid(t); }

double AtmPressure(double z, int32_t* status) {
    const double base = 1.0 - kLapse * z;
    if (!(base > 0)) return withStatus(0, psyBadInput, status);
    return withStatus(kP0 * std::pow(base, kExponent), psyOk, status);
}

double Altitude(double P, int32_t* status) {
    if (!(P > 0) || !std::isfinite(P)) return withStatus(0, psyBadInput, status);
    return withStatus((1.0 - std::pow(P / kP0, 1.0 / kExponent)) / kLapse, psyOk, status);
}

const char* PsyStatusText(int32_t status) {
    switch (status) {
    case psyOk: return "ok";
    case psyBadInput: return "input is not a finite number";
    case psyPressureRange: return "pressure outside 60 to 130 kPa";
    case psyTemperatureRange: return "dry bulb outside -60 to 150 °C";
    case psyImpossible: return "no real air state has these two properties";
    case psyNoConvergence: return "the iteration did not converge";
    case psyBadMode: return "unknown mode";
    case psyNoSaturation: return "the coil line never reaches saturation";
    case psyValueRange: return "a given value lies far outside the range of any air state";
    case psyWetBulbBranch:
        return "a wet bulb below 0 °C is an ice bulb, and this state's wet bulb is a water bulb at or above 0 °C";
    default: return "unknown status";
    }
}

}  // namespace velmora
