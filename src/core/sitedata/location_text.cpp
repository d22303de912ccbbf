#include "sitedata/location_text.h"

#include <cctype>
#include <cmath>

#include "common/text_util.h"
#include "units/number_text.h"
#include "units/unit_system.h"
#include "units/units.h"

namespace velmora {
namespace {

bool missing(double v) { return !std::isfinite(v); }

std::string signed_(double v, const char* format, const char* positive, const char* negative) {
    if (missing(v)) return std::string(kNoValueText);
    return v < 0 ? FormatFloat(format, -v) + negative : FormatFloat(format, v) + positive;
}

std::string value(const char* format, double v) { return missing(v) ? std::string(kNoValueText) : FormatFloat(format, v); }

// "\"%s unit\"", or "n/a" alone when no value is there.
std::string quoted(const std::string& text, bool allMissing, const std::string& unit) {
    return "\"" + (allMissing ? std::string(kNoValueText) : text + " " + unit) + "\"";
}

std::string single(double v, const char* format, const std::string& unit) {
    return quoted(value(format, v), missing(v), unit);
}

}  // namespace

std::string LatitudeText(double degrees) { return signed_(degrees, "%0.2f", "N", "S"); }
std::string LongitudeText(double degrees) { return signed_(degrees, "%0.2f", "E", "W"); }
std::string TimeZoneText(double hours) { return signed_(hours, "%0.0f", "E", "W"); }

std::vector<std::string> DetailLines(const Location& loc, UnitSystem system) {
    // Each value in the system's unit of its kind; a missing value stays missing.
    const auto in = [system](UnitsType type, double v) { return ShowQuantity(system, type, 0, v, "", "").value; };
    const auto label = [system](UnitsType type, const char* siLabel) {
        return QuantityLabel(system, type, 0, siLabel);
    };
    const std::string deg = label(utTemperature, "°C");
    const std::string cooling =
        value("%0.1f", in(utTemperature, loc.CoolingDB)) + "/" + value("%0.1f", in(utTemperature, loc.CoolingWB));
    return {
        "Latitude," + LatitudeText(loc.Latitude),
        "Longitude," + LongitudeText(loc.Longitude),
        "TimeZone," + TimeZoneText(loc.TimeZone),
        "Altitude," + single(in(utAltitude, loc.Altitude), "%0.0f", label(utAltitude, "m")),
        "Cooling," + quoted(cooling, missing(loc.CoolingDB) && missing(loc.CoolingWB), deg),
        "Heating," + single(in(utTemperature, loc.HeatingDB), "%0.1f", deg),
        "\"Wind Speed\"," + single(in(utVelocity, loc.WindSpeed), "%0.1f", label(utVelocity, "m/s")),
        "\"Max DryBulb\"," + single(in(utTemperature, loc.MaxDB), "%0.1f", deg),
        "\"Min DryBulb\"," + single(in(utTemperature, loc.MinDB), "%0.1f", deg),
        "\"DB Range\"," + single(in(utTemperatureChange, loc.DailyRange), "%0.1f", label(utTemperatureChange, "°C")),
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
