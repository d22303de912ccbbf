#include "spec/report_units.h"

namespace velmora::report_units {

// SI throughout: the first unit of each list is the reference unit.
ReportUnit Temperature() { return {utTemperature, 0, "", "%0.1f"}; }
// The catalogue labels a difference as a temperature; the report says K.
ReportUnit TemperatureDifference() { return {utNone, 0, "K", "%0.2f"}; }
ReportUnit Pressure() { return {utPressure, 0, "", "%0.3f"}; }
ReportUnit SuctionPressure() { return {utPressure, 0, "", "%0.1f"}; }
ReportUnit Altitude() { return {utAltitude, 0, "", "%0.0f"}; }
ReportUnit AirFlow() { return {utAirFlowPrim, 0, "", "%0.3f"}; }
ReportUnit MassFlow() { return {utMassFlow, 0, "", "%0.3f"}; }
ReportUnit Condensate() { return {utMassFlow, 0, "", "%0.4f"}; }
ReportUnit Duty() { return {utDutyPrim, 0, "", "%0.1f"}; }
ReportUnit Fraction() { return {utProportion, 1, "", "%0.1f"}; }
ReportUnit Ratio() { return {utNone, 0, "", "%0.3f"}; }
ReportUnit RelativeHumidity() { return {utProportion, 1, "", "%0.1f"}; }
ReportUnit HumidityRatio() { return {utHumidity, 1, "", "%0.2f"}; }
ReportUnit Enthalpy() { return {utEnthalpy, 0, "", "%0.2f"}; }
ReportUnit SpecificVolume() { return {utSpecificVol, 0, "", "%0.4f"}; }
ReportUnit Density() { return {utDensity, 0, "", "%0.4f"}; }
ReportUnit SpecificHeat() { return {utSpecificHeat, 0, "", "%0.3f"}; }
ReportUnit WaterFlow() { return {utWaterFlow, 0, "", "%0.3f"}; }
ReportUnit WaterVelocity() { return {utVelocity, 0, "", "%0.2f"}; }
ReportUnit PipeDiameter() { return {utDiameter, 1, "", "%0.1f"}; }
ReportUnit PressureDropPerMetre() { return {utWaterPressDrop, 1, "/m", "%0.0f"}; }
ReportUnit Area() { return {utArea, 0, "", "%0.3f"}; }
ReportUnit AirVelocity() { return {utVelocity, 0, "", "%0.2f"}; }
ReportUnit Text() { return {utNone, 0, "", ""}; }

}  // namespace velmora::report_units
