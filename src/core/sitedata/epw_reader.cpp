#include "sitedata/epw_reader.h"

#include "common/errors.h"
#include "common/text_util.h"
#include "sitedata/weather_limits.h"
#include "sitedata/weather_lines.h"

namespace velmora {
namespace {

// LOCATION,place,region,country,source,station,latitude,longitude,time zone,elevation
constexpr std::size_t kLocationFields = 10;
// Hourly row: year,month,day,hour,minute,flags,dry bulb,dew point,rh,pressure,...,wind speed (22nd),...
constexpr std::size_t kRowFields = 35;
constexpr std::size_t kRowFieldsRead = 22;
// The format's codes for a missing value.
constexpr double kEpwMissingRh = 999;         // %
constexpr double kEpwMissingPressure = 999999;  // Pa
constexpr double kEpwMissingWind = 999;       // m/s
enum RowField : std::size_t {
    fMonth = 1, fDay = 2, fHour = 3, fDryBulb = 6, fDewPoint = 7, fRelHumidity = 8, fPressure = 9, fWind = 21
};
constexpr double kPaPerKPa = 1000.0;
constexpr double kPercent = 100.0;

bool startsWithLocation(std::string_view line) {
    constexpr std::string_view kTag = "LOCATION,";
    return line.size() >= kTag.size() && EqualsIgnoreCase(line.substr(0, kTag.size()), kTag);
}

WeatherLocation readLocation(WeatherLines& lines) {
    const auto& f = lines.Fields();
    if (f.size() < kLocationFields)
        lines.Fail("the LOCATION line has " + std::to_string(f.size()) + " fields; it needs " +
                   std::to_string(kLocationFields) +
                   " (LOCATION, place, region, country, source, station, latitude, longitude, time zone, elevation)");
    WeatherLocation loc;
    loc.name = Trim(f[1]);
    loc.region = Trim(f[2]);
    loc.country = Trim(f[3]);
    loc.stationId = Trim(f[5]);
    loc.latitude = lines.NumberIn(f[6], "latitude", -kLatitudeLimit, kLatitudeLimit);
    loc.longitude = lines.NumberIn(f[7], "longitude", -kLongitudeLimit, kLongitudeLimit);
    loc.timeZone = lines.NumberIn(f[8], "time zone", kTimeZoneLow, kTimeZoneHigh);
    loc.elevation = lines.NumberIn(f[9], "elevation", kElevationLow, kElevationHigh);
    return loc;
}

double temperature(WeatherLines& lines, std::string_view field, const char* what) {
    const double v = lines.Number(field, what);
    if (v >= kEpwMissingTemp) lines.Fail(std::string("the ") + what + " is missing (" + WeatherLines::Quote(field) + ")");
    return lines.NumberIn(field, what, kWeatherTempLow, kWeatherTempHigh);
}

WeatherHour readRow(WeatherLines& lines) {
    const auto& f = lines.Fields();
    if (f.size() < kRowFieldsRead)
        lines.Fail("the hourly row has " + std::to_string(f.size()) + " fields; it needs at least " +
                   std::to_string(kRowFieldsRead) + " of the " + std::to_string(kRowFields) + " an EPW row has");
    // Never more than an EPW row has: a decimal comma, say, shifts every
    // field after it and makes more.
    if (f.size() > kRowFields)
        lines.Fail("the hourly row has " + std::to_string(f.size()) + " fields; an EPW row has " +
                   std::to_string(kRowFields) + " (a decimal comma?)");
    WeatherHour h;
    h.month = lines.WholeIn(f[fMonth], "month", 1, 12);
    h.day = lines.WholeIn(f[fDay], "day", 1, 31);
    lines.CheckDate(h.month, h.day);
    h.hour = lines.WholeIn(f[fHour], "hour", 1, 24);
    h.dryBulb = temperature(lines, f[fDryBulb], "dry bulb");
    h.dewPoint = temperature(lines, f[fDewPoint], "dew point");
    // Beyond saturation by more than the data's rounding: no air has it.
    if (h.dewPoint > h.dryBulb + kWeatherRounding)
        lines.Fail("the dew point " + WeatherLines::Quote(f[fDewPoint]) + " is above the dry bulb " +
                   WeatherLines::Quote(f[fDryBulb]) + ": no air has it");
    // The format's missing-value codes count as missing; any other value
    // must lie within the field's physical range.
    const double rh = lines.Number(f[fRelHumidity], "relative humidity");
    if (rh != kEpwMissingRh) lines.NumberIn(f[fRelHumidity], "relative humidity", 0, kRelHumidityHigh);
    h.relHumidity = OptionalIn(rh, 0, kRelHumidityHigh) / kPercent;
    const double pa = lines.Number(f[fPressure], "station pressure");
    if (pa != kEpwMissingPressure)
        lines.NumberIn(f[fPressure], "station pressure", kPressureLow * kPaPerKPa, kPressureHigh * kPaPerKPa);
    h.pressure = OptionalIn(pa / kPaPerKPa, kPressureLow, kPressureHigh);
    const double wind = lines.Number(f[fWind], "wind speed");
    if (wind != kEpwMissingWind) lines.NumberIn(f[fWind], "wind speed", 0, kWindHigh);
    h.windSpeed = OptionalWind(wind);
    return h;
}

bool isRowStart(std::string_view line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

}  // namespace

WeatherYear ParseEpw(std::string_view text, const std::string& name) {
    WeatherLines lines(text, name);
    WeatherYear year = lines.StartYear(WeatherFormat::Epw);
    if (!startsWithLocation(lines.Line())) lines.Fail("not an EPW weather file: it does not begin with a LOCATION line");
    year.location = readLocation(lines);
    while (lines.Next()) {
        if (lines.LineIsBlank()) continue;
        if (!isRowStart(lines.Line())) {
            // Header lines come before the first hourly row and are not read.
            if (year.hours.empty()) continue;
            lines.Fail("expected an hourly row, found " + WeatherLines::Quote(lines.Line()));
        }
        if (year.hours.size() == kHoursPerLeapYear)
            lines.Fail("more than " + std::to_string(kHoursPerLeapYear) + " hourly rows");
        year.hours.push_back(readRow(lines));
    }
    lines.CheckHourCount(year.hours.size());
    return year;
}

}  // namespace velmora
