#include "units/unit_system.h"

#include "units/number_text.h"

#include <cctype>

namespace velmora {
namespace {

constexpr int kSameInBoth = -1;

// The IP unit of each type, by index into its list; kSameInBoth where the
// systems share the unit. Indexed by UnitsType.
constexpr int kIpIndex[kUnitsTypeCount] = {
    kSameInBoth,  // utNone
    4,            // utAirFlowPrim: cfm
    4,            // utAirFlowSec: cfm
    2,            // utAirFlowSmall: cfm
    4,            // utAirFlowRate: cfm/ft²
    5,            // utAirPressDrop: in. water
    1,            // utAltitude: ft
    kSameInBoth,  // utAngularSpeed
    4,            // utArea: ft²
    3,            // utCondensateRate: lb/hr
    3,            // utConductance: Btu/h°F
    3,            // utConductivity: Btu/hr·ft°F
    2,            // utDensity: lb/ft³
    2,            // utDiameter: inch
    3,            // utDutyPrim: MBh
    3,            // utDutySec: MBh
    2,            // utDutyRate: Btu/hr·ft²
    4,            // utEnergy: Btu
    1,            // utEnthalpy: Btu/lb
    0,            // utFinDensity: fpi
    1,            // utHeatOfRespir: Btu/lb/day
    1,            // utHeatTransCoeff
    2,            // utHumidity: gr/lb
    1,            // utLengthBig: ft
    3,            // utLengthMeasure: inch
    4,            // utLengthPrim: ft
    3,            // utLengthSec: inch
    2,            // utLengthSmall: thou
    2,            // utMass: lb
    5,            // utMassFlow: lb/hr
    5,            // utMassFlowGas: lb/hr
    5,            // utMassFlux: lb/ft²hr
    1,            // utMetRate
    1,            // utPeopleDensity
    2,            // utPower: HP
    8,            // utPressure: psia
    4,            // utPressureBar: inHg
    8,            // utPressureSteam: psia
    2,            // utPressureRateGas: in. water per 100 ft
    3,            // utPressureRateLiquid: psi/ft
    kSameInBoth,  // utProportion
    1,            // utSpecificHeat
    1,            // utSpecificVol
    1,            // utTemperature: °F
    1,            // utTemperatureChange: °F
    1,            // utThermalCapacity
    1,            // utThermalResist
    kSameInBoth,  // utTime
    1,            // utVelocity: fpm
    4,            // utViscosity: lbm/ft·s
    3,            // utVolume: ft³
    3,            // utVolumeFluid: US gal
    5,            // utWaterFlow: US gpm
    2,            // utWaterPressDrop: psi
    1,            // utEnthalpyChange: Btu/lb
};

// Labels of the units IP designers use (the others are SI's or both's).
bool isIpLabel(std::string_view label) {
    static constexpr std::string_view kIpMarks[] = {"ft", "inch", "Inch", "Btu", "MBH", "MBh", "cfm", "fpm", "lb",
                                                    "gr/", "°F", "Psi", "psi", "Gal", "gpm", "HP", "fpi", "fins/ft",
                                                    "Thou", "iwg", "1/8", "tons"};
    for (std::string_view m : kIpMarks)
        if (label.find(m) != std::string_view::npos) return true;
    return false;
}

}  // namespace

const char* UnitSystemName(UnitSystem system) { return system == UnitSystem::IP ? "IP" : "SI"; }

std::optional<UnitSystem> UnitSystemFromName(std::string_view name) {
    std::string n(name);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "si") return UnitSystem::SI;
    if (n == "ip") return UnitSystem::IP;
    return std::nullopt;
}

int SystemUnitsIndex(UnitSystem system, UnitsType type, int siIndex) {
    if (system == UnitSystem::SI || type <= utNone || type >= kUnitsTypeCount) return siIndex;
    const int ip = kIpIndex[type];
    return ip == kSameInBoth ? siIndex : ClampUnitsIndex(type, ip);
}

bool UnitBelongsTo(UnitSystem system, UnitsType type, int index) {
    if (type <= utNone || type >= kUnitsTypeCount || kIpIndex[type] == kSameInBoth) return true;
    if (UnitsCount(type) == 0) return true;
    const bool ip = isIpLabel(GetUnitsLabel(type, index));
    return system == UnitSystem::IP ? ip : !ip;
}

ShownQuantity ShowQuantity(UnitSystem system, UnitsType type, int siIndex, double value, const char* siFormat,
                           const char* siLabel) {
    if (system == UnitSystem::SI || SystemUnitsIndex(system, type, siIndex) == siIndex)
        return {value, siFormat, siLabel};
    const UnitsConversion c = GetUnitsConversion(type, SystemUnitsIndex(system, type, siIndex), siIndex);
    const double shown = ToDisplayUnits(value, c.factor, c.offset);
    return {shown, c.format, c.label};
}

std::string ShowQuantityText(UnitSystem system, UnitsType type, int siIndex, double value, const char* siFormat,
                             const char* siLabel, const char* ipFormat) {
    const ShownQuantity q = ShowQuantity(system, type, siIndex, value, siFormat, siLabel);
    const std::string format = system == UnitSystem::SI ? siFormat : ipFormat ? ipFormat : q.format;
    return FormatFloat(format, q.value) + " " + q.label;
}

std::string ShowTemperaturePair(UnitSystem system, double dryBulb, double wetBulb) {
    constexpr const char* kTenth = "%0.1f";
    const auto shown = [system](double t) { return ShowQuantity(system, utTemperature, 0, t, kTenth, "").value; };
    return FormatFloat(kTenth, shown(dryBulb)) + "/" + FormatFloat(kTenth, shown(wetBulb)) + " " +
           QuantityLabel(system, utTemperature, 0, "°C");
}

double ReadQuantity(UnitSystem system, UnitsType type, int siIndex, double typed) {
    if (system == UnitSystem::SI) return typed;
    const UnitsConversion c = GetUnitsConversion(type, SystemUnitsIndex(system, type, siIndex), siIndex);
    return FromDisplayUnits(typed, c.factor, c.offset);
}

std::string QuantityLabel(UnitSystem system, UnitsType type, int siIndex, const char* siLabel) {
    const int index = SystemUnitsIndex(system, type, siIndex);
    return system == UnitSystem::SI || index == siIndex ? std::string(siLabel) : GetUnitsLabel(type, index);
}

}  // namespace velmora
