#include "spec/report_units.h"

namespace velmora::report_units {
namespace {

bool ip(UnitSystem system) { return system == UnitSystem::IP; }

// Feet in a metre: a speed in ft/s is a length in ft per second.
constexpr int kFeetIndex = 4;  // in the length list
constexpr int kSquareFeetIndex = 4;     // in the area list
constexpr int kFeetPerMinuteIndex = 1;  // in the velocity list
// Feet of water per 100 ft of pipe (ft/100 ft) from metres of water per metre.
constexpr double kPer100Feet = 100;

}  // namespace

// In SI the first unit of each list is the reference unit; in IP each row
// names its index in the catalogue's list.
ReportUnit Temperature(UnitSystem u) {
    return ip(u) ? ReportUnit{utTemperature, 1, "", "%0.1f"} : ReportUnit{utTemperature, 0, "", "%0.1f"};
}
// The catalogue labels a difference as a temperature; SI says K.
ReportUnit TemperatureDifference(UnitSystem u) {
    return ip(u) ? ReportUnit{utTemperatureChange, 1, "", "%0.2f"} : ReportUnit{utNone, 0, "K", "%0.2f"};
}
ReportUnit Pressure(UnitSystem u) {
    return ip(u) ? ReportUnit{utPressureBar, 4, "", "%0.3f", "inHg"} : ReportUnit{utPressure, 0, "", "%0.3f"};
}
ReportUnit SuctionPressure(UnitSystem u) {
    return ip(u) ? ReportUnit{utPressure, 8, "", "%0.1f"} : ReportUnit{utPressure, 0, "", "%0.1f"};
}
ReportUnit Altitude(UnitSystem u) {
    return ip(u) ? ReportUnit{utAltitude, 1, "", "%0.0f"} : ReportUnit{utAltitude, 0, "", "%0.0f"};
}
ReportUnit AirFlow(UnitSystem u) {
    return ip(u) ? ReportUnit{utAirFlowPrim, 4, "", "%0.0f"} : ReportUnit{utAirFlowPrim, 0, "", "%0.3f"};
}
ReportUnit MassFlow(UnitSystem u) {
    return ip(u) ? ReportUnit{utMassFlow, 5, "", "%0.0f", "lb/h"} : ReportUnit{utMassFlow, 0, "", "%0.3f"};
}
ReportUnit Condensate(UnitSystem u) {
    return ip(u) ? ReportUnit{utMassFlow, 5, "", "%0.1f", "lb/h"} : ReportUnit{utMassFlow, 0, "", "%0.4f"};
}
ReportUnit Duty(UnitSystem u) {
    return ip(u) ? ReportUnit{utDutyPrim, 3, "", "%0.2f"} : ReportUnit{utDutyPrim, 0, "", "%0.1f"};
}
ReportUnit DutyTons() { return {utDutyPrim, 5, "", "%0.2f"}; }
ReportUnit Fraction() { return {utProportion, 1, "", "%0.1f"}; }
ReportUnit Ratio() { return {utNone, 0, "", "%0.3f"}; }
ReportUnit RelativeHumidity() { return {utProportion, 1, "", "%0.1f"}; }
ReportUnit HumidityRatio(UnitSystem u) {
    return ip(u) ? ReportUnit{utHumidity, 2, "", "%0.1f"} : ReportUnit{utHumidity, 1, "", "%0.2f"};
}
ReportUnit Enthalpy(UnitSystem u) {
    return ip(u) ? ReportUnit{utEnthalpy, 1, "", "%0.2f"} : ReportUnit{utEnthalpy, 0, "", "%0.2f"};
}
ReportUnit SpecificVolume(UnitSystem u) {
    return ip(u) ? ReportUnit{utSpecificVol, 1, "", "%0.3f"} : ReportUnit{utSpecificVol, 0, "", "%0.4f"};
}
ReportUnit Density(UnitSystem u) {
    return ip(u) ? ReportUnit{utDensity, 2, "", "%0.4f"} : ReportUnit{utDensity, 0, "", "%0.4f"};
}
ReportUnit SpecificHeat(UnitSystem u) {
    return ip(u) ? ReportUnit{utSpecificHeat, 1, "", "%0.3f", "Btu/lb·°F"} : ReportUnit{utSpecificHeat, 0, "", "%0.3f"};
}
ReportUnit WaterFlow(UnitSystem u) {
    return ip(u) ? ReportUnit{utWaterFlow, 5, "", "%0.1f", "US gpm"} : ReportUnit{utWaterFlow, 0, "", "%0.3f"};
}
ReportUnit WaterVelocity(UnitSystem u) {
    return ip(u) ? ReportUnit{utLengthPrim, kFeetIndex, "/s", "%0.2f"} : ReportUnit{utVelocity, 0, "", "%0.2f"};
}
ReportUnit PipeDiameter(UnitSystem u) {
    return ip(u) ? ReportUnit{utDiameter, 2, "", "%0.2f", "in"} : ReportUnit{utDiameter, 1, "", "%0.1f"};
}
ReportUnit PressureDropPerMetre(UnitSystem u) {
    // mHead of the pressure list: metres of water in a kPa.
    return ip(u) ? ReportUnit{utPressure, 7, "", "%0.2f", "ft/100 ft", kPer100Feet}
                 : ReportUnit{utWaterPressDrop, 1, "/m", "%0.0f"};
}
ReportUnit Area(UnitSystem u) {
    return ip(u) ? ReportUnit{utArea, kSquareFeetIndex, "", "%0.2f"} : ReportUnit{utArea, 0, "", "%0.3f"};
}
ReportUnit AirVelocity(UnitSystem u) {
    return ip(u) ? ReportUnit{utVelocity, kFeetPerMinuteIndex, "", "%0.0f"} : ReportUnit{utVelocity, 0, "", "%0.2f"};
}
ReportUnit Text() { return {utNone, 0, "", ""}; }

}  // namespace velmora::report_units
