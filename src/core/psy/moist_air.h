#pragma once
// The moist-air property model on dry bulb t (°C), humidity ratio W (kg/kg)
// and pressure P (kPa): enthalpy, specific heat, volume, density, the enthalpy
// of the water at a wet bulb, and the closed forms and solves that invert them.
// Internal to the library; the program calls psychro.h.
//
// Enthalpy per kg dry air h = ha(t, P) + W * (hv(t, P) + phi(t) * pv): the
// dry-air enthalpy, the vapour enthalpy and a real-gas term linear in the
// vapour pressure; volume from a second-virial mixture Z = 1 + B_mix P/(R T).
// The enthalpies hold at kPRef and follow the pressure by the virial mixture's
// residual enthalpy (B - T dB/dT) P: per kg dry air P A_aa / Ma, and per kg
// of water P (2 A_aw - A_aa) / Mw, with A = B - T dB/dT from the same second
// virial coefficients as the volume.
// Coefficients fitted by tools/fit_psychro.py to the CoolProp HumidAir grids
// at 70, 84.556 and 101.325 kPa (real-gas model of Herrmann, Kretzschmar and
// Gatley, 2009). Zero: dry air at 0 °C and liquid water at 0 °C, at kPRef.
#include <algorithm>
#include <cmath>

#include "psy/fast_exp.h"
#include "psy/saturation.h"

