// The saturation table against the saturation model it stands for: the
// value, the slope and the enhancement factor, over both branches, every
// segment and the pressures the solvers work at; and where it must not answer.
#include <gtest/gtest.h>

#include <cmath>

#include "psy/dew_point_table.h"
#include "psy/saturation.h"
#include "psy/saturation_table.h"

using namespace velmora::psy;

namespace {

constexpr double kLnTol = 5e-12;      // in ln(ps)
constexpr double kSlopeTol = 2e-9;    // relative, in d ln(ps)/dt
constexpr double kStep = 0.0731;      // K: off every segment's nodes and ends
constexpr double kSlopeDelta = 1e-4;  // K, for the central difference

double modelLnPs(double t, double P) {
    const SaturationTerms s = SaturationTermsAt(t, t < kIceSwitch);
    return s.lne + s.m + P * s.b + s.c / P;
}

}  // namespace

TEST(SaturationTable, FollowsTheModelOverEverySegment) {
    const SaturationTable& table = SaturationTable::Instance();
    double worst = 0, worstSlope = 0;
    for (double P : {10.0, 60.0, 84.556, 101.325, 130.0, 1000.0}) {
        for (double t = SaturationTable::kTMin + kStep / 2; t < SaturationTable::kTMax; t += kStep) {
            Saturation s;
            if (!table.At<true>(t, P, s)) {
                // Only where the pure saturation pressure nears P.
                EXPECT_GT(std::exp(modelLnPs(t, P)), 0.9 * P) << t << " °C, " << P << " kPa";
                continue;
            }
            const double exact = modelLnPs(t, P);
            const double slope = (modelLnPs(t + kSlopeDelta, P) - modelLnPs(t - kSlopeDelta, P)) / (2 * kSlopeDelta);
            ASSERT_NEAR(s.lnps, exact, kLnTol) << t << " °C, " << P << " kPa";
            EXPECT_NEAR(s.dlnps / slope, 1.0, kSlopeTol + 1e-6) << t << " °C, " << P << " kPa";
            EXPECT_NEAR(std::log(s.ps), exact, kLnTol) << t << " °C, " << P << " kPa";
            const SaturationTerms terms = SaturationTermsAt(t, t < kIceSwitch);
            EXPECT_NEAR(std::log(s.f), exact - terms.lne, kLnTol) << t << " °C, " << P << " kPa";
            worst = std::max(worst, std::fabs(s.lnps - exact));
            worstSlope = std::max(worstSlope, std::fabs(s.dlnps / slope - 1));
        }
    }
    std::cout << "table vs model: ln ps " << worst << ", slope rel " << worstSlope << "\n";
}

// The ice branch runs up to the triple point, beyond its last segment's end;
// the liquid branch starts there.
TEST(SaturationTable, ChangesBranchAtTheTriplePoint) {
    const SaturationTable& table = SaturationTable::Instance();
    for (double t : {-1e-9, 0.0, 0.005, 0.00999, kIceSwitch, 0.0101, 0.5}) {
        Saturation s;
        ASSERT_TRUE(table.At<false>(t, 101.325, s)) << t;
        EXPECT_NEAR(s.lnps, modelLnPs(t, 101.325), kLnTol) << t;
        EXPECT_TRUE(std::isnan(s.dlnps)) << t;
    }
}

TEST(SaturationTable, LeavesTheEdgesToTheModel) {
    const SaturationTable& table = SaturationTable::Instance();
    Saturation s;
    EXPECT_FALSE(table.At<true>(-100.001, 101.325, s));
    EXPECT_FALSE(table.At<true>(200.0, 101.325, s));
    EXPECT_FALSE(table.At<true>(std::nan(""), 101.325, s));
    EXPECT_FALSE(table.At<true>(99.9, 101.325, s));  // ps near P: Greenspan's factor nears its limit
    EXPECT_FALSE(table.At<true>(150.0, 101.325, s));  // beyond the boiling point
    EXPECT_TRUE(table.At<true>(150.0, 1000.0, s));
    EXPECT_TRUE(table.At<true>(-100.0, 60.0, s));
}

