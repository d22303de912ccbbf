#pragma once
// The locations index "Regions.idx": a profile (INI) file whose sections are
// the databases and whose keys are each database's regions with their codes.
// Names match without regard to case; sections and keys keep file order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Region {
    std::string Name;
    int32_t Code = 0;  // 0 (also for a value that is not a number) selects every record
};

struct Database {
    std::string Name;
    std::vector<Region> Regions;
};

class RegionsIndex {
public:
    // The database of all places, and the region of all places of a database.
    static constexpr std::string_view kAll = "+All";
    static constexpr std::string_view kFileName = "Regions.idx";
    static constexpr std::string_view kRecordFileExtension = ".wdb";
    // The largest index read (the shipped one is about 5 kB).
    static constexpr size_t kMaxIndexBytes = 1024 * 1024;

    RegionsIndex();

    // A missing file is an empty index; a file that cannot be read or is not
    // text throws FileError.
    static RegionsIndex FromFile(const std::string& path);
    // where names the file in messages. Text that is not UTF-8 is taken as
    // Windows-1252, as an index written on Windows would be.
    static RegionsIndex FromText(std::string_view text, const std::string& where);

    const std::vector<Database>& Databases() const { return databases_; }
    std::vector<std::string> DatabaseNames() const;
    const Database* FindDatabase(std::string_view database) const;
    std::vector<std::string> RegionNames(std::string_view database) const;
    // The code of a region; 0 when the database or region is missing.
    int32_t RegionCode(std::string_view database, std::string_view region) const;
    // The first region of the database whose code is code; empty when none.
    std::string RegionName(std::string_view database, int32_t code) const;

    // The record file of a database: its name with ".wdb" in place of any
    // text from its last full stop on ("+All" -> "+All.wdb").
    static std::string DatabaseFileName(std::string_view database);
    static bool IsAll(std::string_view name);

    // Changes with every load, so that caches built on an index can tell
    // whether it is still the same.
    uint64_t Generation() const { return generation_; }

private:
    std::vector<Database> databases_;
    uint64_t generation_;
};

}  // namespace velmora
