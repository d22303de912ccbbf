#pragma once
// The moist-air property model on dry bulb t (°C), humidity ratio W (kg/kg)
// and pressure P (kPa): enthalpy, specific heat, volume, density, the enthalpy
// of the water at a wet bulb, and the closed forms and solves that invert them.
// Internal to the library; the program calls psychro.h.
//
// Enthalpy per kg dry air h = ha(t) + W * (hv0(t) + phi(t) * pv): the dry-air
// enthalpy, the ideal-gas vapour enthalpy and a real-gas term linear in the
// vapour pressure; volume from a second-virial mixture Z = 1 + B_mix P/(R T).
// Coefficients fitted by tools/fit_psychro.py to the CoolProp HumidAir grid
// (real-gas model of Herrmann, Kretzschmar and Gatley, 2009). Zero: dry air at
// 0 °C and liquid water at 0 °C.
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

inline double HaDry(double t) { return t * (1.005705512 + t * (8.185268521e-06 + t * 1.057691522e-07)); }
inline double DHaDry(double t) { return 1.005705512 + t * (2 * 8.185268521e-06 + t * 3 * 1.057691522e-07); }
inline double Hv0(double t) { return 2500.39482 + t * (1.865970344 + t * (3.97792427e-05 + t * 1.14084074e-06)); }
inline double DHv0(double t) { return 1.865970344 + t * (2 * 3.97792427e-05 + t * 3 * 1.14084074e-06); }

// Real-gas term of the vapour enthalpy, kJ/kg per kPa of vapour pressure; held
// at its -40 °C value below, where the vapour pressure makes it negligible.
constexpr double kPhiTMin = -40.0;
inline double PhiVap(double t) {
    const double iT = 1.0 / (std::max(t, kPhiTMin) + kT0);
    return -FastExp(-6.620547751 + iT * (1550.33836 + iT * 51338.10335));
}
// phi and its slope.
struct PhiSlope {
    double phi, dphi;
};
inline PhiSlope PhiVapWithSlope(double t) {
    const double iT = 1.0 / (std::max(t, kPhiTMin) + kT0);
    const double phi = -FastExp(-6.620547751 + iT * (1550.33836 + iT * 51338.10335));
    return {phi, t < kPhiTMin ? 0.0 : phi * (-(1550.33836 + 2 * 51338.10335 * iT) * iT * iT)};
}

// Enthalpy per kg dry air (kJ/kg) with its partial derivatives: dh/dt at constant W (the specific
// heat per kg dry air) and dh/dW at constant t.
struct EnthalpySlope {
    double h, dt, dW;
};
inline EnthalpySlope EnthalpyWithSlope(double t, double W, double P) {
    const PhiSlope phi = PhiVapWithSlope(t);
    const double iw = 1.0 / (kEps + W);
    const double pv = P * W * iw;
    const double hv = Hv0(t);
    const double dpv = P * kEps * iw * iw;
    return {HaDry(t) + W * (hv + phi.phi * pv), DHaDry(t) + W * (DHv0(t) + phi.dphi * pv),
            hv + phi.phi * (pv + W * dpv)};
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
    const PhiSlope ph = PhiVapWithSlope(t);
    const double hv = Hv0(t);
    return {HaDry(t) + ws * (hv + ph.phi * ps),
            DHaDry(t) + ws * (DHv0(t) + ph.dphi * ps) + (hv + ph.phi * ps * (1 + gap / P)) * dws, ws, dws};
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

// Volume per kg dry air (m³/kg) and compressibility of the mixture.
double VolumeOf(double t, double W, double P, double& z);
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
