#pragma once
// The wet bulb of a weather hour exactly as the shipped locations data were
// computed, so that design values from a user's file match the database's:
// ideal-gas moist air without enhancement factor, Wagner-Pruss saturation
// over water (also below 0 °C, as weather dew points are over water), the
// IAPWS 2011 sublimation equation for an ice bulb, and the adiabatic-
// saturation balance h(t,W) + (Ws*-W) hw(t*) = h(t*,Ws*) solved by bisection.
// The moist-air library's real-gas states differ by a few hundredths of a
// kelvin, enough to move a rounded design value by 0.1 K.
namespace velmora {

// Thermodynamic wet bulb (°C) from dry bulb and dew point (°C) at the station
// pressure P (kPa). A dew point above the dry bulb counts as saturation.
double DesignWetBulb(double dryBulb, double dewPoint, double P);

// Vapour pressure over liquid water (kPa), Wagner and Pruss; also used for
// supercooled water below 0 °C.
double WaterVapourPressure(double t);

}  // namespace velmora
