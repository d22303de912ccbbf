#pragma once
// One typical year of hourly weather as a weather file gives it: where the
// station is, and per hour the values the design statistics and the chart use.
#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

enum class WeatherFormat { Epw, Tmy3 };

struct WeatherLocation {
    std::string name;
    std::string region;     // state or province
    std::string country;    // empty when the file does not say (TMY3)
    std::string stationId;  // WMO or USAF number
    double latitude = 0;    // degrees, north positive
    double longitude = 0;   // degrees, east positive
    double timeZone = 0;    // standard time, hours from UTC, east positive
    double elevation = 0;   // m
};

// One hourly row. Optional values the file marks as missing (or gives out of
// their plausible range) are NaN, as the design statistics skip them.
struct WeatherHour {
    int month = 1;
    int day = 1;
    int hour = 1;              // 1..24, hour ending, local standard time
    double dryBulb = 0;        // °C
    double dewPoint = 0;       // °C, with respect to liquid water
    double relHumidity = 0;    // fraction, NaN when missing
    double pressure = 0;       // station pressure, kPa, NaN when missing
    double windSpeed = 0;      // m/s, NaN when missing
};

struct WeatherYear {
    WeatherFormat format = WeatherFormat::Epw;
    std::string source;  // the file name the year was read from
    WeatherLocation location;
    std::vector<WeatherHour> hours;  // 8,760 or 8,784, in file order
};

// Hours of a common and of a leap year: the only row counts a file may have.
inline constexpr std::size_t kHoursPerYear = 8760;
inline constexpr std::size_t kHoursPerLeapYear = 8784;

}  // namespace velmora
