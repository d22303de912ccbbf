// The barometer calculator: pressure and altitude, the place and its flag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/barom_calc.h"
#include "common/errors.h"
#include "psy/psychro.h"

using namespace velmora;

TEST(BaromCalc, PressureAndAltitudeFollowEachOther) {
    BaromCalc c;
    c.SetPressure(101.325);
    EXPECT_NEAR(c.Altitude(), 0, 0.01);
    c.EditAltitude(1694);
    EXPECT_EQ(c.Pressure(), AtmPressure(1694));
    EXPECT_EQ(c.Status(), "Altitude modified by user");
    c.EditPressure(90);
    EXPECT_NEAR(c.Altitude(), Altitude(90), 1e-9);
    EXPECT_EQ(c.Status(), "Pressure modified by user");
}

TEST(BaromCalc, ThePlaceCountsUntilAnEdit) {
    BaromCalc c;
    c.SetPressure(101.325);
    c.TakePlace("Denver", 1655, {33.5, 15.7});
    EXPECT_TRUE(c.LocationFlag());
    EXPECT_NEAR(c.Pressure(), AtmPressure(1655), 1e-12);
    EXPECT_EQ(c.Status(), "Denver: 33.5/15.7 °C");
    EXPECT_EQ(c.Status(UnitSystem::IP), "Denver: 92.3/60.3 °F");
    ASSERT_TRUE(c.Design());
    EXPECT_EQ(c.Design()->db, 33.5);
    struct Step { void (*act)(BaromCalc&); };
    for (const Step s : {Step{[](BaromCalc& b) { b.EditPressure(84); }}, Step{[](BaromCalc& b) { b.EditAltitude(100); }},
                         Step{[](BaromCalc& b) { b.Activate(); }}}) {
        BaromCalc d = c;
        s.act(d);
        EXPECT_FALSE(d.LocationFlag());
        EXPECT_FALSE(d.Design());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    c.TakePlace("Nowhere", 10, {nan, nan});
    EXPECT_EQ(c.Status(), "Nowhere: no cooling design temperatures");
}

TEST(BaromCalc, BadValuesChangeNothing) {
    BaromCalc c;
    c.SetPressure(95);
    const double z = c.Altitude();
    for (double P : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(c.EditPressure(P), CalcError) << P;
        EXPECT_EQ(c.Pressure(), 95);
        EXPECT_EQ(c.Altitude(), z);
    }
    EXPECT_THROW(c.EditAltitude(1e6), CalcError);  // above the standard atmosphere
    EXPECT_THROW(c.TakePlace("x", std::numeric_limits<double>::infinity(), {30, 20}), CalcError);
    EXPECT_FALSE(c.LocationFlag());
    EXPECT_EQ(c.Pressure(), 95);
}
