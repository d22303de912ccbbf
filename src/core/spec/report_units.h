#pragma once
// The units the report shows each kind of value in, in each unit system. One
// place for all rows, so that a change of unit system changes every row.
#include "spec/report_model.h"

namespace velmora::report_units {

ReportUnit Temperature(UnitSystem system);
ReportUnit TemperatureDifference(UnitSystem system);
ReportUnit Pressure(UnitSystem system);         // the barometer
ReportUnit SuctionPressure(UnitSystem system);  // a refrigerant's pressure, absolute
ReportUnit Altitude(UnitSystem system);
ReportUnit AirFlow(UnitSystem system);
ReportUnit MassFlow(UnitSystem system);
ReportUnit Condensate(UnitSystem system);
ReportUnit Duty(UnitSystem system);
// A duty in tons of refrigeration (IP only: SI has no second duty unit).
ReportUnit DutyTons();
ReportUnit Fraction();          // shown as a percentage
ReportUnit Ratio();             // a plain ratio (SHR)
ReportUnit RelativeHumidity();
ReportUnit HumidityRatio(UnitSystem system);
ReportUnit Enthalpy(UnitSystem system);
ReportUnit SpecificVolume(UnitSystem system);
ReportUnit Density(UnitSystem system);
ReportUnit SpecificHeat(UnitSystem system);
ReportUnit WaterFlow(UnitSystem system);
ReportUnit WaterVelocity(UnitSystem system);
ReportUnit PipeDiameter(UnitSystem system);
// A pipe's friction, from kPa per metre: Pa/m, or feet of water per 100 ft
// ("ft/100 ft").
ReportUnit PressureDropPerMetre(UnitSystem system);
// A coil's face, and the air's velocity over it (fpm in IP).
ReportUnit Area(UnitSystem system);
ReportUnit AirVelocity(UnitSystem system);
ReportUnit Text();

}  // namespace velmora::report_units
