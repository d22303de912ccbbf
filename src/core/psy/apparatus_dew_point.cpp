// Apparatus dew point: where the straight coil line from the on-coil through
// the off-coil state (in dry bulb and enthalpy) first meets saturation beyond
// the off-coil state.
#include <algorithm>
#include <cmath>
#include <limits>

#include "psy/moist_air.h"
#include "psy/psy_status.h"
#include "psy/psychro.h"
#include "psy/root_find.h"

namespace velmora {
namespace {

// The walk along the line: steps of at most 0.5 K and 1 kJ/kg, so that no
// crossing of the saturation curve is stepped over, within these limits.
constexpr double kStepDb = 0.5, kStepHa = 1.0;
constexpr int kStepCap = 20000;
constexpr double kWalkTMin = -100.0, kWalkTMax = 200.0, kWalkHaMin = -150.0;
constexpr double kAdpDone = 1e-7;  // a Newton step in the line parameter after which the error is below 1e-12
constexpr int kAdpCap = 60;
constexpr double kSaturatedTol = 1e-9;

// Saturated minus line enthalpy at the line parameter s, and its slope.
struct Gap {
    double g, dg;
};

double apparatusDewPoint(const AirStateRec& on, const AirStateRec& off, double& bf, psy::Status& st) {
    const double P = off.pa;
    bf = 0;
    const double dt = off.db - on.db, dh = off.ha - on.ha;
    if (!std::isfinite(dt) || !std::isfinite(dh) || !(P > 0)) {
        st.Raise(psyBadInput);
        return off.db;
    }
    psy::SaturationMemo memo;
    auto gapWithSlope = [&](double s) -> Gap {
        const double t = off.db + s * dt;
        const psy::Saturation sat = psy::SaturationAt(t, P, memo);
        if (!(sat.ps < P)) return {std::numeric_limits<double>::infinity(), 0};
        const psy::SaturatedEnthalpy hs = psy::SaturatedEnthalpyAt(t, sat.ps, sat.dlnps, P);
        return {hs.h - (off.ha + s * dh), hs.dh * dt - dh};
    };
    auto gap = [&](double s) { return gapWithSlope(s).g; };
    const double g0 = gap(0);
    if (std::fabs(g0) <= kSaturatedTol * (1 + std::fabs(off.ha))) return off.db;  // already saturated
    if (g0 < 0) {
        st.Raise(psyImpossible);  // the off-coil state lies above saturation
        return off.db;
    }
    if (dt == 0 && dh == 0) {
        st.Raise(psyNoSaturation);
        return off.db;
    }
    // Walk away from the on-coil state until the gap changes sign; the first
    // change is the apparatus dew point.
    const double ds = 1.0 / std::max({std::fabs(dt) / kStepDb, std::fabs(dh) / kStepHa, 1e-6});
    double s0 = 0, gs0 = g0;
    for (int i = 1; i <= kStepCap; ++i) {
        const double s1 = i * ds;
        const double t1 = off.db + s1 * dt;
        if (t1 < kWalkTMin || t1 > kWalkTMax || off.ha + s1 * dh < kWalkHaMin) break;
        const double gs1 = gap(s1);
        if (std::isfinite(gs1) && gs1 <= 0) {
            // Newton on minus the gap, which rises through zero between s0
            // and s1, from where the chord crosses.
            auto rising = [&](double s) {
                const Gap g = gapWithSlope(s);
                return psy::NewtonPoint{-g.g, -g.dg};
            };
            double s = s0 + (s1 - s0) * gs0 / (gs0 - gs1);
            if (!psy::NewtonInBracket(rising, s0, s1, s, kAdpDone, kAdpCap, s)) {
                st.Raise(psyNoConvergence);
                return off.db;
            }
            bf = s / (1 + s);
            return off.db + s * dt;
        }
        if (std::isfinite(gs1)) {
            s0 = s1;
            gs0 = gs1;
        }
    }
    st.Raise(psyNoSaturation);
    return off.db;
}

}  // namespace

double ApparatusDewPoint(AirStateRec on, AirStateRec off, double& bf, int32_t* status) {
    psy::Status st;
    const double t = apparatusDewPoint(on, off, bf, st);
    if (status) *status = st.code;
    return t;
}

}  // namespace velmora
