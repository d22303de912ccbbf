#include "psy/air_state_rows.h"

#include <cmath>
#include <limits>

#include "common/divide.h"
#include "psy/air_state.h"

namespace velmora {
namespace {

// Limits of the altitude row: the altitudes of the pressure limits, rounded
// inwards to whole metres.
double altitudeLow() { return std::ceil(Altitude(kAirStatePressureMax)); }
double altitudeHigh() { return std::floor(Altitude(kAirStatePressureMin)); }

const AirStateRowDef* rowTable() {
    static const AirStateRowDef rows[] = {
        {"Pressure", "%0.3f", "kPa", kAirStatePressureMin, kAirStatePressureMax, "pa", utPressureBar, 0, ft_AutoOverride, 6, false},
        {"Dry Bulb", "%0.1f", "°C", -60, 150, "db", utTemperature, 0, ft_Fixed, 5, false},
        {"Wet Bulb", "%0.1f", "°C", -60, 150, "wb", utTemperature, 0, ft_Fixed, 5, false},
        {"Enthalpy", "%0.1f", "kJ/kg", -60.35, 3867.599, "ha", utEnthalpy, 0, ft_Fixed, 5, false},
        {"Abs Humidity", "%0.1f", "g/kg", 1E-7, 1.42031, "wa", utHumidity, 1, ft_AutoOverride, 5, false},
        {"Rel Humidity", "%0.1f", "%", 0, 1, "rh", utProportion, 1, ft_Fixed, 5, false},
        {"Dew Point", "%0.1f", "°C", -60, 150, "td", utTemperature, 0, ft_Fixed, 5, false},
        {"Vap Pressure", "%0.1f", "kPa", 0.00108, 70.182, "pv", utPressure, 0, ft_AutoOverride, 5, false},
        {"Sat Pressure", "%0.1f", "kPa", 0.00108, 70.182, "ps", utPressure, 0, ft_AutoOverride, 5, false},
        {"Density", "%0.1f", "kg/m³", 0.5, 2, "ro", utDensity, 0, ft_Fixed, 5, false},
        {"Specific Heat", "%0.1f", "kJ/kg·K", 0, 0, "cp", utSpecificHeat, 0, ft_Fixed, 5, true},
        {"Spec Volume", "%0.3f", "m³/kg", 0, 0, "", utSpecificVol, 0, ft_Fixed, 5, true},
        {"Deg Saturation", "%0.1f", "%", 0, 0, "", utProportion, 1, ft_Fixed, 5, true},
        {"Altitude", "%0.1f", "m", 0, 0, "", utAltitude, 0, ft_Fixed, 5, false},
    };
    return rows;
}

// The record field of rows 2 to 12.
double AirStateRec::*recordField(int row) {
    static constexpr double AirStateRec::*fields[] = {&AirStateRec::pa, &AirStateRec::db, &AirStateRec::wb,
                                                       &AirStateRec::ha, &AirStateRec::wa, &AirStateRec::rh,
                                                       &AirStateRec::td, &AirStateRec::pv, &AirStateRec::ps,
                                                       &AirStateRec::ro, &AirStateRec::cp};
    return fields[row - rowPressure];
}

}  // namespace

const AirStateRowDef& AirStateRowDefinition(int row) {
    if (row == rowAltitude) {
        static AirStateRowDef alt = [] {
            AirStateRowDef d = rowTable()[rowAltitude - rowPressure];
            d.low = altitudeLow();
            d.high = altitudeHigh();
            return d;
        }();
        return alt;
    }
    return rowTable()[row - rowPressure];
}

std::vector<std::string> AirStateRowLines() {
    std::vector<std::string> lines{"Property;Value;Units", "Name;%S"};
    for (int r = rowPressure; r < kAirStateRowCount; ++r) {
        const AirStateRowDef& d = AirStateRowDefinition(r);
        lines.push_back(std::string(d.caption) + ";" + d.format + "; " + d.unitsText + ";;" + FloatToText(d.low, 15) +
                        ";" + FloatToText(d.high, 15));
    }
    return lines;
}

std::vector<int> AirStateDefaultRowUnits() {
    std::vector<int> u(kAirStateRowCount, 0);
    for (int r = rowPressure; r < kAirStateRowCount; ++r) u[r] = AirStateRowDefinition(r).shownIndex;
    return u;
}

double AirStateRowValue(const AirStateRec& s, int row) {
    switch (row) {
    case rowSpecVolume: return s.va;
    case rowDegSaturation: return DegreeOfSaturation(s);
    case rowAltitude: return Altitude(s.pa);
    default:
        if (row >= rowPressure && row <= kAirStateLastRecordRow) return s.*recordField(row);
        return 0;
    }
}

void SetAirStateRowValue(AirStateRec& s, int row, double value) {
    if (row >= rowPressure && row <= kAirStateLastRecordRow) s.*recordField(row) = value;
}

char AirStateRowLetter(int row) {
    if (row < rowDryBulb || row > kAirStateLastRecordRow) return 0;
    return AirCombin::Codes[row - 2];
}

double DegreeOfSaturation(const AirStateRec& s) {
    AirStateRec sat;
    SetState(sat, s.pa, s.db, s.db, pairDbWb);
    // Saturated air always holds some water; a state beyond the boiling
    // point has no saturation to compare with.
    return Divide(s.wa, sat.wa).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace velmora
