// The calculators as the main window opens them and takes their results:
// each result is one all-or-nothing edit of the specification.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/errors.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "same_spec.h"
#include "spec/spec_accepts.h"
#include "spec/spec_edits.h"
#include "spec/suction_state.h"
#include "spec_fixture.h"

using namespace velmora;
using velmora::test::ShippedRefrigLib;
using velmora::test::FreshSpec;
using velmora::test::SameSpec;
using velmora::test::SameState;

namespace {

// The spec's own chain holds: mixing, coil line, mass flow and duties.
void expectConsistent(const Specification& s) {
    const double f = s.FreshAir;
    EXPECT_NEAR(s.OnCoil.ha, f * s.Ambient.ha + (1 - f) * s.SetPoint.ha, 1e-6);
    EXPECT_NEAR(s.OffCoil.db, s.ADP.db + s.BF * (s.OnCoil.db - s.ADP.db), 1e-6);
    EXPECT_NEAR(s.ma, s.Qai * s.OnCoil.ro, 1e-9);
    EXPECT_NEAR(s.Qao, s.DryAirMassFlow() * (1 + s.OffCoil.wa) / s.OffCoil.ro, 1e-9);
    EXPECT_NEAR(s.Qt, (s.OnCoil.ha - s.OffCoil.ha) * s.DryAirMassFlow(), 1e-6);
}

BaromCalc withPlace(double P, double db, double wb) {
    BaromCalc c;
    c.SetPressure(P);
    c.TakePlace("Here", Altitude(P), {db, wb});
    return c;
}

}  // namespace

TEST(SpecAccepts, CalculatorsOpenOnTheSpecification) {
    const Specification s = FreshSpec();
    EXPECT_NEAR(BaromCalcFor(s).Altitude(), 0, 0.01);
    const DutyCalc d = DutyCalcFor(s);
    EXPECT_EQ(d.Qt(), s.Qt);
    EXPECT_EQ(d.SHR(), s.Qs / s.Qt);
    const AirflowCalc a = AirflowCalcFor(s);
    EXPECT_EQ(a.Vx(), 2.5);
    EXPECT_NEAR(a.InletDensity(), s.OnCoil.ro, 1e-12);
    const WaterCalc w = WaterCalcFor(s);
    EXPECT_NEAR(w.mw(), *s.mw, 1e-12);
    EXPECT_NEAR(w.Q(), -s.Qt, 1e-9);  // the dialog's duty is inlet minus outlet
    Specification equal = s;  // equal water temperatures: no flow to open the dialog with
    equal.Two = equal.Twi;
    equal.CalcDuties();
    EXPECT_FALSE(equal.mw);
    EXPECT_THROW(WaterCalcFor(equal), CalcError);
    EXPECT_NEAR(RefrigCalcFor(s, ShippedRefrigLib()).Pressure(), ShippedRefrigLib().Fluid(s.Refrigerant).SatPressure(s.Twi), 1e-9);
    Specification still = s;
    still.Qai = still.ma = still.Qao = 0;
    EXPECT_THROW(AirflowCalcFor(still), CalcError);
}

TEST(SpecAccepts, BarometerWithoutAPlaceIsThePressureField) {
    Specification a = FreshSpec(), b = FreshSpec();
    BaromCalc c = BaromCalcFor(a);
    c.EditAltitude(1500);
    EXPECT_TRUE(AcceptBarometer(a, c).note.empty());
    EditBarometer(b, c.Pressure());
    EXPECT_TRUE(SameSpec(a, b));
}

