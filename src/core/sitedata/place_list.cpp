#include "sitedata/place_list.h"

#include <algorithm>

#include "sitedata/regions_index.h"
#include "sitedata/wdb_file.h"
#include "sitedata/win1252.h"

namespace velmora {

void PlaceList::Fill(const RegionsIndex& index, std::string_view database, std::string_view region, WdbFile& file) {
    entries_.clear();
    const int32_t code = index.RegionCode(database, region);
    const bool byDatabase = RegionsIndex::IsAll(database);
    std::vector<PlaceEntry> kept;
    file.ScanHeaders([&](int32_t number, int32_t databaseCode, int32_t regionCode, const std::string& name) {
        if (code == 0 || (byDatabase ? databaseCode : regionCode) == code) kept.push_back({name, {number}});
    });
    entries_ = std::move(kept);
}

void PlaceList::SortByName() {
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) keys.emplace_back(FoldCaseUtf8(entries_[i].Name), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const auto& ea = entries_[a.second];
        const auto& eb = entries_[b.second];
        if (ea.Name != eb.Name) return ea.Name < eb.Name;
        return ea.Rec.Record < eb.Rec.Record;
    });
    std::vector<PlaceEntry> sorted;
    sorted.reserve(entries_.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries_[k.second]));
    entries_ = std::move(sorted);
}

int PlaceList::IndexOf(std::string_view name) const {
    const std::string folded = FoldCaseUtf8(name);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (FoldCaseUtf8(entries_[i].Name) == folded) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> PlaceList::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& e : entries_) names.push_back(e.Name);
    return names;
}

}  // namespace velmora
