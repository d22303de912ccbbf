// Design values from a year of weather: the four real files must give the
// values the locations data set computed from them, printed to 0.1; the
// screening, the percentile helper and the chart's hour states.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "common/errors.h"
#include "psy/psychro.h"
#include "sitedata/climate_hours.h"
#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/weather_file.h"
#include "units/number_text.h"
#include "weather_fixture.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The data directory comes in through VELMORA_TEST_DATA_DIR; the trailing slash lets each file
// name below be appended directly.
const std::string kWeatherDir = std::string(VELMORA_TEST_DATA_DIR) + "/weather/";

// Rows of a CSV file as column name -> text.
std::vector<std::map<std::string, std::string>> readCsv(const std::string& path) {
    // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. A file that
    // will not open still records a failure and yields no rows, and the size check in the first
    // test catches that too.
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, ',')) cells.push_back(c);
        // std::getline drops an empty last field, so "a,b," would give only two cells. This puts
        // the empty third one back, so an empty last column still gets its key and row.at finds
        // it.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    };
    std::string line;
    // The first line is the header; its cells name the columns of every later row.
    std::getline(in, line);
    const auto names = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const auto cells = split(line);
        std::map<std::string, std::string> row;
        // Cells beyond the header are dropped, and a short row leaves its last columns out, so
        // row.at on those columns throws.
        for (size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// RoundToTenth runs before formatting, so the tenth printed is the one it picks. The text is then
// compared with the CSV's one-decimal values.
std::string tenth(double v) { return FormatFloat("%0.1f", RoundToTenth(v)); }

// The fixture hours go out as EPW text and come back through the same parser the real files use.
WeatherYear fixtureYear(std::vector<FixtureHour> hours) { return ParseWeatherText(EpwText(hours), "fixture.epw"); }

}  // namespace

TEST(ClimateSummary, RealFilesGiveTheLocationsDataSetsValues) {
    // epw_check.csv gives the expected values for each weather file as one-decimal text. The TMY3
    // table adds hottest month, band hours and screening, keyed by station number.
    const auto expected = readCsv(kWeatherDir + "epw_check.csv");
    const auto tmy3 = readCsv(kWeatherDir + "design_conditions_tmy3.csv");
    // Exactly four files are listed; an unreadable or short check file stops the test here.
    ASSERT_EQ(expected.size(), 4u);
    for (const auto& row : expected) {
        const std::string file = row.at("epw_file");
        const ClimateSummary s = SummarizeClimate(ReadWeatherFile(kWeatherDir + file));
        // The trace is set after the file is read and summarised, so it labels only the
        // expectations that follow.
        SCOPED_TRACE(file);
        EXPECT_EQ(tenth(s.coolDryBulb), row.at("epw_cool_db"));
        EXPECT_EQ(tenth(s.coolWetBulb), row.at("epw_cool_mcwb"));
        EXPECT_EQ(tenth(s.heatDryBulb), row.at("epw_heat_db"));
        EXPECT_EQ(tenth(s.windSpeed), row.at("epw_wind"));
        EXPECT_EQ(tenth(s.maxDryBulb), row.at("epw_max_db"));
        EXPECT_EQ(tenth(s.minDryBulb), row.at("epw_min_db"));
        EXPECT_EQ(tenth(s.dailyRange), row.at("epw_daily_range"));
        EXPECT_TRUE(s.passed) << s.screening;
        EXPECT_EQ(s.hours, 8760);
        EXPECT_EQ(s.pressuresFilled, 0);
        // Rows are matched by station number; a file with no row in the TMY3 table skips these
        // checks without a failure.
        for (const auto& t : tmy3) {
            if (t.at("usaf") != row.at("wmo")) continue;
            EXPECT_EQ(std::to_string(s.hottestMonth), t.at("hottest_month"));
            EXPECT_EQ(std::to_string(s.hoursInBand), t.at("hours_in_band"));
            EXPECT_EQ(t.at("screening"), "");
        }
        const ClimateSummary r = s.Rounded();
        EXPECT_EQ(FormatFloat("%0.1f", r.coolWetBulb), row.at("epw_cool_mcwb"));
        EXPECT_EQ(r.coolDryBulb, TextToFloat(row.at("epw_cool_db")));
    }
}

