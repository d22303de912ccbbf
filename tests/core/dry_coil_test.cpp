// A coil whose surface is at or above the dew point of the air entering it
// condenses nothing: it cools the air at constant humidity. Checked against
// the constant-humidity hand calculation, through every edit that moves the
// coil, and through the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/coil_line.h"
#include "spec/spec_check.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"
#include "units/number_text.h"
#include "spec_fixture.h"

using namespace velmora;
using velmora::test::BuiltInRefrigLib;
namespace fs = std::filesystem;

namespace {

constexpr double kSiteAltitude = 1600;  // m

// A high site, all fresh air at 30/15 over a 24/15 room, and the ADP at 12 °C:
// above the on-coil dew point of 5.5 °C (6.81 g/kg at 83.5 kPa).
Specification highDrySite() {
    Specification s;
    s.NewSpecification();
    EditBarometer(s, AtmPressure(kSiteAltitude));
    EditFreshAir(s, 1);
    EditAmbient(s, "30/15");
    EditSetPoint(s, "24/15");
    EditADP(s, 12);
    return s;
}

// Moist-air enthalpy of the textbook's ideal-gas formula, kJ/kg dry air.
double handEnthalpy(double t, double W) { return 1.006 * t + W * (2501 + 1.86 * t); }

}  // namespace

TEST(DryCoil, MatchesTheConstantHumidityHandCalculation) {
    const Specification s = highDrySite();
    ASSERT_TRUE(s.IsDryCoil());
    EXPECT_EQ(s.ADP.db, 12);  // kept as typed
    EXPECT_NEAR(s.OnCoil.td, 5.47, 0.01);
    EXPECT_NEAR(s.OnCoil.wa, 0.00681, 0.000005);
    // By hand: off-coil dry bulb on the bypass line, humidity unchanged, and
    // the whole enthalpy drop sensible.
    const double W = s.OnCoil.wa;
    const double offDb = 12 + 0.15 * (30 - 12);
    const double dryAir = s.ma / (1 + W);
    const double Qt = dryAir * (handEnthalpy(30, W) - handEnthalpy(offDb, W));
    EXPECT_NEAR(s.OffCoil.db, offDb, 1e-9);
    EXPECT_EQ(s.OffCoil.wa, W);
    EXPECT_NEAR(s.Qt, Qt, 0.002 * Qt);
    // 10 m³/s of on-coil air at 83.5 kPa (the typed airflow stays through
    // the edits): 9.49 kg/s of dry air.
    EXPECT_NEAR(s.Qt, 148.07, 0.2);
    EXPECT_EQ(s.Qs, s.Qt);
    EXPECT_EQ(s.SHR, 1.0);
    EXPECT_EQ(s.CondensateFlow(), 0);
    EXPECT_EQ(s.LatentDuty(), 0);
    ASSERT_TRUE(s.mw);
    EXPECT_NEAR(*s.mw, Qt / (6 * HeatCapacity(6)), 0.002 * *s.mw);
    EXPECT_NEAR(*s.mw, 5.877, 0.008);  // the 0.2 kW of the duty above
    // A valid coil: nothing to warn about.
    EXPECT_TRUE(CheckSpecification(s).empty());
}

// An ADP typed a hair's breadth from the on-coil dew point, on either side,
// is a coil: taken, never wetting the air by a rounding, and a dry coil where
// its saturated air holds the on-coil moisture.
TEST(DryCoil, AnADPBesideTheDewPointIsTaken) {
    Specification base;
    base.NewSpecification();
    const double td = base.OnCoil.td;
    for (const double offset : {-1e-2, -1e-3, -2e-4, -1e-4, -5e-5, -1e-6, 0.0, 1e-6, 1e-4}) {
        SCOPED_TRACE(offset);
        Specification s = base;
        ASSERT_NO_THROW(EditADP(s, td + offset));
        EXPECT_LE(s.OffCoil.wa, s.OnCoil.wa);
        EXPECT_EQ(s.IsDryCoil(), s.ADP.db >= s.OnCoil.td || s.ADP.wa >= s.OnCoil.wa);
        if (offset >= 0) {
            EXPECT_TRUE(s.IsDryCoil());
        }
        if (offset <= -1e-3) {
            EXPECT_FALSE(s.IsDryCoil());
        }
    }
}