namespace velmora::psy {

constexpr double kEps = 18.015268 / 28.966;  // Mw / Ma
constexpr double kRu = 8.314462618;          // J/(mol·K)
constexpr double kMa = 28.966e-3;            // kg/mol
constexpr double kMw = 18.015268e-3;         // kg/mol

inline double PvFromW(double W, double P) { return P * W / (kEps + W); }
inline double WFromPv(double pv, double P) { return kEps * pv / (P - pv); }

constexpr double kPRef = 101.325;  // kPa

// Second virial coefficients B = b0 + b1/T + b2/T^2 (cm³/mol) of air-air and
// air-water; their fit covers -60..250 °C, held at its ends beyond.
constexpr double kBaa0 = 35.5297783, kBaa1 = -8765.798586, kBaa2 = -1257349.838;
constexpr double kBaw0 = 67.44146992, kBaw1 = -30568.08955, kBaw2 = 452202.4917;
constexpr double kVirialTMin = -60.0, kVirialTMax = 250.0;
constexpr double kCm3 = 1e-6;  // m³ per cm³

// 1 / T at which the virial fit is taken: iTt = 1 / (t + kT0) inside its
// range, its ends' values beyond.
inline double VirialInvT(double t, double iTt) {
    constexpr double kInvLo = 1.0 / (kVirialTMin + kT0), kInvHi = 1.0 / (kVirialTMax + kT0);
    return t <= kVirialTMin ? kInvLo : t >= kVirialTMax ? kInvHi : iTt;
}

// The pressure terms of the enthalpies, kJ/kg per kPa, and their slopes with t:
// dry air (per kg dry air) and the vapour's (per kg of water).
struct PressureTerms {
    double a, x, da, dx;
};
// iT = 1 / (t + kT0), shared with the other terms of the same temperature.
inline PressureTerms PressureTermsAt(double t, double iTt) {
    const bool inside = t > kVirialTMin && t < kVirialTMax;
    const double iT = VirialInvT(t, iTt);
    // A = B - T dB/dT = b0 + 2 b1/T + 3 b2/T^2; dA/dT = -(2 b1/T^2 + 6 b2/T^3).
    const double aaa = kBaa0 + iT * (2 * kBaa1 + iT * 3 * kBaa2);
    const double aaw = kBaw0 + iT * (2 * kBaw1 + iT * 3 * kBaw2);
    const double daaa = inside ? -iT * iT * (2 * kBaa1 + iT * 6 * kBaa2) : 0.0;
    const double daaw = inside ? -iT * iT * (2 * kBaw1 + iT * 6 * kBaw2) : 0.0;
    // m³/mol x kPa = kJ/mol
    constexpr double kPerKgAir = kCm3 / kMa, kPerKgWater = kCm3 / kMw;
    return {aaa * kPerKgAir, (2 * aaw - aaa) * kPerKgWater, daaa * kPerKgAir, (2 * daaw - daaa) * kPerKgWater};
}

// At kPRef: dry air, and the vapour.
inline double HaDryRef(double t) { return t * (1.005666456 + t * (7.143103557e-06 + t * 1.327411005e-07)); }
inline double DHaDryRef(double t) { return 1.005666456 + t * (2 * 7.143103557e-06 + t * 3 * 1.327411005e-07); }
inline double Hv0Ref(double t) { return 2500.613843 + t * (1.852687528 + t * (3.392217134e-04 + t * -9.358407983e-07)); }
inline double DHv0Ref(double t) { return 1.852687528 + t * (2 * 3.392217134e-04 + t * 3 * -9.358407983e-07); }

// The enthalpies at P.
struct DryAndVapour {
    double ha, dha, hv, dhv;
};
inline DryAndVapour EnthalpiesAt(double t, double P, double iT) {
    const PressureTerms k = PressureTermsAt(t, iT);
    const double dP = P - kPRef;
    return {HaDryRef(t) + dP * k.a, DHaDryRef(t) + dP * k.da, Hv0Ref(t) + dP * k.x, DHv0Ref(t) + dP * k.dx};
}
inline DryAndVapour EnthalpiesAt(double t, double P) { return EnthalpiesAt(t, P, 1.0 / (t + kT0)); }
inline double HaDry(double t, double P) { return HaDryRef(t) + (P - kPRef) * PressureTermsAt(t, 1.0 / (t + kT0)).a; }
inline double Hv0(double t, double P) { return Hv0Ref(t) + (P - kPRef) * PressureTermsAt(t, 1.0 / (t + kT0)).x; }

// Real-gas term of the vapour enthalpy, kJ/kg per kPa of vapour pressure; held
// at its -40 °C value below, where the vapour pressure makes it negligible.
constexpr double kPhiTMin = -40.0;
constexpr double kPhiOffset = -1.980051672e-3;  // kJ/kg per kPa
constexpr double kInvTPhiMin = 1.0 / (kPhiTMin + kT0);
inline double PhiVap(double t, double iTt) {
    const double iT = t < kPhiTMin ? kInvTPhiMin : iTt;
    return kPhiOffset - FastExp(-6.620547751 + iT * (1550.33836 + iT * 51338.10335));
}
inline double PhiVap(double t) { return PhiVap(t, 1.0 / (t + kT0)); }
// phi and its slope.
struct PhiSlope {
    double phi, dphi;
};
inline PhiSlope PhiVapWithSlope(double t, double iTt) {
    const double iT = t < kPhiTMin ? kInvTPhiMin : iTt;
    const double e = -FastExp(-6.620547751 + iT * (1550.33836 + iT * 51338.10335));
    return {kPhiOffset + e, t < kPhiTMin ? 0.0 : e * (-(1550.33836 + 2 * 51338.10335 * iT) * iT * iT)};
}
inline PhiSlope PhiVapWithSlope(double t) { return PhiVapWithSlope(t, 1.0 / (t + kT0)); }

// Enthalpy per kg dry air (kJ/kg) with its partial derivatives: dh/dt at constant W (the specific
// heat per kg dry air) and dh/dW at constant t.
struct EnthalpySlope {
    double h, dt, dW;
};
// The terms of the enthalpy at one dry bulb and P, for a state whose solve
// has them already.
struct EnthalpyTerms {
    DryAndVapour e;
    PhiSlope phi;
};
inline EnthalpyTerms EnthalpyTermsAt(double t, double P) {
    const double iT = 1.0 / (t + kT0);
    return {EnthalpiesAt(t, P, iT), PhiVapWithSlope(t, iT)};
}
inline EnthalpySlope EnthalpyWithSlope(double W, double P, const EnthalpyTerms& k) {
    const double iw = 1.0 / (kEps + W);
    const double pv = P * W * iw;
    const double dpv = P * kEps * iw * iw;
    const DryAndVapour& e = k.e;
    return {e.ha + W * (e.hv + k.phi.phi * pv), e.dha + W * (e.dhv + k.phi.dphi * pv),
            e.hv + k.phi.phi * (pv + W * dpv)};
}
inline EnthalpySlope EnthalpyWithSlope(double t, double W, double P) {
    return EnthalpyWithSlope(W, P, EnthalpyTermsAt(t, P));
}

// Saturated air at t, where pv = ps: enthalpy h = ha + ws (hv0 + phi ps) and
// its slope along the saturation curve; also ws and d ws/dt. At and above the
// boiling point (ps >= P) the humidity ratio is infinite.
struct SaturatedEnthalpy {
    double h, dh, ws, dws;
};
inline SaturatedEnthalpy SaturatedEnthalpyAt(double t, double ps, double dlnps, double P) {
    // W dpv/dW = ps (P - ps) / P at W = ws.
    const double gap = P - ps, ig = 1.0 / gap;
    const double ws = kEps * ps * ig;
    const double dws = ws * P * dlnps * ig;
    const double iT = 1.0 / (t + kT0);
    const PhiSlope ph = PhiVapWithSlope(t, iT);
    const DryAndVapour e = EnthalpiesAt(t, P, iT);
    return {e.ha + ws * (e.hv + ph.phi * ps),
            e.dha + ws * (e.dhv + ph.dphi * ps) + (e.hv + ph.phi * ps * (1 + gap / P)) * dws, ws, dws};
}

// Enthalpy of the water at a wet bulb, kJ/kg, and its heat capacity: liquid
// (the integral of the heat-capacity quartic) or ice.
inline double HLiquid(double t) {
    return t * (4.2113407 + t * (-0.0022883491 / 2 + t * (5.3389636e-05 / 3 +
                t * (-4.8856259e-07 / 4 + t * (1.9154158e-09 / 5)))));
}
inline double CLiquid(double t) {
    return 4.2113407 + t * (-0.0022883491 + t * (5.3389636e-05 + t * (-4.8856259e-07 + t * 1.9154158e-09)));
}
inline double HIce(double t) { return -333.43 + t * (2.097 + t * 0.00385); }
inline double CIce(double t) { return 2.097 + 2 * 0.00385 * t; }

// Volume per kg dry air (m³/kg) and compressibility of the mixture; x is the
// vapour's mole fraction W / (eps + W), which the caller has already.
double VolumeOf(double t, double x, double W, double P, double& z);
// Humidity ratio of moist air of density ro at t and P (the density is a ratio
// of polynomials in the vapour mole fraction: a quadratic), and its slope with t.
double WFromDensity(double t, double ro, double P, double& dWdt, bool& ok);

// The root above -eps of a W^2 + b W + c = 0: the equations in W that lead
// here are monotonic for W > -eps, where exactly one root lies.
double HumidityRoot(double a, double b, double c, bool& ok);

// Humidity ratio from dry bulb and enthalpy (quadratic in W).
double WFromEnthalpy(double t, double h, double P, bool& ok);
// Dry bulb at which the enthalpy at humidity ratio W equals h.
double TempFromEnthalpy(double h, double W, double P, bool& ok);

}  // namespace velmora::psy
