// The temperature of a given saturation pressure: the dew point of every
// state. Mostly DewPointTable's start is the root itself; elsewhere (beside
// the model's kinks, beyond the table) Newton steps on the model's ln(ps),
// which is nearly linear in 1/T, from that start or the fits below.
#include <algorithm>
#include <array>
#include <cmath>

#include "psy/dew_point_table.h"
#include "psy/fast_log.h"
#include "psy/psychro.h"
#include "psy/root_find.h"
#include "psy/saturation.h"
#include "psy/saturation_table.h"

namespace velmora::psy {
namespace {

// Start of the inverse (tools/fit_psychro_start.py), per branch, in y = ln(p):
// 1/T of the pure saturation pressure, Greenspan's alpha, and his beta over
// the pure saturation pressure, so that the start is 1/u(y - E) with the
// enhancement exponent E = a(y) (1 - p/P) + g(y) (P - p) (plus the ice
// branch's join). Within 0.0012 K over -100..100 °C and 60..130 kPa; beyond,
// the fits' ends (and the Newton steps) take over.
constexpr std::array<double, 8> kWaterU = {0.003569892505,   -0.0001856327814, -1.220922292e-06,
                                          -5.679416127e-08, -2.149539604e-09, 5.519541662e-11,
                                          -1.632934084e-11, 3.335478741e-12};
constexpr std::array<double, 6> kWaterA = {0.0005761263346, 0.0004974765802,  0.0001021113377,
                                          6.679267373e-05, -6.689907482e-06, 2.795830733e-06};
constexpr std::array<double, 7> kWaterG = {3.263887203e-05, -4.203575728e-06, 2.727865291e-07,
                                          -3.983620001e-08, 5.226279536e-09, -3.782775931e-10,
                                          7.951307263e-11};
constexpr std::array<double, 6> kIceU = {0.003580845639,   -0.0001628042558, -7.964344063e-08,
                                        -1.037242673e-08, -4.086257038e-10, -7.131999765e-12};
constexpr std::array<double, 6> kIceA = {0.0005484154396, 0.0004235621124, 9.080524492e-05,
                                        1.126563174e-05, 5.996231943e-07, 1.25806242e-08};
constexpr std::array<double, 7> kIceG = {3.473478647e-05, -2.014353517e-06, 7.598477282e-07,
                                        8.790219635e-08, 5.236396429e-09,  1.298923759e-10,
                                        2.252209371e-12};
constexpr double kWaterFitTop = 4.619250529;    // ln p at 100 °C
constexpr double kIceFitBottom = -13.47557768;  // ln p at -100 °C
constexpr double kFitPMin = 60.0, kFitPMax = 130.0;  // kPa: the error bound holds here

// Newton on ln(ps) in u = 1/T, where ln(ps) is nearly linear: the error left
// after a step is below 5e-4 step^2 (K), so a step below this leaves less than
// 1e-11 K. The cap covers starts far outside the fitted range.
constexpr double kSatTempDone = 1e-4;  // K
// From a fitted start (within 0.0012 K) one step leaves less than 2e-9 K: a
// first step below this ends the solve.
constexpr double kSatTempDoneFromFit = 2e-3;  // K
constexpr int kSatTempCap = 60;
constexpr double kSatTempTop = 373.9;  // °C, just below the critical point


// Polynomial by Estrin's scheme (pairs, then pairs of pairs): a short
// dependency chain.
template <size_t N>
inline double poly(const std::array<double, N>& c, double x) {
    static_assert(N >= 4 && N <= 8, "the fits have 4 to 8 coefficients");
    const double x2 = x * x, x4 = x2 * x2;
    auto at = [&](size_t i) { return i < N ? c[i] : 0.0; };
    const double low = (at(0) + at(1) * x) + x2 * (at(2) + at(3) * x);
    const double high = (at(4) + at(5) * x) + x2 * (at(6) + at(7) * x);
    return low + x4 * high;
}

template <size_t N>
constexpr std::array<double, N - 1> derivative(const std::array<double, N>& c) {
    std::array<double, N - 1> d{};
    for (size_t i = 1; i < N; ++i) d[i - 1] = static_cast<double>(i) * c[i];
    return d;
}
constexpr auto kWaterDU = derivative(kWaterU);
constexpr auto kIceDU = derivative(kIceU);

}  // namespace

SaturationTemperatureGuess GuessSaturationTemperature(double p, double P) {
    const double y = FastLog(p);
    double tStart, dtdy;
    bool settled;
    if (P >= kFitPMin && P <= kFitPMax && DewPointTable::Instance().Start(y, P, 1.0 / P, tStart, dtdy, settled))
        return {tStart, 1.0 / dtdy, true, y, true, settled};
    // Beyond the table: the fits below.
    const bool ice = y < LnSaturationAtTriplePoint(P);
    const double r = p / P;
    double u, du;
    bool fitted;
    if (ice) {
        const double v = std::max(y, kIceFitBottom);
        const double E = poly(kIceA, v) * (1 - r) + poly(kIceG, v) * P * (1 - r) + LnIceJoin(P);
        const double w = std::max(y - E, kIceFitBottom);
        u = poly(kIceU, w) + kIceU[1] * (y - E - w);
        du = poly(kIceDU, w);
        fitted = y > kIceFitBottom;
    } else {
        const double v = std::min(y, kWaterFitTop);
        const double E = poly(kWaterA, v) * (1 - r) + poly(kWaterG, v) * P * (1 - r);
        const double w = std::min(y - E, kWaterFitTop);
        u = poly(kWaterU, w) + kWaterU[1] * (y - E - w);
        du = poly(kWaterDU, w);
        fitted = y < kWaterFitTop;
    }
    const double uLo = 1.0 / (kSatTempTop + kT0), uHi = 1.0 / (kAbsZero + kT0 + 1.0);
    u = std::clamp(u, uLo, uHi);
    // dy/dt = -u^2 / (du/dy)
    fitted = fitted && p > 0 && P >= kFitPMin && P <= kFitPMax;
    const double dlnps = -u * u / du;
    // The fits stand for Greenspan's factor alone: the correction to the
    // real-gas mixture moves the temperature by -correction / slope.
    const double t = 1.0 / u - kT0;
    return {t - EnhancementCorrection(t, P, ice) / dlnps, dlnps, fitted, y, false, false};
}

double SaturationTemperature(double p, double P, bool& ok, double* slope) {
    if (!(p > 0)) {
        ok = true;
        return kAbsZero;
    }
    return SaturationTemperature(p, P, GuessSaturationTemperature(p, P), ok, slope);
}

double SaturationTemperature(double p, double P, const SaturationTemperatureGuess& guess, bool& ok, double* slope) {
    ok = true;
    if (!(p > 0)) return kAbsZero;
    // A root where the table answers (see below): the table's start, where
    // settled, is the root itself.
    const bool inTable = p < SaturationTable::kMaxPsOverP * P;
    if (guess.settled && inTable) {
        if (slope) *slope = guess.dlnps;
        return guess.t;
    }
    const double target = guess.lnp;
    SaturationMemo memo;
    // A root where the table answers: its trial steps take the table's
    // logarithm alone (no exponential, no check against P).
    const SaturationTable& table = SaturationTable::Instance();
    const double iP = 1.0 / P;
    // Newton in u = 1/T on r(T) = ln ps - ln p, kept inside a bracket in T:
    // u' = u + r / (T^2 dr/dT), that is T' = T D / (D + r) with D = T dr/dT.
    double lo = kAbsZero + kT0, hi = kSatTempTop + kT0;
    double T = guess.t + kT0;
    double d = 0;
    double done = guess.fitted && !guess.fromTable ? kSatTempDoneFromFit : kSatTempDone;
    for (int i = 0; i < kSatTempCap; ++i) {
        double lnps;
        if (!(inTable && table.LnAt(T - kT0, P, iP, lnps, d))) lnps = LnSaturation(T - kT0, P, memo, d);
        const double r = lnps - target;
        if (r == 0) {
            if (slope) *slope = d;
            return T - kT0;
        }
        if (r > 0) hi = T;
        else lo = T;
        // T D / (D + r) as a step from T, so that a start at the root
        // (a residual below the rounding of D) stays where it is.
        const double D = d * T;
        double next = T - T * r / (D + r);
        if (!(next >= lo && next <= hi)) next = 0.5 * (lo + hi);
        const bool acrossIce = (next - kT0 < kIceSwitch) != (T - kT0 < kIceSwitch);
        if (std::fabs(next - T) <= (acrossIce ? kSatTempDone * kAcrossKink : done)) {
            if (slope) *slope = d;
            return next - kT0;
        }
        done = kSatTempDone;
        T = next;
    }
    if (slope) *slope = d;
    ok = false;
    return T - kT0;
}

}  // namespace velmora::psy

namespace velmora {

double BoilingPoint(double P) {
    bool ok;
    return psy::SaturationTemperature(P, P, ok);
}

}  // namespace velmora
