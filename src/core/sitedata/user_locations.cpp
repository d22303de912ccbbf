#include "sitedata/user_locations.h"

#include <SimpleIni.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/errors.h"
#include "common/regular_file_reader.h"
#include "common/safe_file.h"
#include "common/text_util.h"
#include "sitedata/regions_index.h"
#include "sitedata/wdb_file.h"
#include "sitedata/win1252.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool cleanName(std::string_view name, std::string_view forbidden) {
    if (name.empty() || Trim(name) != name || RegionsIndex::IsAll(name) || !IsValidUtf8(name)) return false;
    if (name.front() == ';' || name.front() == '#' || name.front() == '[') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < ' ' || forbidden.find(c) != std::string_view::npos) return false;
    return true;
}


}  // namespace

UserLocations::UserLocations(std::string folder) : folder_(std::move(folder)) {}

std::string UserLocations::IndexPath() const { return (fs::path(folder_) / RegionsIndex::kFileName).string(); }

std::string UserLocations::DatabasePath(std::string_view database) const {
    return (fs::path(folder_) / RegionsIndex::DatabaseFileName(database)).string();
}

int32_t UserLocations::SavePlace(std::string_view database, std::string_view region, const Location& place) {
    if (!cleanName(database, "[]./\\"))
        throw ConversionError("\"" + std::string(database) + "\" cannot be the name of a locations database...");
    if (!cleanName(region, "="))
        throw ConversionError("\"" + std::string(region) + "\" cannot be the name of a region...");
    Location loc = place;
    unsigned char record[kLocationRecordSize];
    EncodeLocation(loc, record);  // checks the place name before anything is written

    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) throw FileError("Unable to create the folder " + folder_ + "...");

    // The index: read through the checked reader, edited through the profile
    // writer so that comments and order stay as they were.
    const std::string indexPath = IndexPath();
    const RegionsIndex index = RegionsIndex::FromFile(indexPath);
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    if (const auto read = ReadRegularFileIfExists(indexPath, RegionsIndex::kMaxIndexBytes)) {
        // Read as the reader does, so that a Windows-1252 index is saved back as UTF-8.
        const std::string& text = *read;
        if (ini.LoadData(IsValidUtf8(text) ? text : Win1252ToUtf8(text)) < 0)
            throw FileError("Unable to read " + indexPath + "...");
    }
    // An existing database keeps the spelling of its section (and file name).
    const Database* existing = index.FindDatabase(database);
    const std::string db = existing ? existing->Name : std::string(database);
    const std::string reg(region);
    bool indexChanged = false;
    if (!existing) {
        ini.SetValue(db.c_str(), std::string(RegionsIndex::kAll).c_str(), "0");
        indexChanged = true;
    }
    int32_t regionCode = index.RegionCode(db, reg);
    if (regionCode == 0) {
        int32_t highest = 0;
        if (existing)
            for (const auto& r : existing->Regions) highest = std::max(highest, r.Code);
        regionCode = highest + 1;
        ini.SetValue(db.c_str(), reg.c_str(), std::to_string(regionCode).c_str());
        indexChanged = true;
    }
    int32_t databaseCode = 0;
    {
        CSimpleIniA::TNamesDepend sections;
        ini.GetAllSections(sections);
        sections.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& s : sections) {
            if (!*s.pItem) continue;
            ++databaseCode;
            if (EqualsIgnoreCase(s.pItem, db)) break;
        }
    }
    loc.DatabaseCode = databaseCode;
    loc.RegionCode = regionCode;
    EncodeLocation(loc, record);

    // The records: the same name in the same region is the same place.
    const std::string wdbPath = DatabasePath(db);
    std::string bytes;
    int32_t number = -1;
    if (fs::exists(wdbPath, ec)) {
        // Checked through the reader first; the records are then kept byte for byte.
        WdbFile file(wdbPath);
        const std::string folded = FoldCaseUtf8(loc.Name);
        file.ScanHeaders([&](int32_t n, int32_t, int32_t r, const std::string& name) {
            if (number < 0 && r == regionCode && FoldCaseUtf8(name) == folded) number = n;
        });
        bytes = ReadRegularFile(wdbPath, kMaxWdbBytes);
        const size_t expected = static_cast<size_t>(file.RecordCount()) * kLocationRecordSize;
        if (bytes.size() < expected) throw FileError("Unable to read " + wdbPath + "...");
        bytes.resize(expected);
    }
    const auto raw = reinterpret_cast<const char*>(record);
    if (number < 0) {
        number = static_cast<int32_t>(bytes.size() / kLocationRecordSize);
        bytes.append(raw, kLocationRecordSize);
    } else {
        bytes.replace(static_cast<size_t>(number) * kLocationRecordSize, kLocationRecordSize, raw, kLocationRecordSize);
    }

    // Index first: a region listed without places is harmless, places whose
    // region is not listed are not.
    if (indexChanged) {
        std::string text;
        if (ini.Save(text) < 0) throw FileError("Unable to write to " + indexPath + "...");
        SafeWriteFile(indexPath, text);
    }
    SafeWriteFile(wdbPath, bytes);
    return number;
}

}  // namespace velmora
