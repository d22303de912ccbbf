// Jobs side by side and one input swept in steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cases/comparison.h"
#include "cases/sweep.h"
#include "cases/table_export.h"
#include "common/errors.h"
#include "grid/table_text.h"
#include "refrig/refrig_lib.h"
#include "psy/air_state.h"
#include "sitedata/cooling_design.h"
#include "sitedata/weather_file.h"
#include "spec/spec_accepts.h"
#include "spec/spec_setting.h"
#include "spec_fixture.h"

using namespace velmora;
using velmora::test::ShippedRefrigLib;
using velmora::test::FreshSpec;

namespace {

Specification with(SpecSetting setting, const char* text) {
    Specification s = FreshSpec();
    ApplySetting(s, setting, text);
    return s;
}

const ComparisonRow& row(const Comparison& c, const std::string& key) {
    for (const ComparisonRow& r : c.rows)
        if (r.quantity->key == key) return r;
    throw std::runtime_error("no row " + key);
}

}  // namespace

TEST(Comparison, DifferencesAreToTheChosenReference) {
    const std::vector<CaseJob> jobs = {{"base", FreshSpec()}, {"cold", with(SpecSetting::ADP, "7")},
                                       {"no fresh air", with(SpecSetting::FreshAir, "0")}};
    const Comparison c = CompareJobs(jobs, 1, ShippedRefrigLib());
    const ComparisonRow& adp = row(c, "ADP.db");
    EXPECT_DOUBLE_EQ(*adp.values[0], 9);
    EXPECT_DOUBLE_EQ(*adp.difference[0], 2);
    // A temperature counts from a datum (0 °C or 0 °F): no per cent of it.
    EXPECT_FALSE(adp.percent[0]);
    EXPECT_FALSE(row(c, "OffCoil.db").percent[0]);
    EXPECT_EQ(*adp.difference[1], 0);
    const ComparisonRow& qt = row(c, "Qt");
    EXPECT_GT(*qt.values[1], *qt.values[0]);  // a colder coil does more
    EXPECT_NEAR(*qt.difference[2], *qt.values[2] - *qt.values[1], 1e-12);
    EXPECT_NEAR(*qt.percent[0], *qt.difference[0] / *qt.values[1] * 100, 1e-9);
    // Against a zero reference a per cent has no value.
    const Comparison z = CompareJobs(jobs, 2, ShippedRefrigLib());
    EXPECT_DOUBLE_EQ(*row(z, "FreshAir").difference[0], 0.12);
    EXPECT_FALSE(row(z, "FreshAir").percent[0]);
    EXPECT_THROW(CompareJobs(jobs, 3, ShippedRefrigLib()), CalcError);
    EXPECT_THROW(CompareJobs({}, 0, ShippedRefrigLib()), CalcError);
}

TEST(Comparison, CellsKeepTheirColumnsInCsvAndTsv) {
    const std::vector<CaseJob> jobs = {{"plant \"A\", east", FreshSpec()}, {"b\tc", with(SpecSetting::BF, "0.1")}};
    const auto cells = ComparisonCells(CompareJobs(jobs, 0, ShippedRefrigLib()), CellPrecision::Exact);
    for (const auto& r : cells) EXPECT_EQ(r.size(), 6u);  // caption, unit, two jobs, one Δ and Δ%
    const std::string csv = TableToCsv(cells);
    EXPECT_NE(csv.find("Quantity,Unit,\"plant \"\"A\"\", east\","), std::string::npos) << csv;
    const std::string tsv = TableToTsv(cells);
    const std::string head = tsv.substr(0, tsv.find('\n'));
    EXPECT_EQ(std::count(head.begin(), head.end(), '\t'), 5) << head;
    EXPECT_NE(tsv.find("Bypass factor\t\t0.15\t0.1\t-0.05\t-33.3333333333\n"), std::string::npos) << tsv;
}

