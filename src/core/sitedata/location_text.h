#pragma once
// The texts the location picker shows for a place, shared by the window and
// the command line: the ten detail lines of its grid, and the helpers around
// the result text. A value that is not there (NaN) shows as "n/a".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sitedata/location.h"

#include "units/unit_system.h"

namespace velmora {

inline constexpr int kDetailLineCount = 10;
inline constexpr std::string_view kNoValueText = "n/a";

// 26.13S, 153.03E, 2E: "%0.2f" (time zone "%0.0f") of the absolute value
// with the hemisphere letter.
std::string LatitudeText(double degrees);
std::string LongitudeText(double degrees);
std::string TimeZoneText(double hours);

// "Latitude,26.13S", "Altitude,\"1694 m\"", "Cooling,\"35.0/21.0 °C\"", ...,
// each line a row of the grid once split by SplitCommaText.
std::vector<std::string> DetailLines(const Location& loc, UnitSystem system = UnitSystem::SI);
// A line split into cells at commas and blanks outside double quotes, the
// quotes removed ("" inside quotes is one quote).
std::vector<std::string> SplitCommaText(std::string_view line);
// DetailLines split into cells: ten rows of caption and value.
std::vector<std::vector<std::string>> DetailRows(const Location& loc, UnitSystem system = UnitSystem::SI);

// The remembered place and region of a result text "place, region": the first
// comma-separated field trimmed, the second with leading blanks removed.
std::pair<std::string, std::string> SplitResultText(std::string_view text);

// The picker's message for a database whose record file is missing.
std::string MissingDatabaseMessage(std::string_view database);

}  // namespace velmora
