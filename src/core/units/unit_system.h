#pragma once
// The two unit systems a designer works in. SI shows every quantity in the
// unit its field is set up with; IP shows it in the customary North American
// unit (°F, gr/lb, Btu/lb on the 0 °F datum, cfm, MBh, US gpm, inHg for the
// barometer, psia, ft, inches). Quantities without a system of their own
// (fractions, times, speeds of rotation) keep their unit in both.
#include <optional>
#include <string>
#include <string_view>

#include "units/units.h"

namespace velmora {

enum class UnitSystem : int { SI = 0, IP = 1 };
inline constexpr int kUnitSystemCount = 2;

// "SI" or "IP".
const char* UnitSystemName(UnitSystem system);
// "si" or "ip" in any case; none for anything else.
std::optional<UnitSystem> UnitSystemFromName(std::string_view name);

// The units index a quantity of `type` is shown in: siIndex (the field's
// own unit) in SI, the type's IP unit in IP; siIndex for types the systems
// share.
int SystemUnitsIndex(UnitSystem system, UnitsType type, int siIndex);
// Whether the unit is one of the system's (units both systems use, such as
// "%", belong to both).
bool UnitBelongsTo(UnitSystem system, UnitsType type, int index);

// A value ready to print: converted, with the format to write it in and its
// label.
struct ShownQuantity {
    double value = 0;
    std::string format;
    std::string label;
};

// A value held in unit siIndex of type, for printing in system: in SI as
// given (siFormat, siLabel), in IP in the type's IP unit and default format.
ShownQuantity ShowQuantity(UnitSystem system, UnitsType type, int siIndex, double value, const char* siFormat,
                           const char* siLabel);
// The same as text with its unit: "12.5 °C" in SI, "54.5 °F" in IP; the IP
// value in the unit's own format unless ipFormat is given.
std::string ShowQuantityText(UnitSystem system, UnitsType type, int siIndex, double value, const char* siFormat,
                             const char* siLabel, const char* ipFormat = nullptr);
// A dry and wet bulb (°C) in the system's unit to a tenth: "30.0/20.0 °C".
std::string ShowTemperaturePair(UnitSystem system, double dryBulb, double wetBulb);
// The reverse: a value typed in the system's unit, in unit siIndex.
double ReadQuantity(UnitSystem system, UnitsType type, int siIndex, double typed);
// The label a value of type shows in the system (siLabel in SI).
std::string QuantityLabel(UnitSystem system, UnitsType type, int siIndex, const char* siLabel);

}  // namespace velmora
