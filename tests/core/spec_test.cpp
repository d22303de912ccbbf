// The specification: defaults, the calculation chain, the edit rules with
// their all-or-nothing failures, and the chart drags.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "common/errors.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/suction_state.h"
#include "same_spec.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/specification.h"
#include "spec_fixture.h"

using namespace velmora;
using velmora::test::BuiltInRefrigLib;
using velmora::test::FreshSpec;
using velmora::test::SameSpec;
using velmora::test::SameState;

namespace {

bool dragged(Specification& s, const char* label, double db, double W) { return DragPoint(s, label, db, W).moved; }

}  // namespace

TEST(Spec, NewSpecificationDefaultsAndChain) {
    Specification s;
    s.Coolant = coolDirectExpansion;
    s.NewSpecification();
    EXPECT_EQ(s.Coolant, coolDirectExpansion);  // New leaves the coolant choice
    EXPECT_DOUBLE_EQ(s.BP, 101.325);
    EXPECT_DOUBLE_EQ(s.Ambient.db, 32);
    EXPECT_DOUBLE_EQ(s.Ambient.wb, 21);
    EXPECT_NEAR(s.SetPoint.rh, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(s.ADP.db, 9);
    EXPECT_NEAR(s.ADP.rh, 1, 1e-9);
    EXPECT_NEAR(s.OnCoil.ha, 0.12 * s.Ambient.ha + 0.88 * s.SetPoint.ha, 1e-9);
    EXPECT_NEAR(s.OnCoil.db, 0.12 * 32 + 0.88 * 22.5, 1e-12);
    EXPECT_NEAR(s.OffCoil.db, 9 + 0.15 * (s.OnCoil.db - 9), 1e-12);
    EXPECT_NEAR(s.ma, 10 * s.OnCoil.ro, 1e-12);
    // Enthalpies are per kg of dry air: the dry-air share of the mass flow.
    EXPECT_NEAR(s.Qt, (s.OnCoil.ha - s.OffCoil.ha) * s.ma / (1 + s.OnCoil.wa), 1e-9);
    EXPECT_NEAR(s.Qt, 191.3, 0.05);
    EXPECT_NEAR(s.CondensateFlow(), s.ma / (1 + s.OnCoil.wa) * (s.OnCoil.wa - s.OffCoil.wa), 1e-15);
    EXPECT_NEAR(*s.SHR, s.Qs / s.Qt, 1e-12);
    EXPECT_NEAR(s.cpw, 4.1994, 1e-4);
    EXPECT_NEAR(*s.mw, s.Qt / (6 * s.cpw), 1e-9);
    EXPECT_EQ(s.Refrigerant, "R22");
    EXPECT_EQ(s.Suction, 6);
    EXPECT_NEAR(*SuctionOf(s, BuiltInRefrigLib()).pressure, 604.8, 0.05);
    EXPECT_TRUE(s.AirflowHeld);
}

TEST(Spec, MixingAndBypassExtremes) {
    Specification s = FreshSpec();
    s.FreshAir = 0;
    s.CalcOnCoil();
    EXPECT_NEAR(s.OnCoil.db, s.SetPoint.db, 1e-12);
    EXPECT_NEAR(s.OnCoil.ha, s.SetPoint.ha, 1e-9);
    s.FreshAir = 1;
    s.CalcOnCoil();
    EXPECT_NEAR(s.OnCoil.ha, s.Ambient.ha, 1e-9);
    s.BF = 0;
    s.CalcOffCoil();
    EXPECT_NEAR(s.OffCoil.db, s.ADP.db, 1e-12);
    EXPECT_NEAR(s.OffCoil.wa, s.ADP.wa, 1e-12);
    s.BF = 1;
    s.CalcOffCoil();
    s.CalcDuties();
    EXPECT_NEAR(s.Qt, 0, 1e-9);
    EXPECT_FALSE(s.SHR);
    s = FreshSpec();
    s.Two = s.Twi;
    s.CalcDuties();
    EXPECT_FALSE(s.mw);
    s.Qt = 0;
    s.OffCoil = s.OnCoil;
    s.ma = 1;
    s.CalcDuties();
    EXPECT_FALSE(s.mw);
}

TEST(Spec, ChangePressureKeepsTheBulbs) {
    Specification s = FreshSpec();
    const Specification before = s;
    ASSERT_TRUE(EditBarometer(s, 84.556).note.empty());
    EXPECT_NEAR(s.SiteAltitude, 1500, 0.5);
    EXPECT_DOUBLE_EQ(s.Ambient.db, before.Ambient.db);
    EXPECT_DOUBLE_EQ(s.Ambient.wb, before.Ambient.wb);
    EXPECT_DOUBLE_EQ(s.SetPoint.wb, before.SetPoint.wb);
    EXPECT_DOUBLE_EQ(s.ADP.db, 9);
    EXPECT_GT(s.Ambient.wa, before.Ambient.wa);
    EXPECT_LT(s.ma, before.ma);
    EXPECT_THROW(EditBarometer(s, 20), CalcError);
}

TEST(Spec, RememberedValuesDecideTheSetPoint) {
    Specification s = FreshSpec();
    FirstRunValues first;  // what a first run finds
    first.two = first.twi;
    ApplyFirstRunValues(s, first);
    EXPECT_DOUBLE_EQ(s.Ambient.db, 30);
    EXPECT_NEAR(s.OnCoil.db, 25, 1e-9);
    EXPECT_NEAR(s.OnCoil.ha, 0.12 * s.Ambient.ha + 0.88 * s.SetPoint.ha, 1e-9);
    EXPECT_NEAR(s.SetPoint.db, 24.3, 0.05);
    EXPECT_DOUBLE_EQ(s.Two, s.Twi + 6);
    Specification t = FreshSpec();
    FirstRunValues bad;
    bad.Ambient = "hot";
    const Specification keep = t;
    EXPECT_THROW(ApplyFirstRunValues(t, bad), ConversionError);
    EXPECT_TRUE(SameSpec(t, keep));
}

TEST(SpecEdits, SingleNumbersTakeTheFieldsHumidity) {
    Specification s = FreshSpec();
    EditAmbient(s, "28");
    EXPECT_NEAR(s.Ambient.rh, 0.4, 1e-9);
    EditSetPoint(s, "28");
    EXPECT_NEAR(s.SetPoint.rh, 0.5, 1e-9);
    EditOnCoil(s, "28");
    EXPECT_NEAR(s.OnCoil.rh, 0.5, 1e-9);
    EditOffCoil(s, "16");
    EXPECT_NEAR(s.OffCoil.rh, 0.9, 1e-9);
    EXPECT_FALSE(s.AirflowHeld);
}

TEST(SpecEdits, FrostRuleOnTheOffCoilState) {
    Specification s = FreshSpec();
    EditOffCoil(s, "5/1");
    ASSERT_LT(WetBulb(101.325, 5, 0.01, 3), 1);
    EXPECT_NEAR(s.OffCoil.td, 0, 1e-9);
    EXPECT_NEAR(s.OffCoil.rh, 0.99, 1e-9);
}

TEST(SpecEdits, TotalDutyMovesWhatWasNotSetLast) {
    Specification s = FreshSpec();
    EditOffCoil(s, "14/12.5");
    const AirStateRec off = s.OffCoil;
    const double qai = s.Qai;
    EditTotalDuty(s, s.Qt * 1.5);
    EXPECT_NEAR(s.Qai, qai * 1.5, 1e-9);
    EXPECT_TRUE(SameState(off, s.OffCoil));

    EditAirFlow(s, 8);
    const double adp = s.ADP.db, bf = s.BF, shr = *s.SHR;
    EditTotalDuty(s, s.Qt * 1.2);
    EXPECT_DOUBLE_EQ(s.Qai, 8);
    EXPECT_NE(s.ADP.db, adp);
    EXPECT_NE(s.BF, bf);
    EXPECT_NEAR(*s.SHR, shr, 1e-12);
    EXPECT_NEAR(*s.mw, s.Qt / s.cpw / (s.Two - s.Twi), 1e-9);
}

TEST(SpecEdits, OnCoilWithoutFreshAirIsTheSetPoint) {
    Specification s = FreshSpec();
    EditFreshAir(s, 0);
    EditOnCoil(s, "26/18");
    EXPECT_NEAR(s.SetPoint.db, 26, 1e-9);
    EXPECT_NEAR(s.SetPoint.wb, 18, 1e-6);
}

TEST(SpecEdits, WaterInFollowsAtTheHeldFlow) {
    Specification s = FreshSpec();
    const double mw = *s.mw;
    EditWaterIn(s, 7);
    EXPECT_DOUBLE_EQ(s.Twi, 7);
    EXPECT_NEAR(s.Two, 7 + s.Qt / (mw * HeatCapacity(7)), 1e-9);
    EXPECT_DOUBLE_EQ(*s.mw, mw);
}

// A failing edit leaves every value as it was before the edit.
TEST(SpecEdits, FailuresChangeNothing) {
    struct Case {
        const char* what;
        void (*prepare)(Specification&);
        void (*edit)(Specification&);
    };
    const Case cases[] = {
        {"off-coil state whose line reaches no adp", [](Specification&) {},
         [](Specification& s) { EditOffCoil(s, "24.9/15"); }},
        {"total duty with the coil doing no work", [](Specification& s) { EditBF(s, 1); },
         [](Specification& s) { EditTotalDuty(s, 50); }},
        {"total duty with the off-coil state on the on-coil enthalpy",
         [](Specification& s) { EditOffCoil(s, "14/12.5"); s.OffCoil = s.OnCoil; },
         [](Specification& s) { EditTotalDuty(s, 50); }},
        {"on-coil state with all fresh air", [](Specification& s) { EditFreshAir(s, 1); },
         [](Specification& s) { EditOnCoil(s, "25/17"); }},
        {"water in at zero flow", [](Specification& s) { s.mw = 0; },
         [](Specification& s) { EditWaterIn(s, 8); }},
        {"letters in an air state", [](Specification&) {}, [](Specification& s) { EditAmbient(s, "3x/20"); }},
        {"letters in a number", [](Specification&) {},
         [](Specification& s) { ApplyFieldEdit(s, SpecField::AirFlow, "12a"); }},
    };
    for (const Case& c : cases) {
        Specification s = FreshSpec();
        c.prepare(s);
        const Specification before = s;
        EXPECT_ANY_THROW(c.edit(s)) << c.what;
        EXPECT_TRUE(SameSpec(s, before)) << c.what;
    }
}

TEST(SpecEdits, AnAirStateNoAirCanHaveIsRefused) {
    Specification s = FreshSpec();
    EXPECT_TRUE(EditAmbient(s, "30/20").problems.empty());
    EditBarometer(s, 60);
    const Specification before = s;
    try {
        EditSetPoint(s, "99/99");  // above the boiling point at 60 kPa
        FAIL();
    } catch (const EditRefused& e) {
        EXPECT_EQ(e.field, SpecField::SetPoint);
        EXPECT_EQ(std::string(e.what()).rfind("The setpoint is not valid (", 0), 0u) << e.what();
    }
    EXPECT_TRUE(SameSpec(s, before));
}

TEST(SpecEdits, FieldKeys) {
    EXPECT_EQ(SpecFieldFromKey("offcoil"), SpecField::OffCoil);
    EXPECT_EQ(SpecFieldFromKey("Barometer"), SpecField::Barometer);
    EXPECT_FALSE(SpecFieldFromKey("Humidity").has_value());
    EXPECT_STREQ(SpecFieldKey(SpecField::WaterIn), "WaterIn");
}

TEST(SpecDrag, PointsFollowTheRules) {
    Specification s = FreshSpec();
    const Specification start = s;
    // Outside the limits nothing happens.
    EXPECT_FALSE(dragged(s, "OA", -1, 0.01));
    EXPECT_FALSE(dragged(s, "OA", 51, 0.01));
    EXPECT_FALSE(dragged(s, "OA", 30, 0.00005));
    EXPECT_FALSE(dragged(s, "adp", 36, 0.01));
    EXPECT_FALSE(dragged(s, "", 20, 0.01));
    EXPECT_TRUE(SameSpec(s, start));
    // Above saturation the ambient lands on the curve at the mouse's dry bulb.
    ASSERT_TRUE(dragged(s, "OA", 30, 0.05));
    EXPECT_DOUBLE_EQ(s.Ambient.db, 30);
    EXPECT_NEAR(s.Ambient.rh, 1, 1e-9);
    // The on-coil point stops at the ends of the mixing line.
    s = FreshSpec();
    ASSERT_TRUE(dragged(s, "ai", 40, s.Ambient.wa));
    EXPECT_EQ(s.FreshAir, 1);
    EXPECT_NEAR(s.OnCoil.db, s.Ambient.db, 1e-9);
    ASSERT_TRUE(dragged(s, "ai", 10, s.SetPoint.wa));
    EXPECT_EQ(s.FreshAir, 0);
    ASSERT_TRUE(dragged(s, "ai", 23, 0.011));
    EXPECT_NEAR(s.FreshAir, (23 - s.SetPoint.db) / (s.Ambient.db - s.SetPoint.db), 1e-12);
    // The off-coil point slides along the coil line; the bypass factor follows.
    s = FreshSpec();
    ASSERT_TRUE(dragged(s, "ao", s.ADP.db + 0.3 * (s.OnCoil.db - s.ADP.db), 0.01));
    EXPECT_NEAR(s.BF, 0.3, 1e-12);
    ASSERT_TRUE(dragged(s, "ao", 0.5, 0.01));
    EXPECT_EQ(s.BF, 0);
    EXPECT_TRUE(s.AirflowHeld);
    // The adp goes to the wet bulb of the mouse position.
    s = FreshSpec();
    ASSERT_TRUE(dragged(s, "adp", 14, 0.008));
    EXPECT_NEAR(s.ADP.db, WetBulb(s.BP, 14, 0.008, 2), 1e-9);
    EXPECT_NEAR(s.ADP.rh, 1, 1e-9);
    EXPECT_EQ(s.ma, start.ma);  // drags never touch the mass flow
    // A degenerate mixing line moves nothing and says why; a drag never throws.
    s = FreshSpec();
    s.SetPoint = s.Ambient;
    const Specification before = s;
    const DragOutcome r = DragPoint(s, "ai", 20, 0.01);
    EXPECT_FALSE(r.moved);
    EXPECT_NE(r.reason.find("mixing line"), std::string::npos) << r.reason;
    EXPECT_TRUE(SameSpec(s, before));
}

// The inlet airflow the user typed is the design quantity: every edit
// upstream of the coil keeps it, and the mass flow follows the new on-coil
// density; only the airflow itself, or a total duty at a held off-coil state,
// moves it.
TEST(SpecEdits, UpstreamEditsKeepTheTypedAirflow) {
    struct Case {
        const char* what;
        std::function<void(Specification&)> edit;
    };
    const std::vector<Case> cases = {
        {"fresh air", [](Specification& s) { EditFreshAir(s, 0.25); }},
        {"ambient", [](Specification& s) { EditAmbient(s, "35/26"); }},
        {"set point", [](Specification& s) { EditSetPoint(s, "21/15"); }},
        {"barometer", [](Specification& s) { EditBarometer(s, 84.556); }},
        {"ADP", [](Specification& s) { EditADP(s, 7); }},
        {"bypass factor", [](Specification& s) { EditBF(s, 0.2); }},
        {"on coil", [](Specification& s) { EditOnCoil(s, "26/18"); }},
        {"drag OA", [](Specification& s) { ASSERT_TRUE(dragged(s, "OA", 36, 0.015)); }},
        {"drag ai", [](Specification& s) { ASSERT_TRUE(dragged(s, "ai", 26, 0.011)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Specification s = FreshSpec();
        EditAirFlow(s, 5);
        c.edit(s);
        EXPECT_EQ(s.Qai, 5);
        EXPECT_NEAR(s.ma, 5 * s.OnCoil.ro, 1e-12);
        EXPECT_NEAR(s.Qt, s.DryAirMassFlow() * (s.OnCoil.ha - s.OffCoil.ha), 1e-9);
        EXPECT_TRUE(s.AirflowHeld);
    }
}
