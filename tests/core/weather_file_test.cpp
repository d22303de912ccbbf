// Weather-file readers: what they take from EPW and TMY3 files, and how they
// refuse a file that is short, malformed, out of range or not a file at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "sitedata/weather_file.h"
#include "weather_fixture.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

const std::string kWeatherDir = std::string(VELMORA_TEST_DATA_DIR) + "/weather/";

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no error)";
}

std::string withRow(int index, const std::string& row) {
    auto hours = FixtureHours();
    std::string s = EpwHeader();
    for (int i = 0; i < static_cast<int>(hours.size()); ++i) s += i == index ? row : EpwRow(hours[i]);
    return s;
}

std::string line(int n) { return "x.epw line " + std::to_string(n) + ": "; }

}  // namespace

TEST(WeatherFile, ReadsLocationAndHoursOfARealEpw) {
    const WeatherYear y = ReadWeatherFile(kWeatherDir + "USA_CO_Golden-NREL.724666_TMY3.epw");
    EXPECT_EQ(y.format, WeatherFormat::Epw);
    EXPECT_EQ(y.location.name, "Denver Centennial  Golden   Nr");
    EXPECT_EQ(y.location.region, "CO");
    EXPECT_EQ(y.location.country, "USA");
    EXPECT_EQ(y.location.stationId, "724666");
    EXPECT_DOUBLE_EQ(y.location.latitude, 39.74);
    EXPECT_DOUBLE_EQ(y.location.longitude, -105.18);
    EXPECT_DOUBLE_EQ(y.location.timeZone, -7);
    EXPECT_DOUBLE_EQ(y.location.elevation, 1829);
    ASSERT_EQ(y.hours.size(), kHoursPerYear);
    const WeatherHour& first = y.hours.front();
    EXPECT_EQ(first.month, 1);
    EXPECT_EQ(first.day, 1);
    EXPECT_EQ(first.hour, 1);
    const WeatherHour& last = y.hours.back();
    EXPECT_EQ(last.month, 12);
    EXPECT_EQ(last.day, 31);
    EXPECT_EQ(last.hour, 24);
    for (const WeatherHour& h : y.hours) {
        ASSERT_GT(h.pressure, 75);  // kPa at 1829 m, never the Pa of the file
        ASSERT_LT(h.pressure, 85);
        ASSERT_LE(h.relHumidity, 1.1);  // a fraction
    }
}

TEST(WeatherFile, MissingCodesOfOptionalValuesReadAsNaN) {
    auto hours = FixtureHours();
    std::string s = EpwHeader();
    s += EpwRow(hours[0], "999999", "999");
    for (size_t i = 1; i < hours.size(); ++i) s += EpwRow(hours[i]);
    const WeatherYear y = ParseWeatherText(s, "x.epw");
    EXPECT_TRUE(std::isnan(y.hours[0].pressure));
    EXPECT_TRUE(std::isnan(y.hours[0].windSpeed));
    EXPECT_DOUBLE_EQ(y.hours[1].pressure, 85);
    EXPECT_DOUBLE_EQ(y.hours[1].windSpeed, 3.5);
    EXPECT_DOUBLE_EQ(y.hours[1].relHumidity, 0.66);
}

TEST(WeatherFile, LeapYearLfLinesAndByteOrderMarkAreAccepted) {
    std::string s = "\xEF\xBB\xBF" + EpwText(FixtureHours(true));
    std::erase(s, '\r');
    const WeatherYear y = ParseWeatherText(s, "x.epw");
    ASSERT_EQ(y.hours.size(), kHoursPerLeapYear);
    EXPECT_EQ(y.location.name, "Testville");
    EXPECT_EQ(y.hours[59 * 24].month, 2);
    EXPECT_EQ(y.hours[59 * 24].day, 29);
}

