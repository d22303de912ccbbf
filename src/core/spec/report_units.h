#pragma once
// The units the report shows each kind of value in. One place for all rows,
// so that a change of unit system is a change here.
#include "spec/report_model.h"

namespace velmora::report_units {

ReportUnit Temperature();
ReportUnit TemperatureDifference();
ReportUnit Pressure();
ReportUnit SuctionPressure();
ReportUnit Altitude();
ReportUnit AirFlow();
ReportUnit MassFlow();
ReportUnit Condensate();
ReportUnit Duty();
ReportUnit Fraction();          // shown as a percentage
ReportUnit Ratio();             // a plain ratio (SHR)
ReportUnit RelativeHumidity();
ReportUnit HumidityRatio();
ReportUnit Enthalpy();
ReportUnit SpecificVolume();
ReportUnit Density();
ReportUnit SpecificHeat();
ReportUnit WaterFlow();
ReportUnit WaterVelocity();
ReportUnit PipeDiameter();
ReportUnit PressureDropPerMetre();
ReportUnit Area();
ReportUnit AirVelocity();
ReportUnit Text();

}  // namespace velmora::report_units
