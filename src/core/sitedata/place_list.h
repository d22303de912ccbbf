#pragma once
// The place list of one database and region, as the location picker fills it:
// names with their record numbers, taken from a scan of the record file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class RegionsIndex;
class WdbFile;

// What the picker attaches to each entry of its list: the record number of
// the place in the open ".wdb" file.
struct LocRec {
    int32_t Record = 0;
};

struct PlaceEntry {
    std::string Name;
    LocRec Rec;
};

class PlaceList {
public:
    // Reads the whole file. The region's code (0 when the region is missing or
    // its value is not a number) selects the records: every record for 0;
    // otherwise, in "+All", the records whose database code equals it, and in
    // any other database, those whose region code equals it. Entries are in
    // file order. Throws FileError for a damaged file, leaving the list empty.
    void Fill(const RegionsIndex& index, std::string_view database, std::string_view region, WdbFile& file);
    void Clear() { entries_.clear(); }
    // The picker's list is sorted: by name without regard to case, then by
    // record number so that equal names keep file order.
    void SortByName();

    const std::vector<PlaceEntry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // The first entry of that name (without regard to case), or -1.
    int IndexOf(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<PlaceEntry> entries_;
};

}  // namespace velmora