TEST(DryCoil, TheReportTheJsonAndTheChartSaySo) {
    const Specification s = highDrySite();
    const std::string why = DryCoilReason(s);
    EXPECT_EQ(why.rfind("Dry coil: the apparatus dew point (12.0 °C) is above the on-coil dew point (5.5 °C)", 0),
              0u)
        << why;
    std::string joined;  // the report's lines as one text (the note is wrapped to the report's width)
    for (const ReportLine& l : BuildReportLines(s, BuiltInRefrigLib(), "Velmora")) {
        joined += l.text + " ";
        EXPECT_EQ(l.text.rfind(kWarningPrefix, 0), std::string::npos) << l.text;
    }
    EXPECT_NE(joined.find(why), std::string::npos) << joined;
    const std::string json = SpecificationJson(s, BuiltInRefrigLib());
    for (const char* field : {"\"DryCoil\": true", "\"SHR\": 1,", "\"Condensate\": 0,", "\"Ql\": 0,",
                              "\"DryCoilReason\": \"Dry coil: "})
        EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;

    // The air's path is level; the dashed leg joins the off-coil state to the
    // surface.
    const CoilLine line = CoilLineOf(s);
    EXPECT_TRUE(line.dry);
    ASSERT_EQ(line.path.size(), 2u);
    EXPECT_EQ(line.path[0].db, s.OnCoil.db);
    EXPECT_EQ(line.path[1].db, s.OffCoil.db);
    EXPECT_EQ(line.path[0].W, line.path[1].W);
    ASSERT_EQ(line.surface.size(), 2u);
    EXPECT_EQ(line.surface[0].db, s.OffCoil.db);
    EXPECT_EQ(line.surface[1].db, 12);
    EXPECT_EQ(line.surface[1].W, s.ADP.wa);

    // A wet coil: one straight line to the ADP, and no word of a dry coil.
    Specification wet;
    wet.NewSpecification();
    EXPECT_FALSE(wet.IsDryCoil());
    EXPECT_EQ(DryCoilReason(wet), "");
    EXPECT_NE(SpecificationJson(wet, BuiltInRefrigLib()).find("\"DryCoil\": false"), std::string::npos);
    EXPECT_NE(SpecificationJson(wet, BuiltInRefrigLib()).find("\"DryCoilReason\": null"), std::string::npos);
    const CoilLine w = CoilLineOf(wet);
    EXPECT_FALSE(w.dry);
    ASSERT_EQ(w.path.size(), 2u);
    EXPECT_EQ(w.path[1].db, wet.ADP.db);
    EXPECT_TRUE(w.surface.empty());
}

// The ADP may be typed anywhere below the on-coil dry bulb; at or above it
// the coil cannot cool, and the entry is refused.
TEST(DryCoil, ADPEntriesUpToTheOnCoilDryBulb) {
    struct Case {
        double above;  // K above the on-coil dew point (or dry bulb, below)
        bool fromDryBulb;
        bool taken, dry;
    };
    const Case cases[] = {
        {-1, false, true, false}, {0, false, true, true},  {0.01, false, true, true},
        {-0.01, true, true, true}, {0, true, false, false}, {3, true, false, false},
    };
    for (const Case& c : cases) {
        Specification s = highDrySite();
        const double t = (c.fromDryBulb ? s.OnCoil.db : s.OnCoil.td) + c.above;
        const Specification before = s;
        if (!c.taken) {
            try {
                EditADP(s, t);
                ADD_FAILURE() << t << " was taken";
            } catch (const EditRefused& e) {
                EXPECT_EQ(e.field, SpecField::ADP);
                EXPECT_NE(std::string(e.what()).find("cannot cool"), std::string::npos) << e.what();
            }
            EXPECT_TRUE(s == before) << t;
            continue;
        }
        ASSERT_NO_THROW(EditADP(s, t)) << t;
        EXPECT_EQ(s.ADP.db, t);
        EXPECT_EQ(s.IsDryCoil(), c.dry) << t;
        if (c.dry) {
            EXPECT_EQ(s.OffCoil.wa, s.OnCoil.wa) << t;
            EXPECT_EQ(s.SHR, 1.0) << t;
        } else {
            EXPECT_LT(s.OffCoil.wa, s.OnCoil.wa) << t;
            EXPECT_LT(*s.SHR, 1) << t;
        }
    }
}

