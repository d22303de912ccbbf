#include "sitedata/location.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "sitedata/win1252.h"

namespace velmora {
namespace {

constexpr size_t kNameOffset = 8;
constexpr size_t kFirstFloatOffset = 40;

uint32_t getU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

double getFloat(const unsigned char* p) { return std::bit_cast<float>(getU32(p)); }

void putFloat(unsigned char* p, double v) { putU32(p, std::bit_cast<uint32_t>(static_cast<float>(v))); }

constexpr size_t kFloatCount = 11;

// The float fields in record order.
std::array<double*, kFloatCount> floatFields(Location& loc) {
    return {&loc.Latitude, &loc.Longitude, &loc.TimeZone, &loc.Altitude, &loc.CoolingDB, &loc.CoolingWB,
            &loc.HeatingDB, &loc.WindSpeed, &loc.MaxDB, &loc.MinDB, &loc.DailyRange};
}

static_assert(kFirstFloatOffset + 4 * kFloatCount == kLocationRecordSize);

}  // namespace

bool Location::HasDesignValues() const { return !std::isnan(CoolingDB) && !std::isnan(CoolingWB); }

void DecodeLocationHeader(const unsigned char* record, int32_t& databaseCode, int32_t& regionCode, std::string& name) {
    databaseCode = static_cast<int32_t>(getU32(record));
    regionCode = static_cast<int32_t>(getU32(record + 4));
    const unsigned length = std::min<unsigned>(RecordNameLength(record), kMaxPlaceNameLength);
    name = Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(record + kNameOffset + 1), length));
}

Location DecodeLocation(const unsigned char* record) {
    Location loc;
    DecodeLocationHeader(record, loc.DatabaseCode, loc.RegionCode, loc.Name);
    size_t offset = kFirstFloatOffset;
    for (double* v : floatFields(loc)) {
        *v = getFloat(record + offset);
        offset += 4;
    }
    return loc;
}

void EncodeLocation(const Location& loc, unsigned char* record) {
    const auto name = Utf8ToWin1252(loc.Name);
    if (!name) throw ConversionError("The place name \"" + loc.Name + "\" has characters a location record cannot hold...");
    if (name->size() > kMaxPlaceNameLength)
        throw ConversionError("The place name \"" + loc.Name + "\" is longer than 31 characters...");
    std::memset(record, 0, kLocationRecordSize);
    putU32(record, static_cast<uint32_t>(loc.DatabaseCode));
    putU32(record + 4, static_cast<uint32_t>(loc.RegionCode));
    record[kNameOffset] = static_cast<unsigned char>(name->size());
    std::memcpy(record + kNameOffset + 1, name->data(), name->size());
    Location copy = loc;
    size_t offset = kFirstFloatOffset;
    for (double* v : floatFields(copy)) {
        putFloat(record + offset, *v);
        offset += 4;
    }
}

}  // namespace velmora
