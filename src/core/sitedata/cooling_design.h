#pragma once
// Dry bulb exceeded in a given fraction of a year's hours, with the mean wet
// bulb and wind of the hours around it: the cooling design condition at any
// exceedance (0.4 %, 1 %, 2 %), so that a design ambient can be picked from a
// percentile.
#include <vector>

#include "sitedata/weather_year.h"

namespace velmora {

struct CoolingDesign {
    double exceedance = 0;       // fraction of the hours warmer than dryBulb
    double dryBulb = 0;          // °C
    double meanCoincidentWetBulb = 0;  // °C, NaN when no hour lies in the band
    double meanWindSpeed = 0;    // m/s of the same hours, NaN when none has one
    int hoursInBand = 0;         // hours within ±kCoincidentBand of dryBulb
    int pressuresFilled = 0;     // of those, hours given the standard pressure
};

// Half-width of the band of hours whose wet bulbs and winds are averaged, K.
inline constexpr double kCoincidentBand = 0.5;

// Percentile p (0..1) of ascending values: linear interpolation between the
// order statistics at position p*(n-1). NaN for no values.
double Percentile(const std::vector<double>& sorted, double p);

// Ascending dry bulbs of the year; CalcError for a non-finite temperature.
std::vector<double> SortedDryBulbs(const WeatherYear& year);

// The cooling design condition at percentile p of the dry bulbs (0.996 for
// the 0.4 % value). Wet bulbs from the hour's dry bulb, dew point and station
// pressure (the standard atmosphere at the elevation where the file has none).
CoolingDesign CoolingDesignAtPercentile(const WeatherYear& year, const std::vector<double>& sortedDryBulbs,
                                        double p);

// The same for an exceedance fraction (0.004, 0.01, 0.02).
CoolingDesign CoolingDesignAt(const WeatherYear& year, double exceedance);

}  // namespace velmora
