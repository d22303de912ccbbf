#pragma once
// Reader of EnergyPlus weather files (EPW): the LOCATION line and the hourly
// rows. The other header lines (design conditions, periods, ground
// temperatures, holidays, comments, data periods) are skipped unread.
#include <string>
#include <string_view>

#include "sitedata/weather_year.h"

namespace velmora {

// Parses the text of an EPW file; name is used in messages. Throws FileError
// naming the line for a short, malformed or out-of-range file.
WeatherYear ParseEpw(std::string_view text, const std::string& name);

}  // namespace velmora
