#include "sitedata/result_namer.h"

#include "common/text_util.h"

namespace velmora {

bool TResultNamer::sameIndex(const TRegionsIndex& index) {
    if (index.Generation() == generation_) return true;
    generation_ = index.Generation();
    haveDatabase_ = haveRegion_ = false;
    return false;
}

std::string TResultNamer::DatabaseName(const TRegionsIndex& index, std::string_view chosenDatabase,
                                       int32_t databaseCode) {
    if (!TRegionsIndex::IsAll(chosenDatabase)) return std::string(chosenDatabase);
    if (!sameIndex(index) || !haveDatabase_ || databaseCode != databaseCode_) {
        databaseName_ = index.RegionName(TRegionsIndex::kAll, databaseCode);
        databaseCode_ = databaseCode;
        haveDatabase_ = true;
    }
    return databaseName_;
}

std::string TResultNamer::RegionName(const TRegionsIndex& index, std::string_view databaseName,
                                     std::string_view chosenRegion, int32_t regionCode) {
    if (regionCode == 0) return std::string(databaseName);
    if (!TRegionsIndex::IsAll(chosenRegion)) return std::string(chosenRegion);
    if (!sameIndex(index) || !haveRegion_ || regionCode != regionCode_ || regionDatabase_ != databaseName) {
        regionName_ = index.RegionName(databaseName, regionCode);
        regionDatabase_ = std::string(databaseName);
        regionCode_ = regionCode;
        haveRegion_ = true;
    }
    return regionName_;
}

std::string TResultNamer::ResultText(const TRegionsIndex& index, std::string_view chosenDatabase,
                                     std::string_view chosenRegion, const TLocation& loc) {
    const std::string database = DatabaseName(index, chosenDatabase, loc.DatabaseCode);
    return loc.Name + ", " + RegionName(index, database, chosenRegion, loc.RegionCode);
}

}  // namespace velmora