// A new total duty at the held airflow keeps the heat ratio of 1: the air
// stays at its humidity, and the line back-solved from it meets saturation
// at the on-coil dew point.
TEST(DryCoil, TotalDutyAtTheHeldAirflowStaysDry) {
    Specification s = highDrySite();
    const double qai = s.Qai, W = s.OnCoil.wa;
    EditTotalDuty(s, 100);
    EXPECT_EQ(s.Qai, qai);
    EXPECT_EQ(s.Qt, 100);
    EXPECT_EQ(s.Qs, 100);
    EXPECT_EQ(s.SHR, 1.0);
    EXPECT_EQ(s.OffCoil.wa, W);
    EXPECT_EQ(s.ADP.db, s.OnCoil.td);
    EXPECT_TRUE(s.IsDryCoil());
    EXPECT_NEAR(s.OffCoil.db, s.ADP.db + s.BF * (s.OnCoil.db - s.ADP.db), 1e-9);
    // The duties from scratch give the same coil.
    Specification again = s;
    again.CalcOffCoil();
    again.CalcDuties();
    EXPECT_NEAR(again.OffCoil.db, s.OffCoil.db, 1e-9);
    EXPECT_NEAR(again.Qt, 100, 1e-6);
    // More than the air can give without condensing is refused.
    EXPECT_THROW(EditTotalDuty(s, 400), EditRefused);
}

// With the off-coil state held, the airflow follows the duty and the ratio
// stays 1.
TEST(DryCoil, TotalDutyWithTheOffCoilStateHeldMovesTheAirflow) {
    Specification s = highDrySite();
    s.AirflowHeld = false;
    const double qai = s.Qai;
    EditTotalDuty(s, s.Qt * 2);
    EXPECT_NEAR(s.Qai, qai * 2, 1e-9);
    EXPECT_EQ(s.SHR, 1.0);
    EXPECT_EQ(s.Qs, s.Qt);
    EXPECT_EQ(s.ADP.db, 12);
}

// An off-coil state typed at the on-coil humidity, as closely as the field
// shows a wet bulb (one decimal), is a dry coil's: its line meets saturation
// at the on-coil dew point, and the duties are those of the constant-humidity
// calculation. A wet bulb further below is a wet coil that condenses next to
// nothing; further above, the coil would wet the air.
TEST(DryCoil, TypedOffCoilStateAtTheOnCoilHumidity) {
    // The level line's wet bulb at 15 °C is 9.567 °C.
    enum Outcome { Dry, Wet, Refused };
    struct Case {
        const char* text;
        Outcome outcome;
    };
    for (const Case c : {Case{"15/9.57", Dry}, Case{"15/9.6", Dry}, Case{"15/9.53", Dry}, Case{"15/9.5", Wet},
                         Case{"15/9.7", Refused}}) {
        Specification s = highDrySite();
        const double W = s.OnCoil.wa;
        if (c.outcome == Refused) {
            EXPECT_THROW(EditOffCoil(s, c.text), EditRefused) << c.text;
            continue;
        }
        const EditOutcome r = EditOffCoil(s, c.text);
        EXPECT_EQ(s.IsDryCoil(), c.outcome == Dry) << c.text;
        if (c.outcome == Dry) {
            EXPECT_EQ(s.OffCoil.wa, W) << c.text;
            EXPECT_EQ(s.ADP.db, s.OnCoil.td) << c.text;
            EXPECT_EQ(s.SHR, 1.0) << c.text;
            EXPECT_NE(r.note.find("dry"), std::string::npos) << r.note;
        } else {
            EXPECT_LT(s.OffCoil.wa, W) << c.text;
            EXPECT_NEAR(s.ADP.db, s.OnCoil.td, 0.3) << c.text;
        }
        EXPECT_NEAR(s.OffCoil.db, 15, 1e-9) << c.text;
        EXPECT_NEAR(*s.SHR, 1, 0.02) << c.text;
        EXPECT_NEAR(s.CondensateFlow(), 0, 1e-3) << c.text;
        if (c.outcome == Dry) {
            const double Qt = s.ma / (1 + W) * (handEnthalpy(30, W) - handEnthalpy(15, W));
            EXPECT_NEAR(s.Qt, Qt, 0.002 * Qt) << c.text;
        }
    }
}