TEST(SweepRequest, BadWordsAreNamed) {
    struct Case {
        const char *field, *from, *to, *steps, *named;
    };
    const Case cases[] = {
        {"ADP", "6", "12", "0", "0"},        {"ADP", "6", "12", "abc", "abc"},  {"ADP", "6", "12", "2.5", "2.5"},
        {"ADP", "abc", "12", "7", "abc"},    {"ADP", "6", "", "7", "TO"},       {"ADP", "6", "nan", "7", "nan"},
        {"ADP", "1e999", "12", "7", "1e999"}, {"ADP", "1e308", "12", "7", "1e308"}, {"ADP", "6", "-1e16", "7", "-1e16"},
        {"Colour", "6", "12", "7", "Colour"}, {"ADP", "6", "12", "100001", "100001"},
        {"ADP", "6", "12", "1", "One step"},
    };
    for (const Case& c : cases) {
        try {
            ParseSweepRequest(c.field, c.from, c.to, c.steps);
            ADD_FAILURE() << c.field << " " << c.from << " " << c.to << " " << c.steps << " was taken";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    const SweepRequest r = ParseSweepRequest("adp", "6", "12", "7");
    EXPECT_EQ(r.setting, SpecSetting::ADP);
    EXPECT_EQ(SweepValue(r, 0), 6);
    EXPECT_EQ(SweepValue(r, 3), 9);
    EXPECT_EQ(SweepValue(r, 6), 12);
    EXPECT_EQ(ParseSweepRequest("BF", "0.2", "0.2", "1").steps, 1);
}

TEST(Sweep, RefusedStepsAreKeptWithTheirReason) {
    // The on-coil dry bulb is about 23.6 °C: an ADP at or above it cannot cool.
    const Specification base = FreshSpec();
    const auto rows = RunSweep(base, ParseSweepRequest("ADP", "10", "30", "5"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(rows[0].refused);
    EXPECT_FALSE(rows[1].refused);
    for (size_t i = 3; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].refused) << rows[i].value;
        EXPECT_NE(rows[i].reason.find("dew point"), std::string::npos) << rows[i].reason;
        EXPECT_TRUE(rows[i].spec == base);
    }
    const auto cells = SweepCells(ParseSweepRequest("ADP", "10", "30", "5"), rows, ShippedRefrigLib(), CellPrecision::Shown);
    EXPECT_EQ(cells[5][3], "refused");
    EXPECT_EQ(cells[5][4], rows[4].reason);
    EXPECT_EQ(cells[5].size(), cells[0].size());
    EXPECT_TRUE(cells[5].back().empty());
}

TEST(Sweep, AnAirStateKeepsItsHumidityRatio) {
    const Specification base = FreshSpec();
    const auto rows = RunSweep(base, ParseSweepRequest("Ambient", "35", "5", "7"));
    for (const SweepRow& r : rows) {
        if (r.value < base.Ambient.td) {
            EXPECT_TRUE(r.refused) << r.value;
            EXPECT_NE(r.reason.find("humidity ratio"), std::string::npos) << r.reason;
            continue;
        }
        ASSERT_FALSE(r.refused) << r.value << ": " << r.reason;
        EXPECT_NEAR(r.spec.Ambient.db, r.value, 1e-9);
        EXPECT_NEAR(r.spec.Ambient.wa, base.Ambient.wa, 1e-12);
    }
    EXPECT_TRUE(rows.back().refused);  // 5 °C is below the dew point of 32/21
}

// The table shows the entry a step made without a conversion's long tail;
// the exported table keeps it exactly, as the edit was given it.
TEST(Sweep, TheShownEntryIsShortAndTheExportedOneExact) {
    const SweepRequest r = ParseSweepRequest("Ambient", "35", "30", "4");  // 33.333…, 31.666…
    const auto rows = RunSweep(FreshSpec(), r);
    const auto shown = SweepCells(r, rows, ShippedRefrigLib(), CellPrecision::Shown);
    const auto exact = SweepCells(r, rows, ShippedRefrigLib(), CellPrecision::Exact);
    constexpr int kSetColumn = 2;
    for (size_t i = 1; i < shown.size(); ++i) {
        SCOPED_TRACE(exact[i][kSetColumn]);
        const std::string& s = shown[i][kSetColumn];
        EXPECT_LE(s.size(), 2 * 7 + 1u);  // two numbers of six digits and a point, and the slash
        EXPECT_EQ(rows[i - 1].text, exact[i][kSetColumn]);
    }
    EXPECT_EQ(shown[2][kSetColumn].substr(0, 8), "33.3333/");
}

TEST(SweepRequest, ADesignPercentileIsAnExceedanceInPerCent) {
    for (const char* bad : {"0", "100", "-0.4", "250", "abc", "1e308"}) {
        for (const bool asFrom : {true, false}) {
            try {
                ParseSweepRequest(kDesignPercentileKey, asFrom ? bad : "1", asFrom ? "1" : bad, "3");
                ADD_FAILURE() << bad << " was taken";
            } catch (const ConversionError& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos) << e.what();
            }
        }
    }
    const SweepRequest r = ParseSweepRequest("designpercentile", "0.4", "2", "5");
    EXPECT_TRUE(r.designPercentile);
    EXPECT_EQ(SweepInputKey(r), kDesignPercentileKey);
    EXPECT_EQ(SweepInputUnit(r, UnitSystem::IP).label, "%");
    // Without a year there is nothing to take the ambient from.
    EXPECT_THROW(RunSweep(FreshSpec(), r), ConversionError);
    // At most a thousand design days, where another field may take many more steps.
    EXPECT_EQ(ParseSweepRequest(kDesignPercentileKey, "0.4", "2", "1000").steps, 1000);
    EXPECT_THROW(ParseSweepRequest(kDesignPercentileKey, "0.4", "2", "1001"), ConversionError);
    EXPECT_EQ(ParseSweepRequest("ADP", "6", "12", "1001").steps, 1001);
}

TEST(Sweep, EachPercentileStepIsTheYearsDesignAmbientTakenByHand) {
    const WeatherYear year = ReadWeatherFile(std::string(VELMORA_TEST_DATA_DIR) + "/weather/USA_FL_Miami.Intl.AP.722020_TMY3.epw");
    Specification base = FreshSpec();
    ApplySetting(base, SpecSetting::FreshAir, "0.3");
    const SweepRequest r = ParseSweepRequest(kDesignPercentileKey, "0.4", "2", "5");
    const auto rows = RunSweep(base, r, &year);
    ASSERT_EQ(rows.size(), 5u);
    for (const SweepRow& row : rows) {
        ASSERT_FALSE(row.refused) << row.value << ": " << row.reason;
        const CoolingDesign d = CoolingDesignAt(year, row.value / 100);
        Specification byHand = base;
        ApplySetting(byHand, SpecSetting::Ambient, FormatPair("%0.1f", d.dryBulb, d.meanCoincidentWetBulb));
        EXPECT_EQ(row.text, FormatPair("%0.1f", d.dryBulb, d.meanCoincidentWetBulb));
        EXPECT_DOUBLE_EQ(row.spec.Ambient.db, byHand.Ambient.db) << row.value;
        EXPECT_DOUBLE_EQ(row.spec.Ambient.wb, byHand.Ambient.wb) << row.value;
        EXPECT_DOUBLE_EQ(row.spec.Qt, byHand.Qt) << row.value;
        EXPECT_DOUBLE_EQ(row.spec.OffCoil.db, byHand.OffCoil.db) << row.value;
        // The job remembers where its outdoor state came from, as a marker's click leaves it.
        Specification clicked = base;
        TakeWeatherDesign(clicked, d.dryBulb, d.meanCoincidentWetBulb, "USA_FL_Miami.Intl.AP.722020_TMY3.epw",
                          row.value / 100);
        EXPECT_TRUE(row.spec == clicked) << row.value;
    }
    // The rarer day is the hotter one.
    EXPECT_GT(rows.front().spec.Ambient.db, rows.back().spec.Ambient.db);
}

TEST(CoolantSettings, WaterRiseHoldsTheDutyAndSuctionFollowsTheCoil) {
    Specification s = FreshSpec();
    const double Qt = s.Qt;
    ApplySetting(s, SpecSetting::WaterDT, "8");
    EXPECT_DOUBLE_EQ(s.Two, s.Twi + 8);
    EXPECT_DOUBLE_EQ(s.Qt, Qt);
    EXPECT_NEAR(*s.mw * s.cpw * 8, Qt, 1e-9);
    for (const char* bad : {"0", "-2", "51", "abc", ""}) {
        Specification t = s;
        EXPECT_THROW(ApplySetting(t, SpecSetting::WaterDT, bad), VelmoraError) << bad;
        EXPECT_EQ(t, s) << bad;
    }

    ApplySetting(s, SpecSetting::Suction, "3");  // a chilled-water coil keeps its water
    EXPECT_EQ(s.Suction, 3);
    EXPECT_EQ(s.Twi, 6);
    s.Coolant = coolDirectExpansion;
    ApplySetting(s, SpecSetting::Suction, "4");
    EXPECT_EQ(s.Twi, 4);
    EXPECT_DOUBLE_EQ(s.Two - s.Twi, 8);
    EXPECT_THROW(ApplySetting(s, SpecSetting::Suction, "60"), EditRefused);
    EXPECT_TRUE(SpecSettingFromKey("waterdt") == SpecSetting::WaterDT);
    EXPECT_FALSE(SpecSettingFromKey("Water"));
}
