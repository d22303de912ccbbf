#pragma once
// The picker's result text, "place, region", with the lookups that turn the
// codes of a record into database and region names when "+All" is chosen.
// Each lookup remembers its last answer and reuses it while the code repeats,
// as a list of thousands of places in file order repeats codes in long runs.
#include <cstdint>
#include <string>
#include <string_view>

#include "sitedata/location.h"
#include "sitedata/regions_index.h"

namespace velmora {

class ResultNamer {
public:
    // The chosen database, or for "+All" the "+All" region whose code is the
    // record's database code (empty when none).
    std::string DatabaseName(const RegionsIndex& index, std::string_view chosenDatabase, int32_t databaseCode);
    // The database name for a record without region; the chosen region, or
    // for "+All" the region of the named database whose code is the record's
    // region code (empty when none).
    std::string RegionName(const RegionsIndex& index, std::string_view databaseName, std::string_view chosenRegion,
                           int32_t regionCode);
    // Place name + ", " + region name.
    std::string ResultText(const RegionsIndex& index, std::string_view chosenDatabase, std::string_view chosenRegion,
                           const Location& loc);

private:
    bool sameIndex(const RegionsIndex& index);

    uint64_t generation_ = 0;
    bool haveDatabase_ = false;
    int32_t databaseCode_ = 0;
    std::string databaseName_;
    bool haveRegion_ = false;
    std::string regionDatabase_;
    int32_t regionCode_ = 0;
    std::string regionName_;
};

}  // namespace velmora
