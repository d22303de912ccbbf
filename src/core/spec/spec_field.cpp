#include "spec/spec_field.h"

#include "common/text_util.h"

namespace velmora {
namespace {

const char* const kKeys[kSpecFieldCount] = {"Barometer", "Ambient", "SetPoint", "AirFlow", "FreshAir", "ADP",
                                            "BF", "OnCoil", "OffCoil", "TotalDuty", "WaterIn"};
const char* const kCaptions[kSpecFieldCount] = {"Barometer", "Ambient", "SetPoint", "Airflow", "Fresh Air", "ADP",
                                                "Coil Bypass", "On Coil", "Off Coil", "Total Duty", "Water"};

}  // namespace

const char* SpecFieldKey(SpecField f) { return kKeys[static_cast<int>(f)]; }
const char* SpecFieldCaption(SpecField f) { return kCaptions[static_cast<int>(f)]; }

std::optional<SpecField> SpecFieldFromKey(std::string_view key) {
    for (int i = 0; i < kSpecFieldCount; ++i)
        if (EqualsIgnoreCase(key, kKeys[i])) return static_cast<SpecField>(i);
    return std::nullopt;
}

bool IsAirStateField(SpecField f) {
    return f == SpecField::Ambient || f == SpecField::SetPoint || f == SpecField::OnCoil || f == SpecField::OffCoil;
}

}  // namespace velmora
