#pragma once
// One place of the locations database, as read from (or written to) an
// 84-byte ".wdb" record. The record's single floats are widened to double;
// NaN means "no value" (most places have no design conditions).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace velmora {

inline constexpr size_t kLocationRecordSize = 84;
inline constexpr size_t kMaxPlaceNameLength = 31;  // bytes of Windows-1252 text

struct Location {
    static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

    int32_t DatabaseCode = 0;  // matched by the regions of "+All"
    int32_t RegionCode = 0;    // matched by the regions of its own database; 0 = none
    std::string Name;          // UTF-8
    double Latitude = kNoValue;    // degrees, north positive
    double Longitude = kNoValue;   // degrees, east positive
    double TimeZone = kNoValue;    // hours, east positive
    double Altitude = kNoValue;    // m
    double CoolingDB = kNoValue;   // cooling design dry bulb, °C
    double CoolingWB = kNoValue;   // cooling design wet bulb, °C
    double HeatingDB = kNoValue;   // heating design dry bulb, °C
    double WindSpeed = kNoValue;   // m/s
    double MaxDB = kNoValue;       // °C
    double MinDB = kNoValue;       // °C
    double DailyRange = kNoValue;  // daily dry-bulb range, K

    bool HasDesignValues() const;
};

// The name's length byte of a raw record; a valid record has at most
// kMaxPlaceNameLength.
inline unsigned RecordNameLength(const unsigned char* record) { return record[8]; }

// Decodes a record whose name length has been checked.
Location DecodeLocation(const unsigned char* record);
// Decodes only the two codes and the name (what the place list needs).
void DecodeLocationHeader(const unsigned char* record, int32_t& databaseCode, int32_t& regionCode, std::string& name);

// Writes the record; throws ConversionError when the name does not fit in 31
// bytes of Windows-1252. Unused name bytes are zero.
void EncodeLocation(const Location& loc, unsigned char* record);

}  // namespace velmora
