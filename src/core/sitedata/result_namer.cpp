#include "sitedata/result_namer.h"

#include "common/text_util.h"

namespace velmora {

bool ResultNamer::sameIndex(const RegionsIndex& index) {
    if (index.Generation() == generation_) return true;
    generation_ = index.Generation();
    haveDatabase_ = haveRegion_ = false;
    return false;
}

std::string ResultNamer::DatabaseName(const RegionsIndex& index, std::string_view chosenDatabase,
                                       int32_t databaseCode) {
    if (!RegionsIndex::IsAll(chosenDatabase)) return std::string(chosenDatabase);
    if (!sameIndex(index) || !haveDatabase_ || databaseCode != databaseCode_) {
        databaseName_ = index.RegionName(RegionsIndex::kAll, databaseCode);
        databaseCode_ = databaseCode;
        haveDatabase_ = true;
    }
    return databaseName_;
}

std::string ResultNamer::RegionName(const RegionsIndex& index, std::string_view databaseName,
                                     std::string_view chosenRegion, int32_t regionCode) {
    if (regionCode == 0) return std::string(databaseName);
    if (!RegionsIndex::IsAll(chosenRegion)) return std::string(chosenRegion);
    if (!sameIndex(index) || !haveRegion_ || regionCode != regionCode_ || regionDatabase_ != databaseName) {
        regionName_ = index.RegionName(databaseName, regionCode);
        regionDatabase_ = std::string(databaseName);
        regionCode_ = regionCode;
        haveRegion_ = true;
    }
    return regionName_;
}

std::string ResultNamer::ResultText(const RegionsIndex& index, std::string_view chosenDatabase,
                                     std::string_view chosenRegion, const Location& loc) {
    const std::string database = DatabaseName(index, chosenDatabase, loc.DatabaseCode);
    return loc.Name + ", " + RegionName(index, database, chosenRegion, loc.RegionCode);
}

}  // namespace velmora
