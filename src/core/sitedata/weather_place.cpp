#include "sitedata/weather_place.h"

#include "common/text_util.h"
#include "sitedata/win1252.h"

namespace velmora {
namespace {

// Characters a region or place name of the database files cannot hold.
std::string cleanName(std::string s) {
    for (char& c : s)
        if (c == '=' || c == '[' || c == ']' || c == '\n' || c == '\r' || c == ',') c = ' ';
    return Trim(s);
}

// At most kMaxPlaceNameLength Windows-1252 characters, cut at a UTF-8
// character boundary.
std::string fitName(const std::string& name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size() && chars < kMaxPlaceNameLength;) {
        size_t n = 1;
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        const std::string ch = name.substr(i, n);
        if (!Utf8ToWin1252(ch)) {  // a character the files cannot hold
            i += n;
            continue;
        }
        out += ch;
        ++chars;
        i += n;
    }
    return Trim(out);
}

}  // namespace

WeatherPlace PlaceFromWeather(const WeatherYear& year, const ClimateSummary& summary) {
    const WeatherLocation& w = year.location;
    WeatherPlace p;
    p.region = cleanName(!w.country.empty() ? w.country : !w.region.empty() ? w.region : "Imported");
    if (p.region.empty() || p.region == "+All") p.region = "Imported";
    std::string name = cleanName(w.name.empty() ? year.source : w.name);
    if (name.empty()) name = "Weather file";
    p.location.Name = fitName(name);
    p.location.Latitude = w.latitude;
    p.location.Longitude = w.longitude;
    p.location.TimeZone = w.timeZone;
    p.location.Altitude = w.elevation;
    if (summary.passed) {
        const ClimateSummary r = summary.Rounded();
        p.location.CoolingDB = r.coolDryBulb;
        p.location.CoolingWB = r.coolWetBulb;
        p.location.HeatingDB = r.heatDryBulb;
        p.location.WindSpeed = r.windSpeed;
        p.location.MaxDB = r.maxDryBulb;
        p.location.MinDB = r.minDryBulb;
        p.location.DailyRange = r.dailyRange;
    }
    return p;
}

}  // namespace velmora
