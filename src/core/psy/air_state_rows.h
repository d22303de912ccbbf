#pragma once
// The rows of the moist air state tool: caption, format, limits (in the unit
// the value is held in), units and the record field each row shows. Rows 1
// to 12 are the record's fields; rows 13 to 15 show quantities derived from
// the state (specific volume, degree of saturation, the altitude of the
// pressure).
#include <string>
#include <vector>

#include "psy/psychro.h"
#include "units/number_text.h"
#include "units/units.h"

namespace velmora {

// Barometric pressures the tool accepts, kPa.
inline constexpr double kAirStatePressureMin = 60;
inline constexpr double kAirStatePressureMax = 130;

enum AirStateRow : int {
    rowName = 1, rowPressure, rowDryBulb, rowWetBulb, rowEnthalpy, rowAbsHumidity, rowRelHumidity, rowDewPoint,
    rowVapPressure, rowSatPressure, rowDensity, rowSpecificHeat, rowSpecVolume, rowDegSaturation, rowAltitude
};
// Grid rows including the heading row 0.
inline constexpr int kAirStateRowCount = rowAltitude + 1;
// The last row holding a field of the record (the rows written as XML items).
inline constexpr int kAirStateLastRecordRow = rowSpecificHeat;

struct AirStateRowDef {
    const char* caption;
    const char* format;
    const char* unitsText;
    double low, high;      // 0 and 0: no range (read-only rows)
    const char* code;      // XML code of the record field, "" for derived rows
    UnitsType unitsType;
    int shownIndex;        // the units index shown by default
    FormatType formatType;
    int sigDigs;
    bool readOnly;
};

// Definition of a row from rowPressure to rowAltitude.
const AirStateRowDef& AirStateRowDefinition(int row);
// The grid's definition lines: the heading, then rows 1 to 15.
std::vector<std::string> AirStateRowLines();
// The default units index of every row (index = row; 0 where no units).
std::vector<int> AirStateDefaultRowUnits();

// The value of a row for a state, in the unit it is held in.
double AirStateRowValue(const AirStateRec& state, int row);
// Sets a record field from its row (rows 2 to 12).
void SetAirStateRowValue(AirStateRec& state, int row, double value);
// The pair selector's letter of a row (rows 3 to 12), 0 for the others.
char AirStateRowLetter(int row);

// W over the humidity ratio of saturated air at the same dry bulb and
// pressure (the library's saturation), fraction; NaN, as for any property
// the library cannot give, where the dry bulb has no saturated state.
double DegreeOfSaturation(const AirStateRec& state);

}  // namespace velmora
