// The moist-air library's consistency: every mode rebuilds, from two fields of
// a state, the state they came from, also where the wet bulb changes from an
// ice bulb to a water bulb.
//
// The wet-bulb rule under test: a wet bulb at or above 0 °C is a water bulb and
// a given one is always kept; the record takes the water bulb whenever it is at
// or above 0 °C and the ice bulb otherwise; a given ice bulb whose state has a
// water bulb at or above 0 °C is kept with the status psyWetBulbBranch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "psy/psychro.h"
#include "psy/wet_bulb.h"

using namespace velmora;

namespace {

// The status of the last state() call of this file's tests.
int32_t lastStatus = 0;

AirStateRec state(double P, double x1, double x2, int mode) {
    AirStateRec r;
    lastStatus = SetState(r, P, x1, x2, mode);
    return r;
}

struct Pair {
    int mode;
    double AirStateRec::*a;
    double AirStateRec::*b;
};

const Pair kPairs[] = {
    {0, &AirStateRec::db, &AirStateRec::wb},  {1, &AirStateRec::db, &AirStateRec::ha},
    {2, &AirStateRec::db, &AirStateRec::wa},  {3, &AirStateRec::db, &AirStateRec::rh},
    {4, &AirStateRec::db, &AirStateRec::td},  {5, &AirStateRec::db, &AirStateRec::pv},
    {7, &AirStateRec::db, &AirStateRec::ro},  {8, &AirStateRec::wb, &AirStateRec::ha},
    {9, &AirStateRec::wb, &AirStateRec::wa},  {10, &AirStateRec::wb, &AirStateRec::rh},
    {11, &AirStateRec::wb, &AirStateRec::td}, {12, &AirStateRec::wb, &AirStateRec::pv},
    {13, &AirStateRec::wb, &AirStateRec::ps}, {14, &AirStateRec::wb, &AirStateRec::ro},
    {15, &AirStateRec::ha, &AirStateRec::wa}, {16, &AirStateRec::ha, &AirStateRec::rh},
    {17, &AirStateRec::ha, &AirStateRec::td}, {18, &AirStateRec::ha, &AirStateRec::pv},
    {19, &AirStateRec::ha, &AirStateRec::ps}, {25, &AirStateRec::wa, &AirStateRec::rh},
    {26, &AirStateRec::wa, &AirStateRec::ps}, {28, &AirStateRec::rh, &AirStateRec::td},
    {29, &AirStateRec::rh, &AirStateRec::pv}, {30, &AirStateRec::rh, &AirStateRec::ps},
    {31, &AirStateRec::td, &AirStateRec::ps}, {32, &AirStateRec::pv, &AirStateRec::ps},
};

bool allFinite(const AirStateRec& r) {
    const double* f = &r.pa;
    for (int i = 0; i < 15; ++i)
        if (!std::isfinite(f[i])) return false;
    return true;
}

// Every mode, from the two fields it takes of `base`, rebuilds `base`.
void expectEveryModeRebuilds(const AirStateRec& base, const std::string& at) {
    for (const Pair& p : kPairs) {
        AirStateRec in{};
        in.pa = base.pa;
        in.*p.a = base.*p.a;
        in.*p.b = base.*p.b;
        AirStateRec out;
        const int32_t status = AirState(out, in, p.mode);
        const std::string where = "mode " + std::to_string(p.mode) + " at " + at;
        EXPECT_EQ(status, 0) << where;
        ASSERT_TRUE(allFinite(out)) << where;
        if (p.mode == 8) {
            // Wet bulb and enthalpy are nearly degenerate: the result must
            // still have both given values.
            EXPECT_NEAR(out.wb, base.wb, 1e-6) << where;
            EXPECT_NEAR(out.ha, base.ha, 1e-6 * (1 + std::fabs(base.ha))) << where;
            continue;
        }
        EXPECT_NEAR(out.db, base.db, 1e-6) << where;
        EXPECT_NEAR(out.wb, base.wb, 1e-6) << where;
        EXPECT_NEAR(out.td, base.td, 1e-6) << where;
        // Density hardly depends on the humidity ratio: one rounding of the
        // density moves W by a few 1e-16 absolute.
        const bool byDensity = p.mode == 7 || p.mode == 14;
        EXPECT_NEAR(out.wa, base.wa, std::max(1e-9 * base.wa, byDensity ? 2e-15 : 0.0)) << where;
        EXPECT_NEAR(out.ha, base.ha, 1e-9 * (1 + std::fabs(base.ha))) << where;
    }
}

std::string at(double P, double t, double x) {
    return "P " + std::to_string(P) + ", t " + std::to_string(t) + ", " + std::to_string(x);
}

}  // namespace

TEST(PsychroRoundTrip, EveryModeRebuildsTheStateItCameFrom) {
    int states = 0;
    for (double P : {60.0, 84.5, 101.325, 130.0}) {
        for (double t : {-60.0, -25.0, -1.0, 0.5, 12.0, 25.0, 38.0, 60.0, 85.0, 120.0, 150.0}) {
            for (double rh : {0.02, 0.2, 0.55, 0.9, 1.0}) {
                const AirStateRec base = state(P, t, rh, 3);
                if (lastStatus != 0) continue;  // beyond the boiling point at this pressure
                ++states;
                expectEveryModeRebuilds(base, at(P, t, rh));
            }
        }
    }
    EXPECT_GT(states, 150);
}

