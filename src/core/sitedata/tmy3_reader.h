#pragma once
// Reader of NREL TMY3 weather files (CSV): line 1 the station (USAF number,
// name, state, time zone, latitude, longitude, elevation), line 2 the column
// names, then the hourly rows (local standard time, hour ending 01:00..24:00).
// Columns are found by name, so the order of the others does not matter.
#include <string>
#include <string_view>

#include "sitedata/weather_year.h"

namespace velmora {

// Parses the text of a TMY3 file; name is used in messages. Throws FileError
// naming the line for a short, malformed or out-of-range file.
WeatherYear ParseTmy3(std::string_view text, const std::string& name);

}  // namespace velmora
