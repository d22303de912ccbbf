#include "sitedata/design_wet_bulb.h"

#include <algorithm>
#include <cmath>

#include "common/constants.h"
namespace velmora {
namespace {

constexpr double kT0 = kZeroCelsius;
constexpr double kTc = 647.096;             // K, critical temperature of water
constexpr double kPc = 22064.0;             // kPa, critical pressure
constexpr double kWp[6] = {-7.85951783, 1.84408259, -11.7866497, 22.6807411, -15.9618719, 1.80122502};
constexpr double kTt = 273.16;              // K, triple point
constexpr double kPt = 0.611657;            // kPa
constexpr double kSubA[3] = {-0.212144006e2, 0.273203819e2, -0.610598130e1};
constexpr double kSubB[3] = {0.333333333e-2, 0.120666667e1, 0.170333333e1};

constexpr double kEps = 0.621945;           // molar mass ratio water / dry air
constexpr double kCpa = 1.006;              // kJ/(kg K), dry air
constexpr double kCpv = 1.86;               // kJ/(kg K), water vapour
constexpr double kHfg0 = 2501.0;            // kJ/kg, evaporation at 0 °C
constexpr double kCw = 4.186;               // kJ/(kg K), liquid water
constexpr double kCi = 2.1;                 // kJ/(kg K), ice
constexpr double kHif = 333.4;              // kJ/kg, fusion

constexpr double kBracketStep = 5.0;        // K, widening of the lower bracket
constexpr int kBisections = 60;             // halvings: far below double precision
constexpr int kMaxWidenings = 100;          // 500 K below the dew point is no state

double iceVapourPressure(double t) {
    const double theta = (t + kT0) / kTt;
    double s = 0;
    for (int i = 0; i < 3; ++i) s += kSubA[i] * std::pow(theta, kSubB[i]);
    return kPt * std::exp(s / theta);
}

double humidityRatio(double pw, double P) { return kEps * pw / (P - pw); }

}  // namespace

double WaterVapourPressure(double t) {
    const double T = t + kT0;
    const double tau = 1.0 - T / kTc;
    const double s = kWp[0] * tau + kWp[1] * std::pow(tau, 1.5) + kWp[2] * std::pow(tau, 3) +
                     kWp[3] * std::pow(tau, 3.5) + kWp[4] * std::pow(tau, 4) + kWp[5] * std::pow(tau, 7.5);
    return kPc * std::exp(kTc / T * s);
}

double DesignWetBulb(double t, double tdp, double P) {
    tdp = std::min(tdp, t);
    const double W = humidityRatio(WaterVapourPressure(tdp), P);
    const double h = kCpa * t + W * (kHfg0 + kCpv * t);
    auto f = [&](double tw) {
        const bool ice = tw < 0;
        const double ws = humidityRatio(ice ? iceVapourPressure(tw) : WaterVapourPressure(tw), P);
        const double hw = ice ? -kHif + kCi * tw : kCw * tw;
        return kCpa * tw + ws * (kHfg0 + kCpv * tw) - (ws - W) * hw - h;
    };
    double lo = tdp - kBracketStep, hi = t;
    if (!(f(hi) > 0)) return t;
    for (int i = 0; i < kMaxWidenings && f(lo) > 0; ++i) lo -= kBracketStep;
    for (int i = 0; i < kBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (f(mid) > 0) hi = mid;
        else lo = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace velmora