TEST(ClimateSummary, ScreeningCatchesImplausibleYears) {
    const auto base = FixtureHours();
    // The untouched fixture must pass, so each failure below comes from its one change.
    ASSERT_TRUE(SummarizeClimate(fixtureYear(base)).passed);
    // Each case holds only the start of the expected screening text, and several findings are
    // joined by "; ". Both spike cases imply a 99.6% value of 31.6 °C (60 − 31.6 = 28.4, 43 − 31.6
    // = 11.4), and the dip implies a 0.4% value of −1.6 °C. The dips also lower the dew point
    // below the new dry bulb.
    const struct {
        const char* what;
        std::function<void(std::vector<FixtureHour>&)> change;
        std::string screening;
    } cases[] = {
        {"a 60 C hour", [](auto& h) { h[5000].dryBulb = 60; },
         "dry bulb outside -70..57 C; max dry bulb 28.4 K above the 99.6% value"},
        {"a spike 12 K above", [](auto& h) { h[5000].dryBulb = 43; }, "max dry bulb 11.4 K above the 99.6% value"},
        {"a dip 20 K below", [](auto& h) { h[100].dryBulb = -22; h[100].dewPoint = -30; },
         "min dry bulb 20.4 K below the 0.4% value"},
        {"-75 C", [](auto& h) { h[100].dryBulb = -75; h[100].dewPoint = -80; }, "dry bulb outside -70..57 C; min dry bulb"},
        {"every dry bulb -0",
         [](auto& h) {
             // Negative zero for every hour: the span max − min is zero and must print as 0.0,
             // with the dew point kept below it.
             for (auto& x : h) x.dryBulb = -0.0, x.dewPoint = -5;
         },
         "the dry bulb spans only 0.0 K over the year"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps the changes from adding up.
        auto hours = base;
        c.change(hours);
        const ClimateSummary s = SummarizeClimate(fixtureYear(hours));
        EXPECT_FALSE(s.passed) << c.what;
        // rfind at position 0 checks that the screening text begins with the expected text, so
        // further findings after it are allowed.
        EXPECT_EQ(s.screening.rfind(c.screening, 0), 0u) << c.what << ": " << s.screening;
    }
}

TEST(ClimateSummary, HottestMonthAndDailyRangeOfTheFixture) {
    auto hours = FixtureHours();
    // A July afternoon 31 K hotter widens its day's range by 31 K, so the
    // mean over the month's 31 days by 1 K.
    const ClimateSummary plain = SummarizeClimate(fixtureYear(hours));
    EXPECT_EQ(plain.hottestMonth, 7);
    EXPECT_NEAR(plain.dailyRange, 10, 0.2);
    // 181 days fall before July in a 365-day year, so day index 190 is 10 July and hour index 14
    // its fifteenth hour. The exact 1 K holds only because July stays the hottest month after the
    // raise.
    hours[(181 + 9) * 24 + 14].dryBulb += 31;  // 10 July, 15:00
    const ClimateSummary hot = SummarizeClimate(fixtureYear(hours));
    EXPECT_NEAR(hot.dailyRange - plain.dailyRange, 1.0, 1e-9);
}

TEST(ClimateSummary, MissingPressureUsesTheStandardAtmosphereAndMissingWindIsSkipped) {
    const std::string file = kWeatherDir + "USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw";
    WeatherYear y = ReadWeatherFile(file);
    const ClimateSummary before = SummarizeClimate(y);
    for (WeatherHour& h : y.hours) {
        // Every hour loses its pressure and July loses its wind. The wet bulb must therefore come
        // from the filled-in pressure, and the wind mean from the other months.
        h.pressure = std::nan("");
        if (h.month == 7) h.windSpeed = std::nan("");
    }
    const ClimateSummary after = SummarizeClimate(y);
    // The fill count equals the band's hour count, so fills are counted over the hours in the
    // cooling band, not over all 8760.
    EXPECT_EQ(after.pressuresFilled, after.hoursInBand);
    // Phoenix's station pressure is close to the standard one at 337 m.
    EXPECT_NEAR(after.coolWetBulb, before.coolWetBulb, 0.1);
    // Close but not equal, so the filled pressure really replaced the file's.
    EXPECT_NE(after.coolWetBulb, before.coolWetBulb);
    EXPECT_TRUE(std::isfinite(after.windSpeed));
    EXPECT_NE(after.windSpeed, before.windSpeed);
    for (WeatherHour& h : y.hours) h.windSpeed = std::nan("");
    // With no wind at all the mean is NaN rather than an error, while a year with no hours throws.
    EXPECT_TRUE(std::isnan(SummarizeClimate(y).windSpeed));
    EXPECT_THROW(SummarizeClimate(WeatherYear{}), CalcError);
}

TEST(CoolingDesign, PercentilesInterpolateBetweenOrderStatistics) {
    const std::vector<double> v = {1, 2, 3, 4, 5};
    // Percentile interpolates at position p·(n − 1) of the ordered values: 0.9 · 4 = 3.6 lies
    // between 4 and 5, giving 4.6. An empty list gives NaN.
    EXPECT_DOUBLE_EQ(Percentile(v, 0), 1);
    EXPECT_DOUBLE_EQ(Percentile(v, 1), 5);
    EXPECT_DOUBLE_EQ(Percentile(v, 0.5), 3);
    EXPECT_DOUBLE_EQ(Percentile(v, 0.9), 4.6);
    EXPECT_TRUE(std::isnan(Percentile({}, 0.5)));

    const WeatherYear y = ReadWeatherFile(kWeatherDir + "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");
    const ClimateSummary s = SummarizeClimate(y);
    const CoolingDesign d04 = CoolingDesignAt(y, 0.004), d1 = CoolingDesignAt(y, 0.01), d2 = CoolingDesignAt(y, 0.02);
    // The summary's cooling values equal the 0.4% exceedance design exactly, and a larger
    // exceedance gives a lower dry bulb.
    EXPECT_EQ(d04.dryBulb, s.coolDryBulb);
    EXPECT_EQ(d04.meanCoincidentWetBulb, s.coolWetBulb);
    EXPECT_EQ(d04.hoursInBand, s.hoursInBand);
    EXPECT_DOUBLE_EQ(d1.exceedance, 0.01);
    EXPECT_GT(d04.dryBulb, d1.dryBulb);
    EXPECT_GT(d1.dryBulb, d2.dryBulb);
    EXPECT_LT(d2.meanCoincidentWetBulb, d2.dryBulb);
}

TEST(ClimateHours, DewPointsBelowZeroAreOverWater) {
    const double P = 85;
    auto hours = FixtureHours();
    hours[0].dryBulb = 5;
    hours[0].dewPoint = -10;
    hours[1].dryBulb = 5;
    hours[1].dewPoint = 0.0;
    hours[2].dryBulb = 5;
    hours[2].dewPoint = 0.1;
    // Hours 0 to 2 sit at 5 °C with dew points of −10, 0.0 and 0.1 °C, on both sides of freezing.
    const ClimateHours ch(fixtureYear(hours));
    AirStateRec frost;
    SetState(frost, P, 5, -10, 4);
    // Over supercooled water the vapour pressure at -10 °C is about 10 % above ice's.
    EXPECT_NEAR(ch.States()[0].humidityRatio / frost.wa, 1.10, 0.01);
    // No step where the library's own dew point takes over at 0.01 °C.
    AirStateRec at01;
    SetState(at01, P, 5, 0.1, 4);
    // Above freezing the hour's humidity ratio matches SetState's exactly.
    EXPECT_EQ(ch.States()[2].humidityRatio, at01.wa);
    // 0.0724 per K is taken as the relative slope of the saturation vapour pressure over water
    // near 0 °C. A dew point 0.1 K lower therefore scales the humidity ratio by about
    // exp(−0.00724) ≈ 0.9928.
    EXPECT_NEAR(ch.States()[1].humidityRatio / at01.wa, std::exp(-0.1 * 0.0724), 1e-4);
}

TEST(ClimateHours, CountsHoursBeyondAState) {
    const WeatherYear y = ReadWeatherFile(kWeatherDir + "USA_FL_Miami.Intl.AP.722020_TMY3.epw");
    const ClimateHours ch(y);
    ASSERT_EQ(ch.States().size(), 8760u);
    const ClimateSummary s = SummarizeClimate(y);
    AirStateRec design;
    // The design state at 101.2 kPa, built from the summary's cooling dry bulb and coincident wet
    // bulb.
    SetState(design, 101.2, s.coolDryBulb, s.coolWetBulb, 0);
    const int beyond = ch.HoursBeyond(design);
    // The humid hours below the design dry bulb carry more heat than it.
    EXPECT_GT(beyond, ch.HoursAboveDryBulb(s.coolDryBulb));
    // Fewer than 876 hours, a tenth of the year.
    EXPECT_LT(beyond, 8760 / 10);
    // The enthalpy thresholds are strict: far below, every hour counts; far above, none does.
    EXPECT_EQ(ch.HoursAboveEnthalpy(-1e9), 8760);
    EXPECT_EQ(ch.HoursAboveEnthalpy(1e9), 0);
    // Strictly above: no hour exceeds the year's own maximum.
    EXPECT_EQ(ch.HoursAboveDryBulb(s.maxDryBulb), 0);
    // No hour lies in the 0.05 K just below the maximum, so both counts are the same.
    EXPECT_EQ(ch.HoursAboveDryBulb(s.maxDryBulb - 1e-9), ch.HoursAboveDryBulb(s.maxDryBulb - 0.05));
    // A NaN threshold counts no hour.
    EXPECT_EQ(ch.HoursAboveEnthalpy(std::nan("")), 0);
}

TEST(ClimateHours, MixedOnCoilHoursAgainstEveryHourMixed) {
    const ClimateHours ch(ReadWeatherFile(kWeatherDir + "USA_FL_Miami.Intl.AP.722020_TMY3.epw"));
    const double hReturn = 48.0;  // kJ/kg, a 24 °C / 50 % room
    // Every hour mixed by hand at the fraction, against the count.
    const struct { double f, h; } cases[] = {{1.0, 60}, {0.3, 52}, {0.3, 48.0}, {0.05, 49}, {0.0, 47}, {0.0, 48}};
    // With f = 0 every hour mixes to 48, so a threshold of 47 counts all hours and 48 counts none.
    // With f = 0.3, an outdoor 60 gives 0.3·60 + 0.7·48 = 51.6, below 52.
    for (const auto& c : cases) {
        int expected = 0;
        for (const HourState& s : ch.States())
            if (c.f * s.enthalpy + (1 - c.f) * hReturn > c.h + 1e-9) ++expected;
        const int n = ch.HoursMixedAbove(c.f, hReturn, c.h);
        EXPECT_LE(std::abs(n - expected), 1) << c.f << " " << c.h;  // ties at the threshold's rounding
    }
    // With all fresh air the mixed state is the outdoor one.
    EXPECT_EQ(ch.HoursMixedAbove(1.0, hReturn, 60), ch.HoursAboveEnthalpy(60));
}

TEST(ClimateHours, CellsHoldEveryHourOnce) {
    const ClimateHours ch(ReadWeatherFile(kWeatherDir + "USA_CO_Golden-NREL.724666_TMY3.epw"));
    // The test takes the two arguments as bin steps of 1 K of dry bulb and 0.001 kg/kg of humidity
    // ratio, matching the half-widths checked below.
    const auto cells = ch.Cells(1.0, 0.001);
    int total = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        total += cells[i].hours;
        if (i == 0) continue;
        // Cells come strictly ordered by dry bulb, then humidity ratio, so no two share a place.
        EXPECT_TRUE(cells[i - 1].dryBulb < cells[i].dryBulb ||
                    (cells[i - 1].dryBulb == cells[i].dryBulb && cells[i - 1].humidityRatio < cells[i].humidityRatio));
    }
    // The hours add up to the whole year, each counted once.
    EXPECT_EQ(total, 8760);
    const HourState& h = ch.States()[4000];
    int inCell = 0;
    // Some cell lies within half a step of hour 4000 on both axes.
    for (const HourCell& c : cells)
        if (std::fabs(c.dryBulb - h.dryBulb) <= 0.5 && std::fabs(c.humidityRatio - h.humidityRatio) <= 0.0005) inCell += c.hours;
    EXPECT_GE(inCell, 1);
    // A zero or NaN step is refused with CalcError.
    EXPECT_THROW(ch.Cells(0, 0.001), CalcError);
    EXPECT_THROW(ch.Cells(1, std::nan("")), CalcError);
}
