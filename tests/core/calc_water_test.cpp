// The chilled water calculator: the signed duty, the exit handlers with and
// without "Modify Duty on edit", and the failures that change nothing.
#include <gtest/gtest.h>

#include <limits>

#include "calc/water_calc.h"
#include "common/errors.h"

using namespace velmora;

namespace {

WaterCalc loaded(bool modifyDuty) {
    WaterCalc c;
    c.SetModifyDuty(modifyDuty);
    c.SetWater(6, 12, 6);
    return c;
}

}  // namespace

TEST(WaterCalc, LoadingGivesTheSignedDuty) {
    const WaterCalc c = loaded(true);
    EXPECT_NEAR(c.cp(), 4.1994, 1e-4);
    EXPECT_NEAR(c.Q(), -151.179, 5e-4);
    EXPECT_EQ(c.DutyLine(), "Duty = -151.179 kW");
    const WaterCalc fresh;  // the dialog's initial texts
    EXPECT_EQ(fresh.DutyLine(), c.DutyLine());
    EXPECT_TRUE(fresh.ModifyDuty());
}

TEST(WaterCalc, ExitHandlersPerTheTable) {
    // Loaded with 6 °C, 12 °C, 6 l/s; one field left with a new value.
    const double cp6 = loaded(true).cp(), Q = loaded(true).Q();
    struct Case {
        bool modifyDuty;
        WaterField field;
        double value;
        double Twi, Two, mw, Q;
    };
    WaterCalc at8;
    at8.SetWater(8, 12, 6);
    const double cpAt8 = at8.cp();
    const Case cases[] = {
        // Duty modified: only the duty follows.
        {true, WaterField::Twi, 8, 8, 12, 6, 6 * cpAt8 * (8 - 12)},
        {true, WaterField::Two, 13, 6, 13, 6, 6 * cp6 * (6 - 13)},
        {true, WaterField::mw, 3, 6, 12, 3, 3 * cp6 * (6 - 12)},
        // Duty held: the flow or the outlet temperature moves instead.
        {false, WaterField::Twi, 8, 8, 12, Q / (cpAt8 * (8 - 12)), Q},
        {false, WaterField::Two, 13, 6, 13, 6.0 * 6 / 7, Q},
        {false, WaterField::mw, 3, 6, 18, 3, Q},
    };
    for (const Case& k : cases) {
        WaterCalc c = loaded(k.modifyDuty);
        c.Edit(k.field, k.value);
        const std::string what = std::to_string(k.modifyDuty) + "/" + std::to_string(static_cast<int>(k.field));
        EXPECT_NEAR(c.Twi(), k.Twi, 1e-12) << what;
        EXPECT_NEAR(c.Two(), k.Two, 1e-12) << what;
        EXPECT_NEAR(c.mw(), k.mw, 1e-12) << what;
        EXPECT_NEAR(c.Q(), k.Q, 1e-9) << what;
        EXPECT_NEAR(c.cp(), k.field == WaterField::Twi ? cpAt8 : cp6, 1e-15) << what;
    }
}

TEST(WaterCalc, HeldDutyRoundTrip) {
    WaterCalc c = loaded(false);
    c.EditTwo(13);
    EXPECT_NEAR(c.mw(), 5.143, 5e-4);
    EXPECT_EQ(c.DutyLine(), "Duty = -151.179 kW");
    c.EditMw(6);
    EXPECT_NEAR(c.Two(), 12.0, 1e-12);
}

TEST(WaterCalc, FailuresChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        bool modifyDuty;
        WaterField field;
        double value;
    };
    const Case cases[] = {
        {false, WaterField::Two, 6},   // equal temperatures: flow ÷ 0
        {false, WaterField::Twi, 12},  // likewise from the inlet side
        {false, WaterField::mw, 0},    // outlet ÷ zero flow
        {true, WaterField::mw, nan},
        {true, WaterField::Twi, std::numeric_limits<double>::infinity()},
        {true, WaterField::mw, 1e308},  // the duty overflows
    };
    for (const Case& k : cases) {
        WaterCalc c = loaded(k.modifyDuty);
        EXPECT_THROW(c.Edit(k.field, k.value), CalcError) << static_cast<int>(k.field) << " " << k.value;
        const WaterCalc before = loaded(k.modifyDuty);
        EXPECT_EQ(c.Twi(), before.Twi());
        EXPECT_EQ(c.Two(), before.Two());
        EXPECT_EQ(c.mw(), before.mw());
        EXPECT_EQ(c.Q(), before.Q());
        EXPECT_EQ(c.cp(), before.cp());
    }
    // With the duty modified, equal temperatures are no failure: the duty is 0.
    WaterCalc c = loaded(true);
    c.EditTwo(6);
    EXPECT_EQ(c.Q(), 0);
}
