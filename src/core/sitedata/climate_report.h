#pragma once
// A weather year's place and design values as aligned text and as JSON, for
// the command line and for copying. Values print to 0.1 as the locations data
// do; a value that could not be computed is "-" in the text and null in JSON.
#include <string>

#include "sitedata/weather_year.h"
#include "units/unit_system.h"

namespace velmora {

// Exceedances of the cooling design conditions listed besides the 0.4 % one.
inline constexpr double kReportExceedances[] = {0.004, 0.01, 0.02};

// The text in the system's units; JSON is always SI and names its units.
std::string ClimateText(const WeatherYear& year, UnitSystem units = UnitSystem::SI);
std::string ClimateJson(const WeatherYear& year);


}  // namespace velmora
