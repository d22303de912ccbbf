#pragma once
// Small synthetic weather files for the reader and statistics tests.
#include <cmath>
#include <string>
#include <vector>

namespace velmora::testing {

inline constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct FixtureHour {
    int month, day, hour;
    double dryBulb, dewPoint;
};

// The hours of a year with a smooth daily and seasonal swing: warmest in
// July, a 10 K daily range, dew point 6 K below the dry bulb.
inline std::vector<FixtureHour> FixtureHours(bool leap = false) {
    std::vector<FixtureHour> v;
    for (int m = 1; m <= 12; ++m) {
        const int days = kDaysInMonth[m - 1] + (leap && m == 2 ? 1 : 0);
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= 24; ++h) {
                const double season = 15 - 12 * std::cos((m - 1.5) * 3.14159265 / 6);
                const double daily = 5 * std::sin((h - 9) * 3.14159265 / 12);
                const double db = std::round((season + daily) * 10) / 10;
                v.push_back({m, d, h, db, db - 6});
            }
    }
    return v;
}

inline std::string EpwLocation(const std::string& fields = "Testville,TS,USA,TMY3,123456,40.00,-105.00,-7.0,1500.0") {
    return "LOCATION," + fields + "\r\n";
}

// One EPW hourly row of 35 fields.
inline std::string EpwRow(const FixtureHour& h, const std::string& pressure = "85000", const std::string& wind = "3.5") {
    auto num = [](double x) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", x);
        return std::string(b);
    };
    return "1999," + std::to_string(h.month) + "," + std::to_string(h.day) + "," + std::to_string(h.hour) +
           ",60,?9?9?9?9E0?9?9?9?9*9?9?9?9?9?9?9?9?9?9*_*9*9*9*9*9," + num(h.dryBulb) + "," + num(h.dewPoint) +
           ",66," + pressure + ",0,0,300,0,0,0,0,0,0,0,180," + wind +
           ",5,5,16.1,77777,9,999999999,0,0.1,0,88,0.16,0,0\r\n";
}

inline std::string EpwHeader() {
    return EpwLocation() +
           "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\nCOMMENTS 1,test\r\nCOMMENTS 2,test\r\n"
           "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
}

// A whole EPW file of the fixture hours.
inline std::string EpwText(const std::vector<FixtureHour>& hours) {
    std::string s = EpwHeader();
    for (const FixtureHour& h : hours) s += EpwRow(h);
    return s;
}

// Line number of the first hourly row of EpwText.
inline constexpr int kFirstRowLine = 9;

}  // namespace velmora::testing
