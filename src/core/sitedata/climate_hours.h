#pragma once
// The hours of a weather year as moist-air states, for drawing the year on
// the chart and for asking how many hours lie beyond a design state.
//
// "Beyond" a state means a higher enthalpy: a coil sized for an on-coil (or
// ambient) state carries more load in every hour whose air holds more heat,
// whatever split of sensible and latent, so those are the hours the coil would
// be undersized. The dry-bulb count is there for sensible-only questions.
#include <vector>

#include "psy/psychro.h"
#include "sitedata/weather_year.h"

namespace velmora {

struct HourState {
    double dryBulb = 0;        // °C
    double humidityRatio = 0;  // kg/kg
    double enthalpy = 0;       // kJ/kg dry air
    double wetBulb = 0;        // °C
    double dewPoint = 0;       // °C, the library's (a frost point below 0 °C)
};

// Hours whose state falls in one cell of a (dry bulb, humidity ratio) grid.
struct HourCell {
    double dryBulb = 0;        // °C, centre of the cell
    double humidityRatio = 0;  // kg/kg, centre of the cell
    int hours = 0;
};

class ClimateHours {
public:
    // One state per hour from the moist-air library at the station pressure
    // (the standard atmosphere at the elevation where the file has none) and
    // the dew point, taken over liquid water as weather dew points are.
    explicit ClimateHours(const WeatherYear& year);

    const std::vector<HourState>& States() const { return states_; }

    // Hours with an enthalpy above h (kJ/kg).
    int HoursAboveEnthalpy(double h) const;
    // Hours beyond a design state: enthalpy above the state's.
    int HoursBeyond(const AirStateRec& state) const { return HoursAboveEnthalpy(state.ha); }
    // Hours whose air, mixed with return air of enthalpy returnEnthalpy at
    // the fresh-air fraction freshAir (by dry-air mass), holds more enthalpy
    // than h: the hours an on-coil state of enthalpy h is exceeded.
    int HoursMixedAbove(double freshAir, double returnEnthalpy, double h) const;
    // Hours with a dry bulb above db (°C).
    int HoursAboveDryBulb(double db) const;

    // Hour counts per grid cell of the given sizes (°C, kg/kg), empty cells
    // left out, ordered by dry bulb then humidity ratio. CalcError for a size
    // that is not positive.
    std::vector<HourCell> Cells(double dryBulbStep, double humidityStep) const;

private:
    std::vector<HourState> states_;
    std::vector<double> sortedEnthalpy_;
    std::vector<double> sortedDryBulb_;
};

}  // namespace velmora
