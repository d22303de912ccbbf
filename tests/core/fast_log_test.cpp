// The inline logarithm of the dew point's solve against the long double one:
// over the whole range of normal numbers, on the edges of its table's cells,
// and the inputs it leaves to std::log.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "psy/fast_log.h"

using velmora::psy::FastLog;

namespace {

// Within 3e-16 (1 + |ln x|): a few roundings of e ln2 and of the series.
double tolerance(double x) { return 3e-16 * (1 + std::fabs(std::log(x))); }

double exactLog(double x) { return static_cast<double>(std::log(static_cast<long double>(x))); }

}  // namespace

TEST(FastLog, FollowsTheLogarithmOverTheNormalNumbers) {
    constexpr int kSamples = 200000;
    constexpr double kLnMin = -708.0, kLnMax = 709.0;  // the normal numbers, nearly
    for (int i = 0; i <= kSamples; ++i) {
        const double x = std::exp(kLnMin + (kLnMax - kLnMin) * i / kSamples);
        ASSERT_NEAR(FastLog(x), exactLog(x), tolerance(x)) << x;
    }
}

TEST(FastLog, HoldsOnTheEdgesOfItsCells) {
    constexpr int kCells = 64;
    for (double scale : {1e-5, 0.5, 1.0, 2.0, 101.325, 1e10}) {
        for (int i = 0; i <= kCells; ++i) {
            const double edge = scale * (1.0 + static_cast<double>(i) / kCells);
            for (double x : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 1e300)})
                ASSERT_NEAR(FastLog(x), exactLog(x), tolerance(x)) << x;
        }
    }
    EXPECT_NEAR(FastLog(1.0), 0.0, 1e-18);  // not exactly: ln of the first cell's middle is rounded
}

TEST(FastLog, LeavesTheRestToTheMathsLibrary) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(FastLog(0.0), -kInf);
    EXPECT_TRUE(std::isnan(FastLog(-1.0)));
    EXPECT_TRUE(std::isnan(FastLog(std::nan(""))));
    EXPECT_EQ(FastLog(kInf), kInf);
    EXPECT_EQ(FastLog(tiny), std::log(tiny));
    EXPECT_EQ(FastLog(std::numeric_limits<double>::max()), std::log(std::numeric_limits<double>::max()));
}
