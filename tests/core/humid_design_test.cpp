// The wet-bulb, dew-point and enthalpy design conditions of a weather year:
// the four shared years against the ideal-gas route of the locations data
// set's method and against the values the command line reports, and a
// fixture whose dew point follows its dry bulb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "psy/psychro.h"
#include "sitedata/climate_hours.h"
#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/design_wet_bulb.h"
#include "sitedata/humid_design.h"
#include "sitedata/weather_file.h"
#include "units/number_text.h"
#include "weather_fixture.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

const std::string kWeatherDir = std::string(VELMORA_TEST_DATA_DIR) + "/weather/";
const std::vector<double> kExceedances = {0.004, 0.01, 0.02};

std::string tenth(double v) { return FormatFloat("%0.1f", RoundToTenth(v)); }

// The textbook's ideal-gas moist air, as the locations data set computes.
double idealHumidityRatio(double td, double P) {
    const double pw = WaterVapourPressure(td);
    return 0.621945 * pw / (P - pw);
}
double idealEnthalpy(double t, double W) { return 1.006 * t + W * (2501 + 1.86 * t); }

double percentileOf(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return Percentile(v, p);
}

}  // namespace

// The real-gas values from the library agree with the ideal-gas route to
// within what the two models differ by; fewer hours than the exceedance lie
// above each design value.
TEST(HumidDesign, RealYearsAgreeWithTheIdealGasRoute) {
    for (const char* name : {"USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw", "USA_FL_Miami.Intl.AP.722020_TMY3.epw",
                             "USA_CO_Golden-NREL.724666_TMY3.epw", "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw"}) {
        SCOPED_TRACE(name);
        const WeatherYear year = ReadWeatherFile(kWeatherDir + name);
        const ClimateHours hours(year);
        const std::vector<HumidDesign> designs = HumidDesignsOf(year, hours, kExceedances);
        ASSERT_EQ(designs.size(), 3u);
        std::vector<double> wb, td, h;
        for (const WeatherHour& x : year.hours) {
            wb.push_back(DesignWetBulb(x.dryBulb, x.dewPoint, x.pressure));
            td.push_back(x.dewPoint);
            h.push_back(idealEnthalpy(x.dryBulb, idealHumidityRatio(std::min(x.dewPoint, x.dryBulb), x.pressure)));
        }
        const double n = static_cast<double>(year.hours.size());
        for (const HumidDesign& d : designs) {
            const double p = 1 - d.exceedance;
            EXPECT_NEAR(d.wetBulb.value, percentileOf(wb, p), 0.05) << d.exceedance;
            EXPECT_NEAR(d.dewPoint.value, percentileOf(td, p), 1e-9) << d.exceedance;
            EXPECT_NEAR(d.enthalpy.value, percentileOf(h, p), 0.3) << d.exceedance;
            const double standard = AtmPressure(year.location.elevation);
            // The library counts the enhancement factor (about 1.004) that the ideal route leaves out.
            EXPECT_NEAR(d.humidityRatio, idealHumidityRatio(d.dewPoint.value, standard), 0.006 * d.humidityRatio);
            auto above = [&](double HourState::*f, double v) {
                return std::count_if(hours.States().begin(), hours.States().end(),
                                     [&](const HourState& s) { return s.*f > v; });
            };
            EXPECT_LE(above(&HourState::wetBulb, d.wetBulb.value), d.exceedance * n + 1);
            EXPECT_LE(above(&HourState::dewPoint, d.dewPoint.value), d.exceedance * n + 1);
            EXPECT_LE(above(&HourState::enthalpy, d.enthalpy.value), d.exceedance * n + 1);
            // The hours around a wet bulb or dew point are warmer than it.
            for (const CoincidentDesign* c : {&d.wetBulb, &d.dewPoint, &d.enthalpy}) EXPECT_GT(c->hoursInBand, 0);
            EXPECT_GT(d.wetBulb.meanCoincidentDryBulb, d.wetBulb.value);
            EXPECT_GT(d.dewPoint.meanCoincidentDryBulb, d.dewPoint.value);
            // The chart's markers sit on the design values.
            const double P = 101.325;
            EXPECT_NEAR(HumidDesignState(d, HumidFamily::Evaporation, P).wb, d.wetBulb.value, 1e-9);
            EXPECT_NEAR(HumidDesignState(d, HumidFamily::Dehumidification, P).td, d.dewPoint.value, 1e-6);
            EXPECT_NEAR(HumidDesignState(d, HumidFamily::Enthalpy, P).ha, d.enthalpy.value, 1e-9);
            EXPECT_EQ(HumidDesignState(d, HumidFamily::Enthalpy, P).db, d.enthalpy.meanCoincidentDryBulb);
        }
    }
}

