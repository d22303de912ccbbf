// Pair solvers. Most pairs give the dry bulb and humidity ratio in closed form
// or through one inverse (saturation temperature, temperature of an enthalpy);
// the pairs whose second property varies along a line of constant wet bulb or
// enthalpy (wb with rh or ro, ha with rh) take Newton steps along that line
// with analytic slopes.
#include "psy/pair_solver.h"

#include <cmath>
#include <limits>

#include "psy/moist_air.h"
#include "psy/psy_status.h"
#include "psy/root_find.h"
#include "psy/state_record.h"
#include "psy/wet_bulb.h"

namespace velmora::psy {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Newton along a line: after a step below this the error left is far below
// 1e-12 K.
constexpr double kLineDone = 1e-7;
constexpr int kLineCap = 100;
constexpr double kLineFloor = -150.0;  // °C: no trial dry bulb below this
constexpr double kLineCeiling = 250.0;  // °C: nor above this
// Below this relative humidity a line's state is its dry end (W = 0): the
// difference lies far inside the tolerance of a given rh.
constexpr double kRhDry = 1e-13;
// The search along an isenthalp starts this far below its dry end, where the
// slope is moderate.
constexpr double kIsenthalpStart = 1.0;  // K

double saturationTemperature(double p, double P, Status& st) {
    bool ok;
    const double t = SaturationTemperature(p, P, ok);
    if (!ok) st.Raise(psyNoConvergence);
    if (!(p > 0)) st.Raise(psyImpossible);
    return t;
}

double tempFromEnthalpy(double h, double W, double P, Status& st) {
    bool ok;
    const double t = TempFromEnthalpy(h, W, P, ok);
    if (!ok) st.Raise(psyNoConvergence);
    return t;
}

// Vapour pressure of the dew point td (none at absolute zero).
double dewPointPressure(double td, double P) { return td > kAbsZero ? SaturationAt(td, P).ps : 0.0; }

// A given dew point td: its vapour pressure and humidity ratio, and the value
// the record keeps.
void fromDewPoint(double td, double P, double& pv, double& W, Given& g) {
    pv = dewPointPressure(td, P);
    W = WFromPv(pv, P);
    g.td = true;
    g.tdValue = td;
}

double lineHumidity(const WetBulbLine& line, double db, double P, Status& st) {
    bool ok;
    const double W = LineHumidity(line, db, P, ok);
    if (!ok) st.Raise(psyImpossible);
    return W;
}

// d ln(pv) / dW at constant P.
inline double dlnPvdW(double W) { return kEps / (W * (kEps + W)); }

double newtonOrRaise(auto&& f, double lo, double hi, double start, Status& st) {
    if (!(start >= lo && start <= hi)) start = 0.5 * (lo + hi);
    double root;
    if (!NewtonInBracket(f, lo, hi, start, kLineDone, kLineCap, root)) st.Raise(psyNoConvergence);
    return root;
}

// Dry bulb on the wet-bulb line where the relative humidity is rh: Newton on
// ln(ps(db) rh / pv(db)), which rises from ln(rh) at the wet bulb to infinity at
// the line's dry end. The first step starts from the wet bulb.
double lineDryBulbForRh(const WetBulbLine& line, const Saturation& sWb, double rh, double P, double& W, Status& st) {
    const double tDry = tempFromEnthalpy(LineEnthalpy(line, 0), 0, P, st);
    W = 0;
    if (rh <= kRhDry) return tDry;
    const double lnRh = std::log(rh);
    SaturationMemo memo;
    auto slopeOfW = [&](double db, double w) {
        const EnthalpySlope e = EnthalpyWithSlope(db, w, P);
        return -e.dt / (e.dW - line.hw);
    };
    auto H = [&](double db) {
        bool ok;
        const double w = LineHumidity(line, db, P, ok);
        if (!(w > 0)) return NewtonPoint{kInf, 1};
        double dlnps;
        const double lnps = LnSaturation(db, P, memo, dlnps);
        return NewtonPoint{lnps + lnRh - std::log(PvFromW(w, P)), dlnps - dlnPvdW(w) * slopeOfW(db, w)};
    };
    const double slope0 = sWb.dlnps - dlnPvdW(line.ws) * slopeOfW(line.wb, line.ws);
    const double db = newtonOrRaise(H, line.wb, tDry, line.wb - lnRh / slope0, st);
    // Near the line's dry end its humidity ratio swings by thousands of times
    // the dry bulb's last rounding; the given rh at the solved dry bulb does not.
    W = WFromPv(rh * SaturationAt(db, P).ps, P);
    return db;
}

// Dry bulb on the isenthalp h where the relative humidity is rh: as above, from
// just below the dry end.
double isenthalpDryBulbForRh(double h, double rh, double P, double& W, Status& st) {
    const double tDry = tempFromEnthalpy(h, 0, P, st);
    W = 0;
    if (rh <= kRhDry) return tDry;
    const double lnRh = std::log(rh);
    SaturationMemo memo;
    auto H = [&](double db) {
        bool ok;
        const double w = WFromEnthalpy(db, h, P, ok);
        if (!(w > 0)) return NewtonPoint{kInf, 1};
        const EnthalpySlope e = EnthalpyWithSlope(db, w, P);
        double dlnps;
        const double lnps = LnSaturation(db, P, memo, dlnps);
        return NewtonPoint{lnps + lnRh - std::log(PvFromW(w, P)), dlnps + dlnPvdW(w) * e.dt / e.dW};
    };
    const double db = newtonOrRaise(H, kLineFloor, tDry, tDry - kIsenthalpStart, st);
    bool ok;
    W = WFromEnthalpy(db, h, P, ok);
    if (!ok) st.Raise(psyImpossible);
    return db;
}

// Dry bulb on the wet-bulb line where the density is ro: Newton on the gap
// between the line's humidity ratio and the one the density fixes, which rises
// with the dry bulb. Starts at the ideal-gas temperature of saturated air.
double lineDryBulbForDensity(const WetBulbLine& line, double ro, double P, Status& st) {
    auto G = [&](double db) {
        bool ok, okD;
        double dWd;
        const double wl = LineHumidity(line, db, P, ok);
        const double wd = WFromDensity(db, ro, P, dWd, okD);
        if (!ok || !okD) return NewtonPoint{kInf, 1};
        const EnthalpySlope e = EnthalpyWithSlope(db, wl, P);
        return NewtonPoint{wl - wd, -e.dt / (e.dW - line.hw) - dWd};
    };
    const double x = line.ws / (kEps + line.ws);
    const double tIdeal = P * 1000.0 * (kMa - (kMa - kMw) * x) / (ro * kRu) - kT0;
    return newtonOrRaise(G, line.wb, kLineCeiling, tIdeal, st);
}

}  // namespace

