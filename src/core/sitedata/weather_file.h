#pragma once
// A user's weather file from disk, in either layout: EPW when its first line
// is a LOCATION line, otherwise NREL TMY3 CSV.
#include <cstdint>
#include <string>
#include <string_view>

#include "sitedata/weather_year.h"

namespace velmora {

// A year of hourly rows is about 1.6 MB; anything far beyond is not a weather
// file and is refused before it is read.
inline constexpr std::uintmax_t kMaxWeatherFileBytes = 16u * 1024u * 1024u;

// Reads and parses the file at path. Throws FileError for a missing file,
// anything but a regular file (a FIFO is refused without opening it), a file
// over kMaxWeatherFileBytes, and for the content errors of the readers.
WeatherYear ReadWeatherFile(const std::string& path);

// Parses text of either layout; name is used in messages.
WeatherYear ParseWeatherText(std::string_view text, const std::string& name);

// The whole content of a weather file, with the checks of ReadWeatherFile.
std::string ReadWeatherText(const std::string& path);

}  // namespace velmora
