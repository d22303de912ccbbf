#include "cases/case_units.h"

#include <string_view>

namespace velmora {
namespace {

// An IP unit of the catalogue: its type and index, a label of the tables'
// own where the catalogue's differs, and the cells' format.
struct IpUnit {
    UnitsType type;
    int index;
    const char* label;  // nullptr: the catalogue's
    const char* format;
};

constexpr IpUnit kBarometer{utPressureBar, 4, "inHg", "%0.3f"};
constexpr IpUnit kWaterFlow{utWaterFlow, 5, "US gpm", "%0.2f"};
constexpr IpUnit kCondensate{utMassFlow, 5, "lb/h", "%0.2f"};

// The IP unit of a quantity by its SI unit (and its key where one SI unit
// stands for two quantities); none for a quantity without a unit.
std::optional<IpUnit> ipUnitOf(std::string_view key, std::string_view siUnit) {
    if (key == "BP" || key == "Barometer") return kBarometer;
    if (key == "mw") return kWaterFlow;
    if (key == "Condensate") return kCondensate;
    if (siUnit == "°C") return IpUnit{utTemperature, 1, nullptr, "%0.2f"};
    if (siUnit == "K") return IpUnit{utTemperatureChange, 1, nullptr, "%0.2f"};
    if (siUnit == "m³/s") return IpUnit{utAirFlowPrim, 4, nullptr, "%0.1f"};
    if (siUnit == "kW") return IpUnit{utDutyPrim, 3, nullptr, "%0.3f"};
    if (siUnit == "kg/s") return IpUnit{utMassFlow, 5, "lb/h", "%0.1f"};
    if (siUnit == "kg/kg") return IpUnit{utHumidity, 2, nullptr, "%0.2f"};
    if (siUnit == "kPa") return IpUnit{utPressure, 8, nullptr, "%0.2f"};
    return std::nullopt;
}

CaseUnit unitOf(std::string_view key, const char* siUnit, const char* siFormat, UnitSystem system) {
    const std::optional<IpUnit> ip = system == UnitSystem::IP ? ipUnitOf(key, siUnit) : std::nullopt;
    if (!ip) return {siUnit, siFormat};
    // Every SI unit here is the first of its list.
    const int siIndex = 0;
    const UnitsConversion c = GetUnitsConversion(ip->type, ip->index, siIndex);
    return {ip->label ? ip->label : c.label, ip->format, c.factor, c.offset};
}

}  // namespace

CaseUnit CaseQuantityUnit(const CaseQuantity& q, UnitSystem system) {
    return unitOf(q.key, q.unit, q.format, system);
}

CaseUnit SweepSettingUnit(SpecSetting setting, UnitSystem system) {
    return unitOf(SpecSettingKey(setting), SpecSettingUnit(setting), "%0.6g", system);
}

double ReadCaseValue(const CaseUnit& unit, double typed) { return (typed - unit.offset) / unit.factor; }

}  // namespace velmora
