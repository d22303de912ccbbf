#pragma once
// Design values of a place from one year of hourly weather, computed as the
// shipped locations data were, with the same screening of implausible files.
// They are statistics of one typical year, not multi-year design values.
#include <string>

#include "sitedata/weather_year.h"

namespace velmora {

inline constexpr double kCoolingPercentile = 0.996;  // dry bulb exceeded in 0.4 % of the hours
inline constexpr double kHeatingPercentile = 0.004;  // dry bulb with 0.4 % of the hours colder

// Screening for gross errors: a file outside these gets no design values.
inline constexpr double kScreenDryBulbLow = -70.0;   // °C, colder than any record
inline constexpr double kScreenDryBulbHigh = 57.0;   // °C, hotter than any record
inline constexpr double kScreenMaxAboveCooling = 10.0;  // K, max dry bulb above the 0.4 % value
inline constexpr double kScreenHeatingAboveMin = 15.0;  // K, 99.6 % value above the min dry bulb
inline constexpr double kScreenMinYearSpan = 5.0;       // K, the least span of a real year's dry bulbs

struct ClimateSummary {
    double coolDryBulb = 0;         // °C, 99.6th percentile of the hourly dry bulbs
    double coolWetBulb = 0;         // °C, mean coincident wet bulb (NaN: no hour in the band)
    double heatDryBulb = 0;         // °C, 0.4th percentile
    double windSpeed = 0;           // m/s, mean of the cooling band's hours (NaN: none given)
    double maxDryBulb = 0;          // °C
    double minDryBulb = 0;          // °C
    double dailyRange = 0;          // K, mean (daily max - min) over the days of the hottest month
    int hottestMonth = 0;           // 1..12, highest mean dry bulb
    int hoursInBand = 0;            // hours the wet bulb and wind are averaged over
    int hours = 0;                  // hourly rows of the year
    int pressuresFilled = 0;        // band hours without a station pressure
    bool passed = true;             // screening result
    std::string screening;          // why it failed, reasons joined by "; "; empty when passed

    // The values rounded to 0.1 as the locations data print them.
    ClimateSummary Rounded() const;
};

// Throws CalcError for a year without hours.
ClimateSummary SummarizeClimate(const WeatherYear& year);

// v rounded to one decimal exactly as "%0.1f" writes it (no "-0.0").
double RoundToTenth(double v);

}  // namespace velmora
