#pragma once
// Where the job is and where its outdoor state came from, beyond the site's
// pressure: kept in the file's [Site] section and shown in the report's site
// and basis. All empty for a job whose values were typed.
#include <string>

namespace velmora {

struct SiteInfo {
    std::string Place;          // the place taken from the locations database
    std::string Database;       // the database it was taken from
    std::string OutdoorSource;  // empty: the outdoor state was typed

    bool Empty() const { return Place.empty() && Database.empty() && OutdoorSource.empty(); }
    bool operator==(const SiteInfo&) const = default;
};

// How the outdoor state's source is said: a place's cooling design condition
// from the locations database, or a design condition of a weather year
// (exceedance: the fraction of the hours above it).
std::string PlaceDesignSource(const std::string& place);
std::string WeatherDesignSource(const std::string& weatherFile, double exceedance);

}  // namespace velmora
