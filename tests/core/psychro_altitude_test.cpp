// The moist-air library against the real-gas reference states (CoolProp's
// HumidAir model) at 70, 84.556 and 101.325 kPa from -40 to 90 °C, and at
// 60 and 110 kPa by carrying each state's error across the three references.
//
// The humidity ratio is checked on the state of the reference's dry bulb and
// relative humidity; enthalpy, wet bulb, dew point and density on the state of
// its dry bulb and humidity ratio, so that each property is judged on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "psy/psychro.h"
#include "psychro_reference.h"

using namespace velmora;

namespace {

// Targets: humidity ratio within 0.05 %, enthalpy within 0.1 kJ/kg, wet bulb
// and dew point within 0.003 K, density within 0.005 %.
constexpr double kWRel = 5e-4, kHAbs = 0.1, kWbAbs = 0.003, kTdAbs = 0.003, kRoRel = 5e-5;
// Air that is mostly steam (80 and 90 °C near saturation at the low
// pressures, a few kelvin below boiling) leaves the second-virial mixture: its
// density is held to this wider bound.
constexpr double kMostlyVapour = 0.45;  // mole fraction of the vapour
constexpr double kRoRelSteam = 1.2e-4;
constexpr double kEpsilon = 18.015268 / 28.966;  // Mw / Ma

using RefState = velmora::test::ReferenceState;

std::vector<RefState> readReference(const std::string& name) {
    const std::vector<RefState> rows =
        velmora::test::ReadReferenceStates(std::string(VELMORA_TEST_DATA_DIR) + "/psychro/" + name);
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

struct Errors {
    double W = 0, h = 0, wb = 0, td = 0, ro = 0;  // signed: relative for W and ro, absolute otherwise
    bool wbJudged = true;
    bool steam = false;  // mostly vapour: the density's wider bound
};

// The library's errors on one reference state.
Errors errorsAt(const RefState& ref) {
    Errors e;
    AirStateRec byRh, byW;
    EXPECT_EQ(SetState(byRh, ref.P, ref.t, ref.rh, pairDbRh), psyOk) << ref.P << " kPa, " << ref.t << " °C";
    // A saturated reference may hold a little more water (within the humidity
    // ratio's target) than saturated air holds here: its state, filled all the
    // same, says so only by its status.
    const int32_t status = SetState(byW, ref.P, ref.t, ref.W, pairDbWa);
    if (!(ref.rh == 1 && status == psyImpossible && byW.rh <= 1 + kWRel)) {
        EXPECT_EQ(status, psyOk) << ref.P << " kPa, " << ref.t << " °C";
    }
    e.W = byRh.wa / ref.W - 1;
    e.h = byW.ha - ref.h;
    e.td = byW.td - ref.td;
    e.ro = byW.ro * ref.vHumid - 1;
    e.steam = ref.W / (kEpsilon + ref.W) > kMostlyVapour;
    // Near 0 °C a state can have an ice bulb and a water bulb; the reference
    // takes the ice bulb, this library the water bulb when it is at or above
    // 0 °C. There the reference's ice bulb must fix the same state.
    if (ref.wb < 0 && byW.wb >= 0) {
        AirStateRec ice;
        EXPECT_EQ(SetState(ice, ref.P, ref.t, ref.wb, pairDbWb), psyWetBulbBranch);
        EXPECT_NEAR(ice.wa / ref.W, 1.0, 2e-3) << "ice bulb at " << ref.P << " kPa, " << ref.t << " °C";
        e.wbJudged = false;
    } else {
        e.wb = byW.wb - ref.wb;
    }
    return e;
}

struct Worst {
    double W = 0, h = 0, wb = 0, td = 0, ro = 0, roSteam = 0;
    void Add(const Errors& e) {
        W = std::max(W, std::fabs(e.W));
        h = std::max(h, std::fabs(e.h));
        if (e.wbJudged) wb = std::max(wb, std::fabs(e.wb));
        td = std::max(td, std::fabs(e.td));
        (e.steam ? roSteam : ro) = std::max(e.steam ? roSteam : ro, std::fabs(e.ro));
    }
};

void expectWithinTargets(const Worst& w, const std::string& where) {
    EXPECT_LE(w.W, kWRel) << "humidity ratio at " << where;
    EXPECT_LE(w.h, kHAbs) << "enthalpy at " << where;
    EXPECT_LE(w.wb, kWbAbs) << "wet bulb at " << where;
    EXPECT_LE(w.td, kTdAbs) << "dew point at " << where;
    EXPECT_LE(w.ro, kRoRel) << "density at " << where;
    EXPECT_LE(w.roSteam, kRoRelSteam) << "density of mostly steam at " << where;
    std::printf("%-12s W %.4f %%  h %.4f kJ/kg  wb %.4f K  td %.4f K  rho %.4f %% (mostly steam %.4f %%)\n",
                where.c_str(), w.W * 100, w.h, w.wb, w.td, w.ro * 100, w.roSteam * 100);
}

std::vector<RefState> allReferences() {
    std::vector<RefState> rows = readReference("coolprop_sat_101325.csv");
    const std::vector<RefState> low = readReference("coolprop_low_pressure.csv");
    rows.insert(rows.end(), low.begin(), low.end());
    return rows;
}

// Value at x of the parabola through three points (Lagrange).
double parabolaAt(const double (&xs)[3], const double (&ys)[3], double x) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        double term = ys[i];
        for (int j = 0; j < 3; ++j)
            if (j != i) term *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += term;
    }
    return sum;
}

}  // namespace

