#pragma once
// The values a script may set by name (edit --set, the calculators' --set and
// a sweep): the window's eleven fields, then the water temperature rise and
// the suction temperature, which the window sets in its coolant dialogs.
#include <optional>
#include <string>
#include <string_view>

#include "spec/spec_edits.h"
#include "spec/spec_field.h"
#include "spec/specification.h"

namespace velmora {

enum class SpecSetting {
    Barometer, Ambient, SetPoint, AirFlow, FreshAir, ADP, BF, OnCoil, OffCoil, TotalDuty, WaterIn,
    WaterDT,  // the chilled water's outlet less its inlet, K
    Suction,  // the refrigerant's suction (dew-point) temperature, °C
};
inline constexpr int kSpecSettingCount = 13;

// The setting's key ("Barometer" ... "WaterIn", "WaterDT", "Suction").
const char* SpecSettingKey(SpecSetting s);
// Its unit in reference units ("kPa", "°C", "" for a fraction); an air state's
// is that of its dry bulb.
const char* SpecSettingUnit(SpecSetting s);
// Without regard to case.
std::optional<SpecSetting> SpecSettingFromKey(std::string_view key);
// Every key, comma separated, for a message that lists them.
std::string SpecSettingKeyList();
bool IsAirStateSetting(SpecSetting s);
// The window field a setting is typed into, none for WaterDT and Suction.
std::optional<SpecField> FieldOfSetting(SpecSetting s);

// The edit of the setting from text as typed, by the same rules as the
// window's field or dialog; all-or-nothing like every edit.
EditOutcome ApplySetting(Specification& spec, SpecSetting setting, std::string_view text);

}  // namespace velmora
