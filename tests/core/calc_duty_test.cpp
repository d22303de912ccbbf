// The duty calculator: which duty is held, what each edit recomputes, and
// the failures that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/duty_calc.h"
#include "common/errors.h"

using namespace velmora;

namespace {

DutyCalc loaded(double total, double sensible, HeldDuty held = HeldDuty::Total) {
    DutyCalc c;
    c.SetDuty(total, sensible);
    if (held == HeldDuty::Sensible) c.EditQs(sensible);
    return c;
}

}  // namespace

TEST(DutyCalc, SetDutyHoldsTheTotal) {
    const DutyCalc c = loaded(20, 14);
    EXPECT_DOUBLE_EQ(*c.SHR(), 0.7);
    EXPECT_EQ(c.Held(), HeldDuty::Total);
    // A total of zero: the ratio has no value, whatever the sensible duty.
    for (const double sensible : {5.0, 0.0, -3.0}) EXPECT_FALSE(loaded(0, sensible).SHR()) << sensible;
}

TEST(DutyCalc, EachEditRecomputesPerTheTable) {
    struct Case {
        HeldDuty heldBefore;
        DutyField field;
        double value;
        double Qs, Qt, SHR;
        HeldDuty heldAfter;
    };
    // Loaded with 20 kW total and 14 kW sensible.
    const Case cases[] = {
        {HeldDuty::Total, DutyField::SHR, 0.8, 16, 20, 0.8, HeldDuty::Total},
        {HeldDuty::Sensible, DutyField::SHR, 0.4, 14, 35, 0.4, HeldDuty::Sensible},
        {HeldDuty::Total, DutyField::Qs, 10, 10, 20, 0.5, HeldDuty::Sensible},
        {HeldDuty::Sensible, DutyField::Qt, 28, 14, 28, 0.5, HeldDuty::Total},
        {HeldDuty::Total, DutyField::Qt, 28, 14, 28, 0.5, HeldDuty::Total},
    };
    for (const Case& k : cases) {
        DutyCalc c = loaded(20, 14, k.heldBefore);
        c.Edit(k.field, k.value);
        EXPECT_NEAR(c.Qs(), k.Qs, 1e-12) << static_cast<int>(k.field);
        EXPECT_NEAR(c.Qt(), k.Qt, 1e-12) << static_cast<int>(k.field);
        EXPECT_NEAR(c.SHR().value_or(NAN), k.SHR, 1e-12) << static_cast<int>(k.field);
        EXPECT_EQ(c.Held(), k.heldAfter) << static_cast<int>(k.field);
    }
}

TEST(DutyCalc, SensibleThenRatioMovesTheTotal) {
    DutyCalc c = loaded(20, 14);
    c.EditQs(10);
    EXPECT_DOUBLE_EQ(*c.SHR(), 0.5);
    EXPECT_EQ(c.Held(), HeldDuty::Sensible);
    c.EditSHR(0.4);
    EXPECT_DOUBLE_EQ(c.Qt(), 25);
    EXPECT_DOUBLE_EQ(c.Qs(), 10);
}

TEST(DutyCalc, FailuresChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        DutyCalc start;
        DutyField field;
        double value;
    };
    const Case cases[] = {
        {loaded(20, 14, HeldDuty::Sensible), DutyField::SHR, 0},  // Qt = Qs ÷ 0
        {loaded(0, 14), DutyField::Qs, 3},                        // SHR = Qs ÷ 0
        {loaded(20, 14), DutyField::Qt, 0},
        {loaded(20, 14), DutyField::Qs, nan},
        {loaded(20, 14), DutyField::SHR, std::numeric_limits<double>::infinity()},
        {loaded(1e308, 14), DutyField::SHR, 10},                  // Qs overflows
        // A sensible duty above the total: a heat ratio above 1 (1.19).
        {loaded(20, 14), DutyField::Qs, 23.8},
        {loaded(20, 14), DutyField::SHR, 1.19},
    };
    for (const Case& k : cases) {
        DutyCalc c = k.start;
        EXPECT_THROW(c.Edit(k.field, k.value), CalcError) << static_cast<int>(k.field) << " " << k.value;
        EXPECT_EQ(c.Qs(), k.start.Qs());
        EXPECT_EQ(c.Qt(), k.start.Qt());
        EXPECT_EQ(c.SHR(), k.start.SHR());
        EXPECT_EQ(c.Held(), k.start.Held());
    }
    // All of it sensible is a coil's (a dry one), and the refusal says why.
    DutyCalc dry = loaded(20, 14);
    dry.EditQs(20);
    EXPECT_DOUBLE_EQ(*dry.SHR(), 1);
    try {
        loaded(20, 14).EditQs(23.8);
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("1.19 is above 1"), std::string::npos) << e.what();
    }
    DutyCalc c = loaded(20, 14);
    EXPECT_THROW(c.SetDuty(nan, 1), CalcError);
    EXPECT_EQ(c.Qt(), 20);
}
