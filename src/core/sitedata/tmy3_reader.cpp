#include "sitedata/tmy3_reader.h"

#include <algorithm>
#include <array>

#include "common/errors.h"
#include "common/text_util.h"
#include "sitedata/weather_limits.h"
#include "sitedata/weather_lines.h"

namespace velmora {
namespace {

// USAF, name, state, time zone, latitude, longitude, elevation
constexpr std::size_t kStationFields = 7;
constexpr double kKPaPerMbar = 0.1;
constexpr double kPercent = 100.0;

enum Column : std::size_t { cDate, cTime, cDryBulb, cDewPoint, cRelHumidity, cPressure, cWind, kColumns };
constexpr std::array<const char*, kColumns> kColumnNames = {
    "Date (MM/DD/YYYY)", "Time (HH:MM)", "Dry-bulb (C)", "Dew-point (C)", "RHum (%)", "Pressure (mbar)", "Wspd (m/s)"};

WeatherLocation readStation(WeatherLines& lines) {
    const std::vector<std::string> f = lines.QuotedFields();
    if (f.size() < kStationFields)
        lines.Fail("the station line has " + std::to_string(f.size()) + " fields; it needs " +
                   std::to_string(kStationFields) + " (station, name, state, time zone, latitude, longitude, elevation)");
    WeatherLocation loc;
    loc.stationId = Trim(f[0]);
    loc.name = Trim(f[1]);
    loc.region = Trim(f[2]);
    loc.timeZone = lines.NumberIn(f[3], "time zone", kTimeZoneLow, kTimeZoneHigh);
    loc.latitude = lines.NumberIn(f[4], "latitude", -kLatitudeLimit, kLatitudeLimit);
    loc.longitude = lines.NumberIn(f[5], "longitude", -kLongitudeLimit, kLongitudeLimit);
    loc.elevation = lines.NumberIn(f[6], "elevation", kElevationLow, kElevationHigh);
    return loc;
}

std::array<std::size_t, kColumns> readColumns(WeatherLines& lines) {
    const std::vector<std::string> names = lines.QuotedFields();
    std::array<std::size_t, kColumns> ix{};
    for (std::size_t c = 0; c < kColumns; ++c) {
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const std::string& n) { return Trim(n) == kColumnNames[c]; });
        if (it == names.end())
            lines.Fail(std::string("not a TMY3 weather file: the column names lack \"") + kColumnNames[c] + "\"");
        ix[c] = static_cast<std::size_t>(it - names.begin());
    }
    return ix;
}

// The part of `text` before the first `sep`, and the rest after it.
std::string_view cut(std::string_view& text, char sep) {
    const std::size_t p = text.find(sep);
    const std::string_view head = text.substr(0, p);
    text = p == std::string_view::npos ? std::string_view{} : text.substr(p + 1);
    return head;
}

double temperature(WeatherLines& lines, std::string_view field, const char* what) {
    const double v = lines.Number(field, what);
    if (v < kTmy3MissingTemp) lines.Fail(std::string("the ") + what + " is missing (" + WeatherLines::Quote(field) + ")");
    return lines.NumberIn(field, what, kWeatherTempLow, kWeatherTempHigh);
}

WeatherHour readRow(WeatherLines& lines, const std::array<std::size_t, kColumns>& ix, std::size_t needed) {
    const auto& f = lines.Fields();
    if (f.size() < needed)
        lines.Fail("the hourly row has " + std::to_string(f.size()) + " fields; the column names call for at least " +
                   std::to_string(needed));
    WeatherHour h;
    std::string_view date = f[ix[cDate]];
    const std::string_view month = cut(date, '/');
    const std::string_view day = cut(date, '/');
    if (date.empty()) lines.Fail("the date " + WeatherLines::Quote(f[ix[cDate]]) + " is not MM/DD/YYYY");
    h.month = lines.WholeIn(month, "month", 1, 12);
    h.day = lines.WholeIn(day, "day", 1, 31);
    lines.CheckDate(h.month, h.day);
    std::string_view time = f[ix[cTime]];
    h.hour = lines.WholeIn(cut(time, ':'), "hour", 1, 24);
    h.dryBulb = temperature(lines, f[ix[cDryBulb]], "dry bulb");
    h.dewPoint = temperature(lines, f[ix[cDewPoint]], "dew point");
    // Beyond saturation by more than the data's rounding: no air has it.
    if (h.dewPoint > h.dryBulb + kWeatherRounding)
        lines.Fail("the dew point " + WeatherLines::Quote(f[ix[cDewPoint]]) + " is above the dry bulb " +
                   WeatherLines::Quote(f[ix[cDryBulb]]) + ": no air has it");
    h.relHumidity = OptionalIn(lines.Number(f[ix[cRelHumidity]], "relative humidity"), 0, kRelHumidityHigh) / kPercent;
    h.pressure = OptionalIn(lines.Number(f[ix[cPressure]], "station pressure") * kKPaPerMbar, kPressureLow, kPressureHigh);
    h.windSpeed = OptionalWind(lines.Number(f[ix[cWind]], "wind speed"));
    return h;
}

}  // namespace

WeatherYear ParseTmy3(std::string_view text, const std::string& name) {
    WeatherLines lines(text, name);
    WeatherYear year = lines.StartYear(WeatherFormat::Tmy3);
    year.location = readStation(lines);
    if (!lines.Next()) throw FileError(name + " ends after its first line: not a TMY3 weather file...");
    const auto ix = readColumns(lines);
    const std::size_t needed = *std::max_element(ix.begin(), ix.end()) + 1;
    while (lines.Next()) {
        if (lines.LineIsBlank()) continue;
        if (year.hours.size() == kHoursPerLeapYear)
            lines.Fail("more than " + std::to_string(kHoursPerLeapYear) + " hourly rows");
        year.hours.push_back(readRow(lines, ix, needed));
    }
    lines.CheckHourCount(year.hours.size());
    return year;
}

}  // namespace velmora