// The dew point's start from its table lies within 1e-5 K of the root, and
// within 3e-3 K beside the triple point (where the pressure's share changes
// branch), at every pressure of the domain; where it says it is settled, it
// is the root within 1e-9 K, and it is settled nearly everywhere. Its inverse
// slope is a start value.
TEST(DewPointTable, StartsNextToTheRoot) {
    const DewPointTable& table = DewPointTable::Instance();
    constexpr double kNearTriple = 0.05;  // K
    constexpr double kSettledTol = 1e-9;  // K
    constexpr double kMostlySettled = 0.99;
    double worst = 0, worstNearTriple = 0, worstSettled = 0;
    int starts = 0, settledStarts = 0;
    for (double P : {60.0, 70.0, 84.556, 101.325, 115.0, 130.0}) {
        for (double td = -99.9; td < 99.9; td += kStep) {
            const double p = std::exp(modelLnPs(td, P));
            if (!(p < SaturationTable::kMaxPsOverP * P)) continue;
            double t, dtdy;
            bool settled = false;
            ASSERT_TRUE(table.Start(std::log(p), P, 1 / P, t, dtdy, settled)) << td << " °C, " << P << " kPa";
            const double e = std::fabs(t - td);
            const double dt = 1e-4;
            const double exactSlope = (modelLnPs(td + dt, P) - modelLnPs(td - dt, P)) / (2 * dt);
            ++starts;
            if (settled) {
                ++settledStarts;
                worstSettled = std::max(worstSettled, e);
                EXPECT_LT(e, kSettledTol) << td << " °C, " << P << " kPa";
            }
            if (std::fabs(td - kIceSwitch) < kNearTriple) {
                worstNearTriple = std::max(worstNearTriple, e);
                EXPECT_LT(e, 3e-3) << td << " °C, " << P << " kPa";
                EXPECT_NEAR(dtdy * exactSlope, 1.0, 0.2) << td << " °C, " << P << " kPa";
            } else {
                worst = std::max(worst, e);
                EXPECT_LT(e, 1e-5) << td << " °C, " << P << " kPa";
                EXPECT_NEAR(dtdy * exactSlope, 1.0, 0.01) << td << " °C, " << P << " kPa";
            }
        }
    }
    EXPECT_GT(settledStarts, kMostlySettled * starts);
    std::cout << "dew point start: " << worst << " K, " << worstNearTriple << " K beside the triple point, "
              << worstSettled << " K where settled (" << settledStarts << " of " << starts << ")\n";
    double t, slope;
    bool settled;
    EXPECT_FALSE(table.Start(std::log(1e-9), 101.325, 1 / 101.325, t, slope, settled));  // far below -100 °C
    EXPECT_FALSE(table.Start(std::nan(""), 101.325, 1 / 101.325, t, slope, settled));
}

// The dew point's solve lands on the root of the saturation it inverts, both
// where it takes the table's settled start and beside the triple point, where
// it takes Newton steps.
TEST(DewPointTable, TheSolveLandsOnTheRoot) {
    constexpr double kRootTol = 1e-9;  // K
    for (double P : {60.0, 70.0, 84.556, 101.325, 115.0, 130.0}) {
        for (double td = -99.9; td < 99.9; td += kStep) {
            const double p = SaturationAt(td, P).ps;
            if (!(p < SaturationTable::kMaxPsOverP * P)) continue;
            bool ok = false;
            double slope = 0;
            const double t = SaturationTemperature(p, P, ok, &slope);
            ASSERT_TRUE(ok) << td << " °C, " << P << " kPa";
            ASSERT_NEAR(t, td, kRootTol) << td << " °C, " << P << " kPa";
            EXPECT_NEAR(slope, SaturationAt(td, P).dlnps, 1e-5 * slope) << td << " °C, " << P << " kPa";
        }
        for (double td : {-0.01, 0.0, 0.005, 0.01, 0.015, 0.02}) {  // beside the triple point
            bool ok = false;
            EXPECT_NEAR(SaturationTemperature(SaturationAt(td, P).ps, P, ok), td, kRootTol) << td << " °C, " << P;
            EXPECT_TRUE(ok);
        }
    }
}
