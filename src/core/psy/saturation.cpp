// Saturation pressure of water vapour in moist air.
//
// * Over liquid water: IAPWS auxiliary equation of Wagner and Pruss (J. Phys.
//   Chem. Ref. Data 31, 2002, eq. 2.5), IAPWS "Revised Supplementary Release on
//   Saturation Properties" (2002).
// * Over ice: IAPWS sublimation-pressure equation (Wagner, Riethmann, Feistel,
//   Harvey 2011), IAPWS "Revised Release on the Pressure along the Melting and
//   Sublimation Curves" (2011).
// * Enhancement factor: Greenspan, J. Res. NBS 80A (1976), water and ice sets;
//   the ice set is scaled at each pressure so that the saturation pressure is
//   continuous at the triple point.
//
// Every evaluation gives the logarithm and its slope with the temperature, so
// that the inverse (saturation_temperature.cpp) takes exact Newton steps. A
// memo carries the exponentials of one evaluation to the next, nearby one of
// a Newton iteration, which then takes short series instead of exp and log.
#include "psy/saturation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "psy/fast_exp.h"
#include "psy/psychro.h"
#include "psy/saturation_table.h"

namespace velmora::psy {
namespace {

constexpr double kTc = 647.096;             // K, critical point of water
constexpr double kLnPc = 10.001702600033083;  // ln(22064 kPa)
constexpr double kTTriple = 273.16;         // K
constexpr double kLnPTriple = -0.4915836111011716;  // ln(0.611657 kPa), the ice equation's reference

// Greenspan's fits hold over -100..100 °C; beyond, the coefficients keep their
// end values.
constexpr double kEnhTMin = -100.0, kEnhTMax = 100.0;


struct Pure {
    double e, lne, dlne;  // kPa, ln(e), d ln(e)/dt
};

// log1p for the small arguments of the library: the series, exact to
// rounding below this bound.
constexpr double kSmallLog = 0.01;
inline double log1pSeries(double u) {
    return u * (1 + u * (-1.0 / 2 + u * (1.0 / 3 + u * (-1.0 / 4 + u * (1.0 / 5 + u * (-1.0 / 6 +
                u * (1.0 / 7 + u * (-1.0 / 8))))))));
}
// exp(x), from y0 = exp(x0) when the memo holds a nearby x0.
inline double expFrom(double x, bool near, double x0, double y0) {
    return near && std::fabs(x - x0) < kSmallExp ? y0 * ExpSeries(x - x0) : FastExp(x);
}

template <bool kSlope = true>
inline Pure pureWater(double t, SaturationMemo& m) {
    const double T = t + kT0, iT = 1.0 / T;
    const double tau = std::max(1.0 - T * (1.0 / kTc), 0.0);
    const double s = std::sqrt(tau);
    const double t2 = tau * tau, t3 = t2 * tau, t6 = t3 * t3;
    const double sum = tau * (-7.85951783 + 1.84408259 * s) +
                       t3 * (-11.7866497 + 22.6807411 * s - 15.9618719 * tau) + 1.80122502 * t6 * tau * s;
    const double lne = kLnPc + kTc * iT * sum;
    m.e = expFrom(lne, m.valid, m.lne, m.e);
    m.lne = lne;
    if constexpr (!kSlope) return {m.e, lne, 0};
    const double dsum = -7.85951783 + 1.5 * 1.84408259 * s +
                        t2 * (3 * -11.7866497 + 3.5 * 22.6807411 * s - 4 * 15.9618719 * tau) +
                        7.5 * 1.80122502 * t6 * s;
    return {m.e, lne, -(kTc * sum * iT + dsum) * iT};
}

constexpr double kIceA1 = -0.212144006e2, kIceA2 = 0.273203819e2, kIceA3 = -0.610598130e1;
constexpr double kIceB1 = 0.333333333e-2, kIceB2 = 0.120666667e1, kIceB3 = 0.170333333e1;

// The three powers th^b1, th^b2, th^b3 from one logarithm and one exponential:
// th^b3 = th^1.5 th^(b3-1.5), th^b2 = th th^(b3-1.5) th^b1 th^r with the tiny
// remainder r of the exponents' decimals.
constexpr double kIceQ = kIceB3 - 1.5;
constexpr double kIceR = (kIceB2 - 1) - kIceQ - kIceB1;

template <bool kSlope = true>
inline Pure pureIce(double t, SaturationMemo& m) {
    const double T = t + kT0;
    if (!(T > 0)) {
        m.valid = false;
        return {0, -std::numeric_limits<double>::infinity(), 0};
    }
    const double th = T * (1.0 / kTTriple), ith = 1.0 / th;
    const double u = m.valid ? (T - m.T) / m.T : 1.0;
    if (std::fabs(u) < kSmallLog) {
        const double dl = log1pSeries(u);
        m.l += dl;
        m.q *= ExpSeries(kIceQ * dl);
    } else {
        m.l = std::log(th);
        m.q = FastExp(kIceQ * m.l);
    }
    m.T = T;
    const double l = m.l, q = m.q;
    const double p1 = ExpSmall(kIceB1 * l);
    const double p2 = th * q * p1 * (1 + kIceR * l);
    const double p3 = th * std::sqrt(th) * q;
    const double lne = kLnPTriple + (kIceA1 * p1 + kIceA2 * p2 + kIceA3 * p3) * ith;
    m.e = expFrom(lne, m.valid, m.lne, m.e);
    m.lne = lne;
    if constexpr (!kSlope) return {m.e, lne, 0};
    const double d = (kIceA1 * (kIceB1 - 1) * p1 + kIceA2 * (kIceB2 - 1) * p2 + kIceA3 * (kIceB3 - 1) * p3) *
                     (ith * ith * (1.0 / kTTriple));
    return {m.e, lne, d};
}

// Greenspan's alpha and ln(beta) with their slopes.
struct Coeffs {
    double a, da, lb, dlb;
};

inline Coeffs greenspanCoeffs(double t, bool ice) {
    const bool inside = t > kEnhTMin && t < kEnhTMax;
    const double u = std::clamp(t, kEnhTMin, kEnhTMax);
    Coeffs c;
    if (ice) {
        c.a = 3.64449e-4 + u * (2.93631e-5 + u * (4.88635e-7 + u * 4.36543e-9));
        c.da = 2.93631e-5 + u * (2 * 4.88635e-7 + u * 3 * 4.36543e-9);
        c.lb = -1.07271e1 + u * (7.61989e-2 + u * (-1.74771e-4 + u * 2.46721e-6));
        c.dlb = 7.61989e-2 + u * (2 * -1.74771e-4 + u * 3 * 2.46721e-6);
    } else {
        c.a = 3.53624e-4 + u * (2.93228e-5 + u * (2.61474e-7 + u * 8.57538e-9));
        c.da = 2.93228e-5 + u * (2 * 2.61474e-7 + u * 3 * 8.57538e-9);
        c.lb = -1.07588e1 + u * (6.32529e-2 + u * (-2.53591e-4 + u * 6.33784e-7));
        c.dlb = 6.32529e-2 + u * (2 * -2.53591e-4 + u * 3 * 6.33784e-7);
    }
    if (!inside) c.da = c.dlb = 0;
    return c;
}

// ln of the enhancement factor, limited to 0..1: below 0 the vapour pressure
// would exceed the total pressure, where the factor means nothing.
struct Enh {
    double E, dE;
};

// Greenspan's factor differs from that of the real-gas mixture (CoolProp
// HumidAir) by up to 7e-4 in its logarithm, most over ice and at the higher
// pressures. The difference, fitted by tools/fit_psychro.py at 70, 84.556 and
// 101.325 kPa over -40..90 °C, is nearly linear in the pressure:
//   water: sum a_k s^k + (P/100 kPa)(b0 + b1 s), s = t / 100 K
//   ice:   water's at the triple point + s (c0 + c1 s) + (P/100 kPa) d0 s,
//          s = (t - 0.01) / 100 K,
// so that the saturation pressure stays continuous at the triple point. The
// water branch is held at its ends beyond the fitted range.
constexpr double kCorrTMin = -40.0, kCorrTMax = 90.0;  // °C
constexpr double kCorrScale = 100.0;                    // K, and kPa
constexpr std::array<double, 5> kCorrWater = {2.443207554e-4, -3.082689879e-4, -1.776393239e-3, 3.885196733e-3,
                                              -2.117196938e-3};
constexpr std::array<double, 2> kCorrWaterP = {5.974676958e-5, -6.321421636e-5};
constexpr std::array<double, 2> kCorrIce = {-2.888560372e-4, -4.162857205e-4};
constexpr double kCorrIceP = -8.74067388e-4;

inline Enh waterCorrection(double t, double P) {
    const bool inside = t > kIceSwitch && t < kCorrTMax;
    const double s = std::clamp(t, kIceSwitch, kCorrTMax) * (1.0 / kCorrScale), p = P * (1.0 / kCorrScale);
    const auto& a = kCorrWater;
    const double v = a[0] + s * (a[1] + s * (a[2] + s * (a[3] + s * a[4]))) + p * (kCorrWaterP[0] + kCorrWaterP[1] * s);
    const double d = a[1] + s * (2 * a[2] + s * (3 * a[3] + s * 4 * a[4])) + p * kCorrWaterP[1];
    return {v, inside ? d * (1.0 / kCorrScale) : 0.0};
}

// Below its fitted range (frost points of dry cold air) the ice branch goes on
// along its slope at kCorrTMin, which follows the trend of the data there.
inline Enh iceCorrection(double t, double P) {
    const double s = (std::clamp(t, kCorrTMin, kIceSwitch) - kIceSwitch) * (1.0 / kCorrScale);
    const double p = P * (1.0 / kCorrScale);
    const double v = waterCorrection(kIceSwitch, P).E + s * (kCorrIce[0] + s * kCorrIce[1] + p * kCorrIceP);
    const double d = (kCorrIce[0] + 2 * s * kCorrIce[1] + p * kCorrIceP) * (1.0 / kCorrScale);
    if (t < kCorrTMin) return {v + (t - kCorrTMin) * d, d};
    return {v, t < kIceSwitch ? d : 0.0};
}

inline Enh enhancementCorrection(double t, double P, bool ice) {
    return ice ? iceCorrection(t, P) : waterCorrection(t, P);
}

// E = alpha (1 - e/P) + beta (P/e - 1) = alpha (1 - e/P) + (P - e) beta/e, with
// beta/e = exp(ln beta - ln e) taken beside e itself rather than after it.
template <bool kSlope>
inline Enh enhancement(double t, const Pure& p, double P, bool ice, SaturationMemo& m) {
    const Coeffs c = greenspanCoeffs(t, ice);
    const double gl = c.lb - p.lne;
    const double g = m.g = expFrom(gl, m.valid, m.gl, m.g);
    m.gl = gl;
    const double eP = p.e * (1.0 / P);
    const double E = c.a * (1 - eP) + (P - p.e) * g;
    if (!(E > 0)) return {0, 0};
    if (E > 1) return {1, 0};
    if constexpr (!kSlope) return {E, 0};
    return {E, c.da * (1 - eP) - c.a * eP * p.dlne + g * ((P - p.e) * (c.dlb - p.dlne) - p.e * p.dlne)};
}

// Exponent that joins the ice branch to the water branch at the triple point:
// a function of P alone, from constants of the two equations at 0.01 °C.
struct Join {
    double ew, ei, aw, bw, ai, bi, lnRatio;
};

const Join& joinConstants() {
    static const Join j = [] {
        SaturationMemo mw, mi;
        const Pure w = pureWater(kIceSwitch, mw), i = pureIce(kIceSwitch, mi);
        const Coeffs cw = greenspanCoeffs(kIceSwitch, false), ci = greenspanCoeffs(kIceSwitch, true);
        return Join{w.e, i.e, cw.a, FastExp(cw.lb), ci.a, FastExp(ci.lb), w.lne - i.lne};
    }();
    return j;
}

inline double lnJoin(double P) {
    const Join& j = joinConstants();
    const double ew = std::clamp(j.aw * (1 - j.ew / P) + j.bw * (P / j.ew - 1), 0.0, 1.0);
    const double ei = std::clamp(j.ai * (1 - j.ei / P) + j.bi * (P / j.ei - 1), 0.0, 1.0);
    return ew - ei + j.lnRatio;
}

// Pure part, enhancement and join at t; the memo follows the evaluation.
struct LnParts {
    Pure p;
    Enh en;
    double lnf;
};

template <bool kSlope = true>
inline LnParts evaluate(double t, double P, SaturationMemo& m) {
    const bool ice = t < kIceSwitch;
    if (m.ice != ice) m.valid = false;
    const Pure p = ice ? pureIce<kSlope>(t, m) : pureWater<kSlope>(t, m);
    Enh en = enhancement<kSlope>(t, p, P, ice, m);
    const Enh corr = enhancementCorrection(t, P, ice);
    en.dE += corr.dE;
    double lnf = en.E + corr.E;
    if (ice) {
        if (m.joinP != P) {
            m.joinP = P;
            m.lnJoin = lnJoin(P);
        }
        lnf += m.lnJoin;
    }
    m.valid = p.e > 0;
    m.ice = ice;
    return {p, en, lnf};
}


}  // namespace

SaturationTerms SaturationTermsAt(double t, bool ice) {
    SaturationMemo memo;
    const Pure p = ice ? pureIce<false>(t, memo) : pureWater<false>(t, memo);
    const Coeffs c = greenspanCoeffs(t, ice);
    // Greenspan: E = alpha (1 - e/P) + beta (P/e - 1) = (alpha - beta) + P beta/e - alpha e / P.
    const double g = FastExp(c.lb - p.lne);  // beta / e
    SaturationTerms s{p.lne, c.a - p.e * g, g, -c.a * p.e};
    // The correction to the real-gas mixture is linear in P.
    const double k0 = enhancementCorrection(t, 0.0, ice).E;
    s.m += k0;
    s.b += (enhancementCorrection(t, kCorrScale, ice).E - k0) * (1.0 / kCorrScale);
    if (ice) {  // lnJoin(P), in the same three terms
        const Join& j = joinConstants();
        s.m += (j.aw - j.bw) - (j.ai - j.bi) + j.lnRatio;
        s.b += j.bw / j.ew - j.bi / j.ei;
        s.c += -j.aw * j.ew + j.ai * j.ei;
    }
    return s;
}

Saturation SaturationAt(double t, double P, SaturationMemo& memo) {
    Saturation s;
    if (SaturationTable::Instance().At<true>(t, P, s)) return s;
    const LnParts v = evaluate(t, P, memo);
    const double f = ExpSmall(v.lnf);
    return {v.p.e * f, v.p.lne + v.lnf, v.p.dlne + v.en.dE, f};
}

Saturation SaturationAt(double t, double P) {
    SaturationMemo memo;
    return SaturationAt(t, P, memo);
}

Saturation SaturationWithoutSlope(double t, double P) {
    Saturation s;
    if (SaturationTable::Instance().At<false>(t, P, s)) return s;
    SaturationMemo memo;
    const LnParts v = evaluate<false>(t, P, memo);
    const double f = ExpSmall(v.lnf);
    return {v.p.e * f, v.p.lne + v.lnf, std::numeric_limits<double>::quiet_NaN(), f};
}

Saturation SaturationPressureOnly(double t, double P) {
    Saturation s;
    if (SaturationTable::Instance().PressureAt(t, P, s)) return s;
    return SaturationWithoutSlope(t, P);
}

double LnSaturation(double t, double P, SaturationMemo& memo, double& dlnps) {
    Saturation s;
    if (SaturationTable::Instance().At<true>(t, P, s)) {
        dlnps = s.dlnps;
        return s.lnps;
    }
    const LnParts v = evaluate(t, P, memo);
    dlnps = v.p.dlne + v.en.dE;
    return v.p.lne + v.lnf;
}

double SaturationPressureAtZero(double P) {
    Saturation s;
    if (SaturationTable::Instance().At<false>(0.0, P, s)) return s.ps;
    struct Zero {
        Pure p;
        Coeffs c;
        double g;  // beta / e
    };
    static const Zero z = [] {
        const Coeffs c = greenspanCoeffs(0.0, true);
        SaturationMemo m;
        const Pure p = pureIce(0.0, m);
        return Zero{p, c, FastExp(c.lb - p.lne)};
    }();
    const double E = std::clamp(z.c.a * (1 - z.p.e * (1.0 / P)) + (P - z.p.e) * z.g, 0.0, 1.0);
    return z.p.e * ExpSmall(E + lnJoin(P) + iceCorrection(0.0, P).E);
}

double LnSaturationAtTriplePoint(double P) {
    const Join& j = joinConstants();
    const double ewater = std::clamp(j.aw * (1 - j.ew / P) + j.bw * (P / j.ew - 1), 0.0, 1.0);
    return kLnPTriple + ewater + waterCorrection(kIceSwitch, P).E;
}

double LnIceJoin(double P) { return lnJoin(P); }

double EnhancementCorrection(double t, double P, bool ice) { return enhancementCorrection(t, P, ice).E; }

}  // namespace velmora::psy

namespace velmora {

double SaturationPressure(double t, double P) { return psy::SaturationAt(t, P).ps; }

double PureSaturationPressure(double t) {
    psy::SaturationMemo memo;
    return t >= psy::kIceSwitch ? psy::pureWater(t, memo).e : psy::pureIce(t, memo).e;
}

}  // namespace velmora