TEST(DryCoil, DragsFollowTheLevelLine) {
    Specification s = highDrySite();
    const double W = s.OnCoil.wa;
    // The off-coil point slides along the level line by its dry bulb alone.
    const DragOutcome ao = DragPoint(s, "ao", 21, W + 0.002);
    ASSERT_TRUE(ao.moved) << ao.reason;
    EXPECT_NEAR(s.BF, (21 - 12) / (30 - 12.0), 1e-12);
    EXPECT_NEAR(s.OffCoil.db, 21, 1e-9);
    EXPECT_EQ(s.OffCoil.wa, W);
    // The surface moves along saturation, still above the dew point.
    AirStateRec sat;
    SetState(sat, s.BP, 10, 10, pairDbWb);
    const DragOutcome adp = DragPoint(s, "adp", 10, sat.wa);
    ASSERT_TRUE(adp.moved) << adp.reason;
    EXPECT_NEAR(s.ADP.db, 10, 1e-6);
    EXPECT_TRUE(s.IsDryCoil());
    EXPECT_EQ(s.OffCoil.wa, W);
    // Not beyond the on-coil dry bulb.
    const Specification before = s;
    SetState(sat, s.BP, 31, 31, pairDbWb);
    const DragOutcome hot = DragPoint(s, "adp", 31, sat.wa);
    EXPECT_FALSE(hot.moved);
    EXPECT_NE(hot.reason.find("cannot cool"), std::string::npos) << hot.reason;
    EXPECT_TRUE(s == before);
}

// Whatever moved the dry coil last, Save and Open give it back: the same
// states, the same duties, still dry.
TEST(DryCoil, EveryEditComesBackFromTheFile) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-dry-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Step {
        const char* what;
        void (*edit)(Specification&);
    };
    const Step steps[] = {
        {"ADP typed", [](Specification&) {}},
        {"total duty", [](Specification& s) { EditTotalDuty(s, 120); }},
        {"bypass factor", [](Specification& s) { EditBF(s, 0.3); }},
        {"ao dragged", [](Specification& s) { ASSERT_TRUE(DragPoint(s, "ao", 18.3, s.OnCoil.wa).moved); }},
        {"adp dragged",
         [](Specification& s) {
             AirStateRec sat;
             SetState(sat, s.BP, 9.4, 9.4, pairDbWb);
             ASSERT_TRUE(DragPoint(s, "adp", 9.4, sat.wa).moved);
         }},
        {"off-coil typed", [](Specification& s) { EditOffCoil(s, "15/9.6"); }},
        {"off-coil held, then duty",
         [](Specification& s) {
             s.AirflowHeld = false;
             EditTotalDuty(s, 90);
         }},
    };
    for (const Step& st : steps) {
        Specification s = highDrySite();
        st.edit(s);
        ASSERT_TRUE(s.IsDryCoil()) << st.what;
        const std::string file = (dir / "dry.vmi").string();
        WriteSpecFile(s, BuiltInRefrigLib(), file);
        Specification back;
        back.NewSpecification();
        back.Two = s.Two;
        ReadSpecFile(back, BuiltInRefrigLib(), file);
        EXPECT_TRUE(back.IsDryCoil()) << st.what;
        EXPECT_EQ(back.ADP.db, s.ADP.db) << st.what;
        EXPECT_EQ(back.BF, s.BF) << st.what;
        EXPECT_EQ(back.OffCoil.wa, back.OnCoil.wa) << st.what;
        EXPECT_NEAR(back.OffCoil.db, s.OffCoil.db, 1e-9) << st.what;
        EXPECT_NEAR(back.Qt, s.Qt, 1e-6) << st.what;
        EXPECT_EQ(back.SHR, 1.0) << st.what;
        EXPECT_NEAR(back.ma, s.ma, 1e-9) << st.what;
    }
    fs::remove_all(dir);
}

// The condensed water leaves with the condensate: the off-coil volume flow
// carries the dry air with the off-coil humidity only.
TEST(OffCoilAirflow, LeavesTheCondensateBehind) {
    struct Case {
        const char* ambient;
        double freshAir;
    };
    for (const Case c : {Case{"32/21", 0.12}, Case{"35/26", 1}}) {
        Specification s;
        s.NewSpecification();
        EditFreshAir(s, c.freshAir);
        EditAmbient(s, c.ambient);
        const double dryAir = s.ma / (1 + s.OnCoil.wa);
        EXPECT_NEAR(s.Qao, dryAir * (1 + s.OffCoil.wa) / s.OffCoil.ro, 1e-12) << c.ambient;
        EXPECT_LT(s.Qao, s.ma / s.OffCoil.ro) << c.ambient;
        // The airflow edit takes the same route.
        EditAirFlow(s, 7);
        EXPECT_NEAR(s.Qao, s.ma / (1 + s.OnCoil.wa) * (1 + s.OffCoil.wa) / s.OffCoil.ro, 1e-12) << c.ambient;
    }
    // A dry coil condenses nothing: the mass flow passes whole.
    const Specification d = highDrySite();
    EXPECT_NEAR(d.Qao, d.ma / d.OffCoil.ro, 1e-12);
}
