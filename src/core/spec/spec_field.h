#pragma once
// The eleven fields of the main window, by which edits, problems and the
// command line name the values of a specification.
#include <optional>
#include <string_view>

namespace velmora {

enum class SpecField { Barometer, Ambient, SetPoint, AirFlow, FreshAir, ADP, BF, OnCoil, OffCoil, TotalDuty, WaterIn };
constexpr int kSpecFieldCount = 11;

// The field's settings key ("Barometer", "Ambient", ... "WaterIn").
const char* SpecFieldKey(SpecField f);
// The field's caption as the window labels it ("Coil Bypass", "Off Coil").
const char* SpecFieldCaption(SpecField f);
std::optional<SpecField> SpecFieldFromKey(std::string_view key);
bool IsAirStateField(SpecField f);

}  // namespace velmora
