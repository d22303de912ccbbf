#include "psy/wet_bulb.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "psy/moist_air.h"
#include "psy/root_find.h"

namespace velmora::psy {
namespace {

// Newton on the balance: after a step below this the error left is below
// 1e-11 K.
constexpr double kWetBulbDone = 1e-5;
constexpr int kWetBulbCap = 60;
constexpr double kWetBulbFloor = -150.0;  // °C: no trial bulb below this
constexpr int kStartSteps = 2;            // Newton steps on the start's (nearly linear) cubic
constexpr double kInf = std::numeric_limits<double>::infinity();

// Residual of the balance at the trial bulb ts (saturation s there), and its
// slope; beyond the boiling point the saturated humidity ratio is infinite.
inline NewtonPoint residual(double ts, const Saturation& s, double W, double P, double h, bool water) {
    if (!(s.ps < P)) return {kInf, 1};
    const SaturatedEnthalpy sat = SaturatedEnthalpyAt(ts, s.ps, s.dlnps, P);
    const double hw = water ? HLiquid(ts) : HIce(ts);
    const double cw = water ? CLiquid(ts) : CIce(ts);
    return {sat.h - (sat.ws - W) * hw - h, sat.dh - hw * sat.dws - (sat.ws - W) * cw};
}

// ln(ws(t) / G(t)), where G is the humidity ratio that the energy balance asks
// of saturated air at t: zero at the wet bulb, and close to linear around it,
// so that its values (and slopes where known) at the bracket's ends give a
// start close to the root. ps and dlnps are the saturation at t.
constexpr double kNoSlope = std::numeric_limits<double>::quiet_NaN();

struct Ratio {
    double t, v, d;
};

Ratio ratioAt(double t, double ps, double dlnps, double W, double P, double h, bool water) {
    const double ws = kEps * ps / (P - ps);
    const double iT = 1.0 / (t + kT0);
    const PhiSlope ph = PhiVapWithSlope(t, iT);
    const DryAndVapour e = EnthalpiesAt(t, P, iT);
    const double hw = water ? HLiquid(t) : HIce(t), cw = water ? CLiquid(t) : CIce(t);
    const double num = h - e.ha - W * hw;
    const double den = e.hv + ph.phi * ps - hw;
    if (!(ps < P) || !(num > 0)) return {t, kInf, kNoSlope};
    if (!(ws > 0)) return {t, -kInf, kNoSlope};
    const double d = dlnps * P / (P - ps) + (e.dhv + ph.dphi * ps + ph.phi * ps * dlnps - cw) / den +
                     (e.dha + W * cw) / num;
    return {t, std::log(ws * den / num), d};
}

// Root of the cubic that takes the ends' values and slopes (a missing slope
// makes it a quadratic, two make it the chord), by Newton from the chord's root.
double startBetween(const Ratio& a, const Ratio& b) {
    const double span = b.t - a.t;
    if (!(a.v < 0 && b.v > 0) || !std::isfinite(a.v) || !std::isfinite(b.v)) return 0.5 * (a.t + b.t);
    const double chord = b.v - a.v;
    double da = a.d * span, dbb = b.d * span;  // slopes per unit of s = (t - a) / span
    const bool ha = std::isfinite(da), hb = std::isfinite(dbb);
    if (!ha && !hb) da = dbb = chord;
    else if (!ha) da = 2 * chord - dbb;
    else if (!hb) dbb = 2 * chord - da;
    // p(s) = a.v + da s + c2 s^2 + c3 s^3
    const double c3 = 2 * (a.v - b.v) + da + dbb, c2 = 3 * chord - 2 * da - dbb;
    double s = -a.v / chord;
    for (int i = 0; i < kStartSteps; ++i) {
        const double p = a.v + s * (da + s * (c2 + s * c3));
        const double dp = da + s * (2 * c2 + s * 3 * c3);
        const double next = s - p / dp;
        if (!(next > 0 && next < 1)) break;
        s = next;
    }
    return a.t + s * span;
}

}  // namespace

ZeroBulb SaturatedAtZero(double P) {
    static const double phi0 = PhiVap(0.0);
    const double ps = SaturationPressureAtZero(P);
    const double ws = WFromPv(ps, P);
    return {HaDry(0.0, P) + ws * (Hv0(0.0, P) + phi0 * ps), ws};
}

bool MakeWetBulbLine(double wb, double P, const Saturation& s, WetBulbLine& line) {
    if (!(s.ps < P)) return false;
    line.wb = wb;
    line.ps = s.ps;
    line.ws = WFromPv(s.ps, P);
    line.hw = wb >= 0 ? HLiquid(wb) : HIce(wb);
    const double iT = 1.0 / (wb + kT0);
    const DryAndVapour e = EnthalpiesAt(wb, P, iT);
    line.ha = e.ha;
    line.hvs = e.hv + PhiVap(wb, iT) * s.ps;  // saturated: pv = ps
    line.hs = e.ha + line.ws * line.hvs;
    return true;
}

// h(db, W) + (ws - W) hw = hs reads C + W (D + phi pv) = 0 with
// C = ha(db) - hs + ws hw and D = hv0(db) - hw; with W = eps pv / (P - pv) it
// is quadratic in pv: eps phi pv^2 + (eps D - C) pv + C P = 0. Its root below P
// is the state's; the other lies beyond any pressure of the domain. The
// coefficients are taken times P - ps, which spares the division of ws.
double LineVapourPressure(const WetBulbLine& line, double db, double P, bool& ok, EnthalpyTerms* termsDb) {
    ok = true;
    const double gap = P - line.ps;
    const EnthalpyTerms k = EnthalpyTermsAt(db, P);
    if (termsDb) *termsDb = k;
    const DryAndVapour& e = k.e;
    const double Cg = (e.ha - line.ha) * gap - kEps * line.ps * (line.hvs - line.hw);
    const double Dg = (e.hv - line.hw) * gap;
    const double a = kEps * k.phi.phi * gap, b = kEps * Dg - Cg, c = Cg * P;
    const double disc = b * b - 4 * a * c;
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    const double pv = c / q;
    if (!(disc >= 0) || !(pv < P)) {
        ok = false;
        return 0;
    }
    return pv;
}

double LineHumidity(const WetBulbLine& line, double db, double P, bool& ok) {
    return WFromPv(LineVapourPressure(line, db, P, ok), P);
}

WetBulbSetup PrepareWetBulb(double db, double W, double P, double h, const Saturation& sDb, bool forCheck) {
    WetBulbSetup setup{db, W, P, h, sDb, SaturatedAtZero(P), false, 0, 0};
    setup.water = HasWaterBulb(h, setup.z);
    if (forCheck && !setup.water) return setup;  // an ice bulb given: nothing to search
    const Ratio r = ratioAt(db, sDb.ps, sDb.dlnps, W, P, h, setup.water);
    setup.vDb = r.v;
    setup.dDb = r.d;
    return setup;
}

double WetBulbOf(const WetBulbSetup& setup, double low, double psLow, double slopeLow, bool& ok) {
    ok = true;
    const double db = setup.db, W = setup.W, P = setup.P, h = setup.h;
    const bool water = setup.water;
    const ZeroBulb& z = setup.z;
    // Bracket: the bulb lies between the dew point (or a point below it) and
    // the dry bulb, on its own side of 0 °C; above saturation the dew point is
    // the upper end.
    const Ratio atDb{db, setup.vDb, setup.dDb};
    const Ratio atLow = ratioAt(low, psLow, slopeLow, W, P, h, water);
    const bool above = low > db;
    Ratio lo = above ? atDb : atLow, hi = above ? atLow : atDb;
    lo.t = std::max(lo.t, kWetBulbFloor);
    if (water) {
        if (hi.t < 0) return hi.t;  // only above saturation
        if (lo.t <= 0) {
            if (z.hs - h >= 0) return 0;  // a water bulb a rounding below 0 °C counts as 0 °C
            lo = ratioAt(0, SaturationPressureAtZero(P), kNoSlope, W, P, h, true);
        }
    } else if (hi.t >= 0) {
        hi = ratioAt(0, SaturationPressureAtZero(P), kNoSlope, W, P, h, false);
    }
    if (!(lo.t < hi.t)) return hi.t;  // saturated
    SaturationMemo memo;
    double root;
    ok = NewtonInBracket([&](double t) { return residual(t, SaturationAt(t, P, memo), W, P, h, water); }, lo.t,
                         hi.t, startBetween(lo, hi), kWetBulbDone, kWetBulbCap, root, kIceSwitch);
    return root;
}

}  // namespace velmora::psy