TEST(PsychroAltitude, MeetsTheTargetsAtEachReferencePressure) {
    std::map<double, Worst> worst;
    for (const RefState& ref : allReferences()) {
        SCOPED_TRACE(std::to_string(ref.P) + " kPa, " + std::to_string(ref.t) + " °C, rh " + std::to_string(ref.rh));
        const Errors e = errorsAt(ref);
        EXPECT_LE(std::fabs(e.W), kWRel);
        EXPECT_LE(std::fabs(e.h), kHAbs);
        EXPECT_LE(std::fabs(e.wb), kWbAbs);
        EXPECT_LE(std::fabs(e.td), kTdAbs);
        EXPECT_LE(std::fabs(e.ro), e.steam ? kRoRelSteam : kRoRel);
        worst[ref.P].Add(e);
    }
    ASSERT_EQ(worst.size(), 3u);
    for (const auto& [P, w] : worst) expectWithinTargets(w, std::to_string(P).substr(0, 7) + " kPa");
}

// No reference is tabled at 60 or 110 kPa. Each state's error, smooth in the
// pressure, is carried there by the parabola through its errors at the three
// references; it must stay within the targets as it does at 70 and 101.325 kPa.
TEST(PsychroAltitude, StaysWithinTheTargetsBeyondTheReferencePressures) {
    const double pressures[3] = {70.0, 84.556, 101.325};
    std::map<std::pair<double, double>, std::map<double, Errors>> byState;  // (t, rh) -> P -> errors
    for (const RefState& ref : allReferences()) byState[{ref.t, ref.rh}][ref.P] = errorsAt(ref);
    int carried = 0;
    for (const double target : {60.0, 110.0}) {
        Worst w;
        for (const auto& [state, errs] : byState) {
            if (errs.size() != 3) continue;  // tabled at 101.325 kPa only, or beyond the boiling point at 70 kPa
            double W[3], h[3], wb[3], td[3], ro[3];
            bool wbJudged = true, steam = false;
            for (int i = 0; i < 3; ++i) {
                const Errors& e = errs.at(pressures[i]);
                W[i] = e.W, h[i] = e.h, wb[i] = e.wb, td[i] = e.td, ro[i] = e.ro;
                wbJudged = wbJudged && e.wbJudged;
                steam = steam || e.steam;
            }
            w.Add({parabolaAt(pressures, W, target), parabolaAt(pressures, h, target),
                   parabolaAt(pressures, wb, target), parabolaAt(pressures, td, target),
                   parabolaAt(pressures, ro, target), wbJudged, steam});
            ++carried;
        }
        expectWithinTargets(w, std::to_string(static_cast<int>(target)) + " kPa");
    }
    EXPECT_GT(carried, 80);
}