TEST(WeatherFile, ContentErrorsNameTheLine) {
    const auto hours = FixtureHours();
    const int n = static_cast<int>(hours.size());
    auto row = [&](int i) { return EpwRow(hours[i]); };
    const struct {
        const char* what;
        std::function<std::string()> text;
        std::string message;
    } cases[] = {
        {"empty file", [] { return std::string(); }, "x.epw is empty..."},
        {"header only", [] { return EpwHeader(); }, "x.epw holds no hourly rows..."},
        {"8,759 rows", [&] { return EpwText({hours.begin(), hours.end() - 1}); },
         line(kFirstRowLine + n - 2) + "the file ends after 8759 hourly rows; a year has 8760 (8784 in a leap year)..."},
        {"8,785 rows", [&] { return EpwText(FixtureHours(true)) + row(0); },
         line(kFirstRowLine + n + 24) + "more than 8784 hourly rows..."},
        {"truncated in a row", [&] { std::string s = EpwText(hours); return s.substr(0, s.size() - row(n - 1).size() + 30); },
         line(kFirstRowLine + n - 1) + "the hourly row has 6 fields; it needs at least 22 of the 35 an EPW row has..."},
        {"row of 5 fields", [&] { return withRow(3, "1999,1,1,4,60\r\n"); },
         line(kFirstRowLine + 3) + "the hourly row has 5 fields"},
        {"dry bulb abc", [&] { return withRow(0, "1999,1,1,1,60,x,abc,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         line(kFirstRowLine) + "the dry bulb \"abc\" is not a number..."},
        {"dry bulb 25/", [&] { return withRow(0, "1999,1,1,1,60,x,25/,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the dry bulb \"25/\" is not a number..."},
        {"dry bulb 1e308", [&] { return withRow(0, "1999,1,1,1,60,x,1e308,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the dry bulb is missing (\"1e308\")..."},
        {"dry bulb 85", [&] { return withRow(5, "1999,1,1,6,60,x,85,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         line(kFirstRowLine + 5) + "the dry bulb \"85\" is out of range (-100 to 70)..."},
        {"dry bulb 99.9", [&] { return withRow(0, "1999,1,1,1,60,x,99.9,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the dry bulb is missing (\"99.9\")..."},
        {"dew point -120", [&] { return withRow(0, "1999,1,1,1,60,x,5,-120,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the dew point \"-120\" is out of range"},
        {"wind not a number", [&] { return withRow(0, "1999,1,1,1,60,x,5,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,fast\r\n"); },
         "the wind speed \"fast\" is not a number"},
        {"month 13", [&] { return withRow(0, "1999,13,1,1,60,x,5,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the month \"13\" is not a whole number from 1 to 12..."},
        {"30 February", [&] { return withRow(0, "1999,2,30,1,60,x,5,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "day 30 of month 2 does not exist..."},
        {"hour 1.5", [&] { return withRow(0, "1999,1,1,1.5,60,x,5,1,66,85000,0,0,0,0,0,0,0,0,0,0,0,3\r\n"); },
         "the hour \"1.5\" is not a whole number from 1 to 24..."},
        {"LOCATION short", [] { return "LOCATION,Testville,TS,USA,TMY3,123456\r\n" + EpwHeader().substr(EpwLocation().size()); },
         line(1) + "the LOCATION line has 6 fields; it needs 10"},
        {"LOCATION latitude", [] { return EpwLocation("T,TS,USA,TMY3,1,north,-105,-7,1500") + "DESIGN CONDITIONS,0\r\n"; },
         line(1) + "the latitude \"north\" is not a number..."},
        {"LOCATION time zone", [] { return EpwLocation("T,TS,USA,TMY3,1,40,-105,-70,1500") + "DESIGN CONDITIONS,0\r\n"; },
         line(1) + "the time zone \"-70\" is out of range (-12 to 14)..."},
        {"text after the rows", [&] { return EpwText(hours) + "END OF DATA\r\n"; },
         line(kFirstRowLine + n) + "expected an hourly row, found \"END OF DATA\"..."},
        {"no weather file", [] { return std::string("hello\nworld\n"); }, "x.epw is not a weather file"},
        {"binary junk", [] { static const char b[] = "LOCATION,\0\xff\x01,,,,"; return std::string(b, sizeof b - 1); },
         line(1) + "the LOCATION line has 6 fields"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text();
        const std::string msg = errorOf([&] { ParseWeatherText(text, "x.epw"); });
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
    }
}

TEST(WeatherFile, Tmy3LayoutReadsAsTheSameYear) {
    const WeatherYear epw = ReadWeatherFile(kWeatherDir + "USA_FL_Miami.Intl.AP.722020_TMY3.epw");
    std::string s = "722020,\"MIAMI INTL AP\",FL,-5.0,25.817,-80.300,11\r\n"
                    "Date (MM/DD/YYYY),Time (HH:MM),Dry-bulb (C),Dry-bulb source,Dew-point (C),RHum (%),"
                    "Pressure (mbar),Wdir (degrees),Wspd (m/s)\r\n";
    char b[160];
    for (const WeatherHour& h : epw.hours) {
        std::snprintf(b, sizeof b, "%02d/%02d/1990,%02d:00,%.1f,A,%.1f,%.0f,%.1f,90,%.1f\r\n", h.month, h.day, h.hour,
                      h.dryBulb, h.dewPoint, h.relHumidity * 100, h.pressure * 10, h.windSpeed);
        s += b;
    }
    const WeatherYear t = ParseWeatherText(s, "miami.csv");
    EXPECT_EQ(t.format, WeatherFormat::Tmy3);
    EXPECT_EQ(t.location.name, "MIAMI INTL AP");
    EXPECT_EQ(t.location.region, "FL");
    EXPECT_DOUBLE_EQ(t.location.timeZone, -5);
    ASSERT_EQ(t.hours.size(), epw.hours.size());
    for (size_t i = 0; i < t.hours.size(); ++i) {
        const WeatherHour &a = t.hours[i], &e = epw.hours[i];
        ASSERT_EQ(a.month * 10000 + a.day * 100 + a.hour, e.month * 10000 + e.day * 100 + e.hour) << i;
        ASSERT_EQ(a.dryBulb, e.dryBulb) << i;
        ASSERT_EQ(a.dewPoint, e.dewPoint) << i;
        ASSERT_NEAR(a.pressure, e.pressure, 1e-9) << i;
        ASSERT_EQ(a.windSpeed, e.windSpeed) << i;
    }
}

TEST(WeatherFile, Tmy3ErrorsNameTheLine) {
    const std::string head = "690150,\"TWENTYNINE PALMS\",CA,-8.0,34.300,-116.167,626\n"
                             "Date (MM/DD/YYYY),Time (HH:MM),Dry-bulb (C),Dew-point (C),RHum (%),Pressure (mbar),Wspd (m/s)\n";
    const struct {
        std::string text, message;
    } cases[] = {
        {"690150,\"TWENTYNINE PALMS\",CA\nDate (MM/DD/YYYY),Time (HH:MM)\n", "y.csv line 1: the station line has 3 fields"},
        {"690150,\"A\",CA,-8,34.3,-116.2,626\nDate (MM/DD/YYYY),Time (HH:MM),Dew-point (C)\n",
         "y.csv line 2: not a TMY3 weather file: the column names lack \"Dry-bulb (C)\"..."},
        {head + "01/01,01:00,10,5,70,1000,2\n", "y.csv line 3: the date \"01/01\" is not MM/DD/YYYY..."},
        {head + "01/01/1990,01:00,-9900,5,70,1000,2\n", "y.csv line 3: the dry bulb is missing (\"-9900\")..."},
        {head + "01/01/1990,01:00,10,5\n", "y.csv line 3: the hourly row has 4 fields"},
        {head + "01/01/1990,01:00,10,5,70,1000,2\n", "y.csv line 3: the file ends after 1 hourly rows"},
    };
    for (const auto& c : cases) {
        const std::string msg = errorOf([&] { ParseWeatherText(c.text, "y.csv"); });
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
}

TEST(WeatherFile, OnlyRegularFilesOfSaneSizeAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-wx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.epw").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.epw").string();
    { std::ofstream(big) << "LOCATION,"; }
    fs::resize_file(big, kMaxWeatherFileBytes + 1);  // sparse: no 16 MB written
    const struct {
        std::string path, message;
    } cases[] = {
        {fifo, fifo + " is not a regular file..."},
        {dir.string(), dir.string() + " is not a regular file..."},
        {(dir / "none.epw").string(), "Unable to read " + (dir / "none.epw").string() + ": No such file"},
        {big, big + " is too large for a weather file (more than 16 MB)..."},
    };
    for (const auto& c : cases) {
        const std::string msg = errorOf([&] { ReadWeatherFile(c.path); });
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
    fs::remove_all(dir);
}