void SolvePair(AirStateRec& rec, double P, double x1, double x2, int mode, Status& st) {
    int a, b;
    if (!ModeFields(mode, a, b)) {
        FailState(rec, P, kDb, x1, kWb, x2, psyBadMode, st);
        return;
    }
    Given g;
    double t = 0, W = 0;
    double pv = std::numeric_limits<double>::quiet_NaN();  // when known, kept as given or as solved
    bool ok = true;
    Saturation s{};
    const Saturation* sDb = nullptr;
    WetBulbLine line{};
    EnthalpyTerms termsDb{};  // the enthalpy's terms at the dry bulb, when a solve has them
    bool hasTermsDb = false;
    // Modes with a given wet bulb: its line, and the value kept in the record.
    const bool byWetBulb = mode >= pairWbHa && mode <= pairWbRo;
    if (byWetBulb) {
        g.wb = true;
        g.wbValue = x1;
    }
    // The slope at the wet bulb starts only the search of pairWbRh; the
    // line itself takes ps alone.
    const double wb = mode == pairDbWb ? x2 : x1;
    const Saturation sWb = mode == pairWbRh                  ? SaturationAt(wb, P)
                           : byWetBulb || mode == pairDbWb ? SaturationPressureOnly(wb, P)
                                                           : Saturation{};
    if ((byWetBulb || mode == pairDbWb) && !MakeWetBulbLine(wb, P, sWb, line)) {
        FailState(rec, P, a, x1, b, x2, psyImpossible, st);
        return;
    }
    switch (mode) {
    case pairDbWb:
        t = x1;
        pv = LineVapourPressure(line, t, P, ok, &termsDb);
        hasTermsDb = true;
        if (!ok) st.Raise(psyImpossible);
        W = WFromPv(pv, P);
        s = SaturationWithoutSlope(t, P);  // independent of the line: the two evaluations overlap
        sDb = &s;
        g.wb = true;
        g.wbValue = x2;
        break;
    case pairDbHa:
        t = x1;
        W = WFromEnthalpy(t, x2, P, ok);
        if (!ok) st.Raise(psyImpossible);
        break;
    case pairDbWa:
        t = x1;
        W = x2;
        break;
    case pairDbRh:
        t = x1;
        s = SaturationAt(t, P);
        sDb = &s;
        pv = x2 * s.ps;
        W = WFromPv(pv, P);
        break;
    case pairDbTd:
        t = x1;
        fromDewPoint(x2, P, pv, W, g);
        break;
    case pairDbPv:
        t = x1;
        pv = x2;
        W = WFromPv(pv, P);
        break;
    case pairDbRo: {
        t = x1;
        double dWdt;
        W = WFromDensity(t, x2, P, dWdt, ok);
        if (!ok) st.Raise(psyImpossible);
        break;
    }
    case pairWbHa:
        if (line.hw == 0) {
            // A water bulb of exactly 0 °C lies on one isenthalp, along which
            // it fixes no humidity: the saturated state stands for it.
            if (!(std::fabs(x2 - line.hs) <= kWaterBulbTol)) {
                FailState(rec, P, a, x1, b, x2, psyImpossible, st);
                return;
            }
            W = line.ws;
        } else {
            W = line.ws - (line.hs - x2) / line.hw;
        }
        t = tempFromEnthalpy(x2, W, P, st);
        break;
    case pairWbWa: case pairWbTd: case pairWbPv:  // wb with wa, td or pv
        if (mode == pairWbWa) {
            W = x2;
        } else if (mode == pairWbTd) {
            fromDewPoint(x2, P, pv, W, g);
        } else {
            pv = x2;
            W = WFromPv(pv, P);
        }
        t = tempFromEnthalpy(LineEnthalpy(line, W), W, P, st);
        break;
    case pairWbRh:
        t = lineDryBulbForRh(line, sWb, x2, P, W, st);
        break;
    case pairWbPs:
        t = saturationTemperature(x2, P, st);
        W = lineHumidity(line, t, P, st);
        break;
    case pairWbRo:
        t = lineDryBulbForDensity(line, x2, P, st);
        W = lineHumidity(line, t, P, st);
        break;
    case pairHaWa:
        W = x2;
        t = tempFromEnthalpy(x1, W, P, st);
        break;
    case pairHaRh:
        t = isenthalpDryBulbForRh(x1, x2, P, W, st);
        break;
    case pairHaTd: case pairHaPv:  // ha with td or pv
        if (mode == pairHaTd) {
            fromDewPoint(x2, P, pv, W, g);
        } else {
            pv = x2;
            W = WFromPv(pv, P);
        }
        t = tempFromEnthalpy(x1, W, P, st);
        break;
    case pairHaPs:
        t = saturationTemperature(x2, P, st);
        W = WFromEnthalpy(t, x1, P, ok);
        if (!ok) st.Raise(psyImpossible);
        break;
    case pairWaRh: case pairRhTd: case pairRhPv: {  // rh with wa, td or pv: the dry bulb's saturation is pv / rh
        const double rh = mode == pairWaRh ? x2 : x1;
        double pvOfRh;  // fixes the dry bulb only: the record takes its pv from W
        if (mode == pairWaRh) {
            W = x1;
            pvOfRh = PvFromW(W, P);
        } else if (mode == pairRhTd) {
            fromDewPoint(x2, P, pvOfRh, W, g);
        } else {
            pvOfRh = x2;
            W = WFromPv(pvOfRh, P);
        }
        if (!(rh > 0)) {  // dry air has every dry bulb
            FailState(rec, P, a, x1, b, x2, psyImpossible, st);
            return;
        }
        t = saturationTemperature(pvOfRh / rh, P, st);
        break;
    }
    case pairWaPs:
        W = x1;
        t = saturationTemperature(x2, P, st);
        break;
    case pairRhPs:
        t = saturationTemperature(x2, P, st);
        pv = x1 * x2;
        W = WFromPv(pv, P);
        break;
    case pairTdPs:
        t = saturationTemperature(x2, P, st);
        fromDewPoint(x1, P, pv, W, g);
        break;
    case pairPvPs:
        t = saturationTemperature(x2, P, st);
        pv = x1;
        W = WFromPv(pv, P);
        break;
    default:
        break;
    }
    if (!std::isfinite(t) || !std::isfinite(W)) {
        st.Raise(psyImpossible);
        if (!std::isfinite(t)) t = x1;
        if (!std::isfinite(W)) W = 0;
        sDb = nullptr;
        hasTermsDb = false;
        pv = std::numeric_limits<double>::quiet_NaN();
    }
    CompleteState(rec, P, t, W, pv, g, sDb, st, hasTermsDb ? &termsDb : nullptr);
}

}  // namespace velmora::psy
