#include "sitedata/location_text.h"

#include <cctype>
#include <cmath>

#include "common/text_util.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr double kFahrenheitPerKelvin = 1.8;
constexpr double kFahrenheitAtZeroCelsius = 32;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerSecondPerMph = 0.44704;

bool missing(double v) { return !std::isfinite(v); }

std::string signed_(double v, const char* format, const char* positive, const char* negative) {
    if (missing(v)) return std::string(kNoValueText);
    return v < 0 ? FormatFloat(format, -v) + negative : FormatFloat(format, v) + positive;
}

std::string value(const char* format, double v) { return missing(v) ? std::string(kNoValueText) : FormatFloat(format, v); }

// "\"%s unit\"", or "n/a" alone when no value is there.
std::string quoted(const std::string& text, bool allMissing, const char* unit) {
    return "\"" + (allMissing ? std::string(kNoValueText) : text + " " + unit) + "\"";
}

std::string single(double v, const char* format, const char* unit) {
    return quoted(value(format, v), missing(v), unit);
}

}  // namespace

std::string LatitudeText(double degrees) { return signed_(degrees, "%0.2f", "N", "S"); }
std::string LongitudeText(double degrees) { return signed_(degrees, "%0.2f", "E", "W"); }
std::string TimeZoneText(double hours) { return signed_(hours, "%0.0f", "E", "W"); }

std::vector<std::string> DetailLines(const Location& loc, UnitSystem system) {
    const bool ip = system == UnitSystem::IP;
    // IP: °F, ft and mph (exact definitions); a missing value stays missing.
    const auto t = [ip](double c) { return ip ? c * kFahrenheitPerKelvin + kFahrenheitAtZeroCelsius : c; };
    const auto dt = [ip](double k) { return ip ? k * kFahrenheitPerKelvin : k; };
    const char* deg = ip ? "°F" : "°C";
    const std::string cooling = value("%0.1f", t(loc.CoolingDB)) + "/" + value("%0.1f", t(loc.CoolingWB));
    return {
        "Latitude," + LatitudeText(loc.Latitude),
        "Longitude," + LongitudeText(loc.Longitude),
        "TimeZone," + TimeZoneText(loc.TimeZone),
        "Altitude," + single(ip ? loc.Altitude / kMetresPerFoot : loc.Altitude, "%0.0f", ip ? "ft" : "m"),
        "Cooling," + quoted(cooling, missing(loc.CoolingDB) && missing(loc.CoolingWB), deg),
        "Heating," + single(t(loc.HeatingDB), "%0.1f", deg),
        "\"Wind Speed\"," + single(ip ? loc.WindSpeed / kMetresPerSecondPerMph : loc.WindSpeed, "%0.1f",
                                   ip ? "mph" : "m/s"),
        "\"Max DryBulb\"," + single(t(loc.MaxDB), "%0.1f", deg),
        "\"Min DryBulb\"," + single(t(loc.MinDB), "%0.1f", deg),
        "\"DB Range\"," + single(dt(loc.DailyRange), "%0.1f", deg),
    };
}

std::vector<std::string> SplitCommaText(std::string_view line) {
    std::vector<std::string> cells;
    auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0;
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return cells;
    while (true) {
        std::string cell;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
        } else {
            while (i < line.size() && line[i] != ',' && !blank(line[i])) cell += line[i++];
        }
        cells.push_back(std::move(cell));
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        if (line[i] == ',') {
            ++i;
            while (i < line.size() && blank(line[i])) ++i;
            if (i >= line.size()) {  // a trailing comma ends with an empty cell
                cells.emplace_back();
                break;
            }
        }
    }
    return cells;
}

std::vector<std::vector<std::string>> DetailRows(const Location& loc, UnitSystem system) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : DetailLines(loc, system)) rows.push_back(SplitCommaText(line));
    return rows;
}

std::pair<std::string, std::string> SplitResultText(std::string_view text) {
    const size_t comma = text.find(',');
    const std::string place = Trim(text.substr(0, comma));
    if (comma == std::string_view::npos) return {place, {}};
    std::string_view rest = text.substr(comma + 1);
    rest = rest.substr(0, rest.find(','));
    size_t b = 0;
    while (b < rest.size() && std::isspace(static_cast<unsigned char>(rest[b]))) ++b;
    return {place, std::string(rest.substr(b))};
}

std::string MissingDatabaseMessage(std::string_view database) {
    return "The " + std::string(database) + " Database has not been installed...\nPlease install the Aldermoor Geodex Database.";
}

}  // namespace velmora
