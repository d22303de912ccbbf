#pragma once
// A weather file as a place of the locations database: its position and
// altitude, and the design values of its year, so that an imported file is
// chosen in the location picker like any shipped place.
#include <string>

#include "sitedata/climate_summary.h"
#include "sitedata/location.h"
#include "sitedata/weather_year.h"

namespace velmora {

// The database imported weather files go to, in the user's own folder.
inline constexpr const char* kUserDatabaseName = "User";

struct WeatherPlace {
    std::string region;  // the file's country, else its state or region, else "Imported"
    Location location;  // design values NaN when the year fails the screening
};

// The place of a year: its name cut to what a record holds (the station id
// kept where it fits), the file's position, time zone and elevation, and the
// summary's rounded design values when the year passed the screening.
WeatherPlace PlaceFromWeather(const WeatherYear& year, const ClimateSummary& summary);

}  // namespace velmora