// The values as printed, for each year: wet bulb/MCDB, dew point/W/MCDB,
// enthalpy/MCDB at 0.4, 1 and 2 %.
TEST(HumidDesign, ReportedValuesOfTheSharedYears) {
    struct Case {
        const char* file;
        const char* values[3];
    };
    const Case cases[] = {
        {"USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw",
         {"24.0/36.8 20.6/16.0/28.1 73.7/37.3",
          "23.6/37.2 19.4/14.8/31.4 72.3/36.8",
          "23.2/36.8 18.3/13.8/31.6 70.6/37.0"}},
        {"USA_FL_Miami.Intl.AP.722020_TMY3.epw",
         {"26.0/30.3 25.0/20.2/27.7 80.3/30.2",
          "25.8/29.8 24.4/19.5/27.8 79.4/29.8",
          "25.5/29.7 24.4/19.5/27.8 78.5/29.8"}},
        {"USA_CO_Golden-NREL.724666_TMY3.epw",
         {"17.5/26.8 16.0/14.3/19.2 56.6/27.3",
          "16.9/25.5 14.0/12.5/19.2 54.3/24.0",
          "16.3/25.5 13.0/11.7/19.1 52.2/25.2"}},
        {"USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw",
         {"25.4/31.8 23.3/18.6/28.8 79.1/32.1",
          "24.6/29.6 22.8/18.0/28.8 75.8/30.0",
          "23.6/27.3 22.2/17.4/27.2 71.6/27.3"}},
    };
    for (const Case& c : cases) {
        const WeatherYear year = ReadWeatherFile(kWeatherDir + c.file);
        const std::vector<HumidDesign> designs = HumidDesignsOf(year, ClimateHours(year), kExceedances);
        for (size_t i = 0; i < designs.size(); ++i) {
            const HumidDesign& d = designs[i];
            const std::string got = tenth(d.wetBulb.value) + "/" + tenth(d.wetBulb.meanCoincidentDryBulb) + " " +
                                    tenth(d.dewPoint.value) + "/" + tenth(d.humidityRatio * 1000) + "/" +
                                    tenth(d.dewPoint.meanCoincidentDryBulb) + " " + tenth(d.enthalpy.value) + "/" +
                                    tenth(d.enthalpy.meanCoincidentDryBulb);
            EXPECT_EQ(got, c.values[i]) << c.file << " " << d.exceedance;
        }
    }
}

// A fixture whose dew point is its dry bulb less 6 K: the dew point exceeded
// in 0.4 % of the hours is the 0.4 % dry bulb less 6 K, and its coincident
// hours are the dry bulb's.
TEST(HumidDesign, DewPointThatFollowsTheDryBulb) {
    const WeatherYear year = ParseWeatherText(EpwText(FixtureHours()), "fixture.epw");
    const HumidDesign d = HumidDesignAt(year, 0.004);
    const CoolingDesign cool = CoolingDesignAt(year, 0.004);
    EXPECT_NEAR(d.dewPoint.value, cool.dryBulb - 6, 1e-9);
    EXPECT_EQ(d.dewPoint.hoursInBand, cool.hoursInBand);
    double sum = 0;
    int n = 0;
    for (const WeatherHour& h : year.hours)
        if (std::fabs(h.dryBulb - cool.dryBulb) <= 0.5 + 1e-9) {
            sum += h.dryBulb;
            ++n;
        }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(d.dewPoint.meanCoincidentDryBulb, sum / n, 1e-9);
    // Wet bulb and enthalpy rise with the dry bulb here too: the hottest hours.
    EXPECT_NEAR(d.wetBulb.meanCoincidentDryBulb, cool.dryBulb, 1.0);
    EXPECT_NEAR(d.enthalpy.meanCoincidentDryBulb, cool.dryBulb, 1.0);
    EXPECT_THROW(HumidDesignAt(WeatherYear{}, 0.004), CalcError);
}
