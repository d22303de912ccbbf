#include "sitedata/regions_index.h"

#include <SimpleIni.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/errors.h"
#include "common/regular_file_reader.h"
#include "common/text_util.h"
#include "sitedata/win1252.h"
#include "units/number_text.h"

namespace velmora {
namespace {

uint64_t nextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

int32_t codeOf(const char* value) {
    if (!value) return 0;
    try {
        const long long n = TextToInt(value);
        return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
    } catch (const ConversionError&) {
        return 0;
    }
}

}  // namespace

RegionsIndex::RegionsIndex() : generation_(nextGeneration()) {}

RegionsIndex RegionsIndex::FromFile(const std::string& path) {
    const std::optional<std::string> data = ReadRegularFileIfExists(path, kMaxIndexBytes);
    if (!data) return RegionsIndex();
    return FromText(*data, path);
}

RegionsIndex RegionsIndex::FromText(std::string_view text, const std::string& where) {
    if (text.find('\0') != std::string_view::npos) throw FileError(where + " is not a locations index...");
    const std::string utf8 = IsValidUtf8(text) ? std::string(text) : Win1252ToUtf8(text);
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetMultiKey(true);  // a repeated key keeps its first value, as the profile reader does
    if (ini.LoadData(utf8) < 0) throw FileError(where + " is not a locations index...");

    RegionsIndex index;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& s : sections) {
        if (!*s.pItem) continue;  // keys before the first section belong to no database
        Database db{s.pItem, {}};
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(s.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& k : keys) db.Regions.push_back({k.pItem, codeOf(ini.GetValue(s.pItem, k.pItem, nullptr))});
        index.databases_.push_back(std::move(db));
    }
    return index;
}

std::vector<std::string> RegionsIndex::DatabaseNames() const {
    std::vector<std::string> names;
    for (const auto& d : databases_) names.push_back(d.Name);
    return names;
}

const Database* RegionsIndex::FindDatabase(std::string_view database) const {
    for (const auto& d : databases_)
        if (EqualsIgnoreCase(d.Name, database)) return &d;
    return nullptr;
}

std::vector<std::string> RegionsIndex::RegionNames(std::string_view database) const {
    std::vector<std::string> names;
    if (const Database* d = FindDatabase(database))
        for (const auto& r : d->Regions) names.push_back(r.Name);
    return names;
}

int32_t RegionsIndex::RegionCode(std::string_view database, std::string_view region) const {
    if (const Database* d = FindDatabase(database))
        for (const auto& r : d->Regions)
            if (EqualsIgnoreCase(r.Name, region)) return r.Code;
    return 0;
}

std::string RegionsIndex::RegionName(std::string_view database, int32_t code) const {
    if (const Database* d = FindDatabase(database))
        for (const auto& r : d->Regions)
            if (r.Code == code) return r.Name;
    return {};
}

std::string RegionsIndex::DatabaseFileName(std::string_view database) {
    const size_t dot = database.rfind('.');
    return std::string(database.substr(0, dot)) + std::string(kRecordFileExtension);
}

bool RegionsIndex::IsAll(std::string_view name) { return EqualsIgnoreCase(name, kAll); }

}  // namespace velmora