TEST(SpecAccepts, BarometerWithAPlaceRecalculatesFromTheNewAmbient) {
    Specification s = FreshSpec();
    const Specification before = s;
    const EditOutcome r = AcceptBarometer(s, withPlace(84.556, 35.04, 15.96));
    EXPECT_TRUE(r.note.empty()) << r.note;
    EXPECT_NEAR(s.BP, 84.556, 1e-9);
    EXPECT_NEAR(s.SiteAltitude, 1500, 0.5);
    EXPECT_NEAR(s.Ambient.db, 35.0, 1e-9);  // to one decimal, as the field shows it
    EXPECT_NEAR(s.Ambient.wb, 16.0, 1e-9);
    EXPECT_EQ(s.Ambient.pa, s.BP);
    EXPECT_NEAR(s.SetPoint.db, before.SetPoint.db, 1e-12);
    EXPECT_EQ(s.AirflowHeld, before.AirflowHeld);
    expectConsistent(s);
}

TEST(SpecAccepts, BarometerPlaceWithoutADesignStateTakesOnlyThePressure) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double db, wb; const char* note; };
    for (const Case k : {Case{nan, 20, "no cooling design temperatures"}, Case{30, nan, "no cooling design"},
                         Case{99, 98, "do not make a valid air state"}}) {
        Specification a = FreshSpec(), b = FreshSpec();
        const BaromCalc place = withPlace(90, k.db, k.wb);
        const EditOutcome r = AcceptBarometer(a, place);
        EXPECT_NE(r.note.find(k.note), std::string::npos) << r.note;
        EditBarometer(b, place.Pressure());
        b.Site.Place = "Here";  // the place is the job's site, with no outdoor state from it
        EXPECT_TRUE(SameSpec(a, b)) << k.db << "/" << k.wb;
    }
}

TEST(SpecAccepts, DutyFollowsTheTotalDutyRule) {
    // Airflow set last: the off-coil state moves at the dialog's ratio.
    Specification s = FreshSpec();
    const Specification before = s;
    DutyCalc d = DutyCalcFor(s);
    d.EditQt(before.Qt * 1.2);  // the sensible duty stays, the ratio falls
    AcceptDuty(s, d);
    EXPECT_EQ(s.Qt, before.Qt * 1.2);
    EXPECT_NEAR(s.Qs, before.Qs, 1e-9);
    EXPECT_EQ(s.Qai, before.Qai);
    EXPECT_LT(s.OffCoil.ha, before.OffCoil.ha);
    EXPECT_NE(s.ADP.db, before.ADP.db);

    // Off-coil state set last: the airflow moves and the off-coil state stays.
    Specification t = FreshSpec();
    EditOffCoil(t, "14/12.5");
    const Specification held = t;
    DutyCalc e = DutyCalcFor(t);
    e.EditQt(held.Qt * 2);
    AcceptDuty(t, e);
    EXPECT_TRUE(SameState(t.OffCoil, held.OffCoil));
    EXPECT_NEAR(t.Qai, held.Qai * 2, 1e-9);
    EXPECT_FALSE(t.AirflowHeld);

    // The same total typed into the field gives the same specification.
    Specification u = FreshSpec(), v = FreshSpec();
    EditOffCoil(u, "14/12.5");
    EditOffCoil(v, "14/12.5");
    DutyCalc f = DutyCalcFor(u);
    f.EditQt(30);
    AcceptDuty(u, f);
    EditTotalDuty(v, 30);
    EXPECT_TRUE(SameSpec(u, v));
}

TEST(SpecAccepts, AirflowTakesTheFlowsAndKeepsTheHeldFlag) {
    for (const bool held : {true, false}) {
        Specification s = FreshSpec();
        s.AirflowHeld = held;
        const Specification before = s;
        AirflowCalc a = AirflowCalcFor(s);
        a.EditVx(3.0);
        AcceptAirflow(s, a);
        EXPECT_EQ(s.AirflowHeld, held);
        EXPECT_NEAR(s.Qai, before.Qai * 1.2, 1e-9);
        EXPECT_NEAR(s.Qao, before.Qao * 1.2, 1e-9);
        EXPECT_NEAR(s.Qt, before.Qt * 1.2, 1e-6);
        EXPECT_TRUE(SameState(s.OffCoil, before.OffCoil));
        expectConsistent(s);
    }
}

