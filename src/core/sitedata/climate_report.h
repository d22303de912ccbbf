#pragma once
// A weather year's place and design values as aligned text and as JSON, for
// the command line and for copying. Values print to 0.1 as the locations data
// do; a value that could not be computed is "-" in the text and null in JSON.
#include <string>

#include "sitedata/weather_year.h"

namespace velmora {

// Exceedances of the cooling design conditions listed besides the 0.4 % one.
inline constexpr double kReportExceedances[] = {0.004, 0.01, 0.02};

std::string ClimateText(const WeatherYear& year);
std::string ClimateJson(const WeatherYear& year);


}  // namespace velmora