// Near 0 °C the wet bulb changes from an ice bulb to a water bulb: dense
// grids of dry and cold air, from dry bulb and rh and from dry and wet bulb.
TEST(PsychroRoundTrip, EveryModeRebuildsStatesNearFreezing) {
    for (double P : {60.0, 84.5, 101.325, 130.0}) {
        for (double t : {-3.0, -1.0, -0.3, -0.01, 0.0, 0.01, 0.3, 1.0, 2.0, 4.0, 6.0, 8.0, 10.0, 11.0, 12.0, 14.0}) {
            for (double rh : {0.005, 0.01, 0.02, 0.035, 0.05, 0.08, 0.12, 0.2, 0.3, 0.45, 0.6, 0.8, 0.95, 1.0}) {
                const AirStateRec base = state(P, t, rh, 3);
                ASSERT_EQ(lastStatus, 0) << at(P, t, rh);
                expectEveryModeRebuilds(base, at(P, t, rh));
            }
        }
        for (double t : {0.5, 2.0, 5.0, 8.0, 10.0, 12.0}) {
            for (double wb = -0.6; wb <= 0.6 + 1e-9; wb += 0.05) {
                const AirStateRec base = state(P, t, wb, 0);
                if (lastStatus != 0) continue;  // drier than dry air, or an ice bulb of a water-bulb state
                expectEveryModeRebuilds(base, at(P, t, wb));
            }
        }
    }
}

// Found by a random search: the dry bulb of this enthalpy lands, after one
// Newton step, within one rounding of the root, on the end of its bracket.
TEST(PsychroRoundTrip, RebuildsAStateWhoseSolveEndsOnItsBracket) {
    const double P = 81.120403133731898;
    const AirStateRec base = state(P, -8.8609009781316495, 0.2748827827134192, 12);
    ASSERT_EQ(lastStatus, 0);
    expectEveryModeRebuilds(base, at(P, base.db, base.rh));
}

TEST(PsychroRoundTrip, GivenWetBulbsNearFreezingFollowTheRule) {
    for (double P : {60.0, 101.325, 130.0}) {
        for (double t : {0.5, 3.0, 8.0, 10.0, 12.0}) {
            const double dryBulb = state(P, t, 0.0, 2).wb;  // the wet bulb of dry air
            for (double wb = -1.0; wb <= std::min(1.0, t) + 1e-9; wb += 0.02) {
                const AirStateRec r = state(P, t, wb, 0);
                const int32_t status = lastStatus;
                const std::string where = at(P, t, wb);
                EXPECT_EQ(r.wb, wb) << where;  // given, so kept
                if (wb < dryBulb - 1e-9) {
                    EXPECT_NE(status, 0) << where;  // drier than dry air
                    continue;
                }
                const AirStateRec back = state(P, t, r.wa, 2);
                if (wb >= 0) {
                    EXPECT_EQ(status, 0) << where;  // a water bulb always stands
                    EXPECT_NEAR(back.wb, wb, 1e-9) << where;
                } else if (status == 0) {
                    EXPECT_NEAR(back.wb, wb, 1e-9) << where;  // the state's own ice bulb
                } else {
                    EXPECT_EQ(status, psyWetBulbBranch) << where;
                    EXPECT_GE(back.wb, 0) << where;  // the state's wet bulb is its water bulb
                }
            }
        }
    }
}

// A given ice bulb skips its check only where the state plainly has no water
// bulb: every enthalpy that has one (from hs(0 °C, P) up) is checked, at every
// pressure of the domain, and outside it the check always runs.
TEST(PsychroRoundTrip, TheIceBulbShortcutNeverSkipsAWaterBulb) {
    for (double P = psy::kIceOnlyPMin; P <= psy::kIceOnlyPMax; P += 0.05) {
        const double hs0 = psy::SaturatedAtZero(P).hs;
        EXPECT_FALSE(psy::SurelyNoWaterBulb(hs0 - psy::kWaterBulbTol, P)) << P;
        EXPECT_TRUE(psy::SurelyNoWaterBulb(hs0 - 1.0, P)) << P;  // and it does skip the plain ice bulbs
    }
    EXPECT_FALSE(psy::SurelyNoWaterBulb(-50.0, psy::kIceOnlyPMin - 0.01));
    EXPECT_FALSE(psy::SurelyNoWaterBulb(-50.0, psy::kIceOnlyPMax + 0.01));
}

TEST(PsychroRoundTrip, WorkedWetBulbsAroundFreezing) {
    // A water bulb given at 0.5 °C stays, where the ice bulb of that state
    // would read about -0.2 °C.
    const AirStateRec given = state(101.325, 10, 0.5, 0);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(given.wb, 0.5);
    // Dry air at 10 °C and 95 kPa: its enthalpy lies above that of saturated
    // air at 0 °C, so its wet bulb is the water bulb (0.55 °C), not the ice
    // bulb (-0.13 °C) the same state also has.
    int32_t status = -1;
    const double wb = WetBulb(95.0, 10.0, 0.05, 3, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(wb, 0.554, 0.005);
    EXPECT_NEAR(state(95.0, 10.0, wb, 0).rh, 0.05, 1e-9);
    const AirStateRec ice = state(95.0, 10.0, -0.13, 0);
    EXPECT_EQ(lastStatus, psyWetBulbBranch);
    EXPECT_EQ(ice.wb, -0.13);
    EXPECT_NEAR(ice.rh, 0.05, 0.005);
    // Cold dry air has only an ice bulb.
    const AirStateRec cold = state(101.325, 1.0, 0.002, 2);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_LT(cold.wb, 0);
    EXPECT_NEAR(state(101.325, 1.0, cold.wb, 0).wa, 0.002, 1e-12);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_NEAR(WetBulb(101.325, 25, state(101.325, 25, 17, 0).wa, 2), 17.0, 1e-9);
}