TEST(SpecAccepts, WaterMovesTheDutyAndTheAirflow) {
    Specification s = FreshSpec();
    const Specification before = s;
    WaterCalc w = WaterCalcFor(s);
    w.EditMw(*before.mw * 2);  // duty modified: twice the water carries twice the duty
    AcceptWater(s, w);
    EXPECT_NEAR(s.Qt, before.Qt * 2, 1e-6);
    EXPECT_NEAR(*s.mw, *before.mw * 2, 1e-9);
    EXPECT_NEAR(s.Qai, before.Qai * 2, 1e-9);
    EXPECT_TRUE(SameState(s.OffCoil, before.OffCoil));
    expectConsistent(s);

    // Duty held: a warmer outlet lowers the flow and leaves the duty alone.
    Specification t = FreshSpec();
    WaterCalc h = WaterCalcFor(t);
    h.SetModifyDuty(false);
    h.EditTwo(14);
    AcceptWater(t, h);
    EXPECT_NEAR(t.Qt, before.Qt, 1e-6);
    EXPECT_NEAR(t.Qai, before.Qai, 1e-9);
    EXPECT_EQ(t.Two, 14);
    EXPECT_NEAR(*t.mw, *before.mw * 6 / 8, 1e-9);
}

TEST(SpecAccepts, RefrigerantTakesTheSuctionStateOnly) {
    Specification s = FreshSpec();
    s.Coolant = coolDirectExpansion;
    const Specification before = s;
    RefrigCalc r = RefrigCalcFor(s, ShippedRefrigLib());
    r.SelectRefrigerant(ShippedRefrigLib(), "R134a");
    r.EditTemperature(ShippedRefrigLib(), 3);
    AcceptRefrigerant(s, r);
    EXPECT_EQ(s.Twi, 3);
    EXPECT_EQ(s.Suction, 3);
    EXPECT_EQ(*SuctionOf(s, ShippedRefrigLib()).pressure, r.Pressure());
    EXPECT_EQ(s.Refrigerant, "R134a");
    EXPECT_EQ(s.Qt, before.Qt);  // nothing is recalculated
    EXPECT_EQ(s.mw, before.mw);
    EXPECT_EQ(s.Two, before.Two);
    // The calculator for the specification opens on its refrigerant.
    EXPECT_EQ(RefrigCalcFor(s, ShippedRefrigLib()).RefrigerantName(), "R134a");
}

// The coolant temperature of a chilled-water coil is its water inlet: a
// suction state taken there would change the water side unasked.
TEST(SpecAccepts, AChilledWaterCoilRefusesASuctionState) {
    Specification s = FreshSpec();
    ASSERT_EQ(s.Coolant, coolChilledWater);
    const Specification before = s;
    RefrigCalc r = RefrigCalcFor(s, ShippedRefrigLib());
    r.SelectRefrigerant(ShippedRefrigLib(), "R410A");
    r.EditTemperature(ShippedRefrigLib(), 5);
    EXPECT_THROW(AcceptRefrigerant(s, r), EditRefused);
    EXPECT_EQ(s, before);
}

TEST(SpecAccepts, FailuresLeaveTheSpecificationAsItWas) {
    struct Case {
        const char* what;
        Specification start;
        void (*accept)(Specification&);
    };
    Specification noCoil = FreshSpec();
    EditBF(noCoil, 1);  // the coil does nothing: no airflow carries a water duty
    const Case cases[] = {
        {"pressure out of range", FreshSpec(),
         [](Specification& s) {
             BaromCalc b;
             b.SetPressure(20);
             AcceptBarometer(s, b);
         }},
        {"water on an idle coil", noCoil, [](Specification& s) { AcceptWater(s, WaterCalc()); }},
    };
    for (const Case& k : cases) {
        Specification s = k.start;
        EXPECT_THROW(k.accept(s), CalcError) << k.what;
        EXPECT_TRUE(SameSpec(s, k.start)) << k.what;
    }
}
