#pragma once
// A user's own locations database: an index "Regions.idx" and one ".wdb"
// record file per database in a folder the caller names, in the same formats
// as the shipped database, so the same readers serve both. Places are
// appended, or replace the place of the same name in the same region. Every
// file is written beside its target and renamed over it, so a failed save
// leaves the old files whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "sitedata/location.h"

namespace velmora {

class UserLocations {
public:
    // The folder is created when the first place is saved.
    explicit UserLocations(std::string folder);

    const std::string& Folder() const { return folder_; }
    std::string IndexPath() const;
    std::string DatabasePath(std::string_view database) const;

    // Stores the place's name and values under database and region and
    // returns its record number. The codes are set here: the region keeps its
    // code or gets the next free one; the database code is the database's
    // position among the sections of the index (from 1). A database also
    // gets the region "+All" (code 0), which lists all of its places.
    // Throws ConversionError for a name the files cannot hold (a database
    // name with a full stop, "[", "]", "/" or a line break; a region name
    // with "=" or a line break; "+All"; a place name of more than 31
    // Windows-1252 characters) and FileError when a file cannot be read or
    // written.
    int32_t SavePlace(std::string_view database, std::string_view region, const Location& place);

private:
    std::string folder_;
};

}  // namespace velmora
