#pragma once
// The design conditions a coil in a humid climate is sized on, from one
// weather year: the wet bulb (evaporation), the dew point (dehumidification)
// and the enthalpy exceeded in a given fraction of the hours (0.4, 1, 2 %),
// each with the mean dry bulb of the hours around it. The method is the
// cooling dry bulb's: the percentile of the hourly values, and the mean
// coincident dry bulb over the hours in a band around the design value.
// Hourly wet bulb, dew point, humidity ratio and enthalpy come from the
// moist-air library at each hour's station pressure (ClimateHours).
#include <vector>

#include "psy/psychro.h"
#include "sitedata/climate_hours.h"
#include "sitedata/weather_year.h"

namespace velmora {

// Half-widths of the bands of hours whose dry bulbs are averaged.
inline constexpr double kCoincidentTemperatureBand = 0.5;  // K, around a wet bulb or dew point
inline constexpr double kCoincidentEnthalpyBand = 1.0;     // kJ/kg, around an enthalpy

// A design value with the mean dry bulb of the hours within its band.
struct CoincidentDesign {
    double value = 0;                  // °C, or kJ/kg for the enthalpy
    double meanCoincidentDryBulb = 0;  // °C, NaN when no hour lies in the band
    int hoursInBand = 0;
};

struct HumidDesign {
    double exceedance = 0;     // fraction of the hours above the design values
    CoincidentDesign wetBulb;  // evaporation design, °C
    CoincidentDesign dewPoint; // dehumidification design, °C
    double humidityRatio = 0;  // kg/kg, saturated at the dew point at the standard pressure of the elevation
    CoincidentDesign enthalpy; // enthalpy design, kJ/kg dry air
};

enum class HumidFamily { Evaporation, Dehumidification, Enthalpy };

// The design conditions at each exceedance, from the hours of the year.
// CalcError for a year without hours.
std::vector<HumidDesign> HumidDesignsOf(const WeatherYear& year, const ClimateHours& hours,
                                        const std::vector<double>& exceedances);
// The same for one exceedance, the hours built here.
HumidDesign HumidDesignAt(const WeatherYear& year, double exceedance);

// A family's design condition as an air state at P (kPa): its mean coincident
// dry bulb with the wet bulb, the dew point or the enthalpy. The chart places
// its markers there. A band without hours gives the library's failed state,
// and status (when given) says so.
AirStateRec HumidDesignState(const HumidDesign& design, HumidFamily family, double P, int32_t* status = nullptr);

}  // namespace velmora
