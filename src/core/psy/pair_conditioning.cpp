// How well a given pair pins its state down: the state is solved again with
// each given value moved by half a unit in the last place it is shown with,
// and the moves of the dry bulb and the wet bulb are added up.
#include <array>
#include <cmath>

#include "psy/psychro.h"
#include "psy/state_record.h"

namespace velmora {
namespace {

// Half a unit in the last place of each property as the command line's table
// and the tool show it: temperatures and enthalpy to 0.01, the humidity ratio
// to 0.0001 g/kg, the relative humidity to 0.01 %, pressures and the density
// to 0.0001.
constexpr double kHalfTemperature = 0.005;  // K
constexpr double kHalfEnthalpy = 0.005;     // kJ/kg
constexpr double kHalfHumidity = 5e-8;      // kg/kg
constexpr double kHalfRh = 5e-5;            // fraction
constexpr double kHalfPressure = 5e-5;      // kPa
constexpr double kHalfDensity = 5e-5;       // kg/m³

double halfResolution(int field) {
    switch (field) {
    case psy::kHa: return kHalfEnthalpy;
    case psy::kWa: return kHalfHumidity;
    case psy::kRh: return kHalfRh;
    case psy::kPv: case psy::kPs: return kHalfPressure;
    case psy::kRo: return kHalfDensity;
    default: return kHalfTemperature;
    }
}

struct Shift {
    double db = 0, wb = 0;
};

// The move of the state when the given value `which` (0 or 1) changes by its
// half resolution: upwards, or downwards where upwards leaves the domain.
Shift shiftOf(const AirStateRec& state, int mode, double x1, double x2, int which, double step) {
    constexpr std::array<double, 2> kSigns = {1.0, -1.0};
    for (const double sign : kSigns) {
        AirStateRec r;
        const double y1 = which == 0 ? x1 + sign * step : x1;
        const double y2 = which == 1 ? x2 + sign * step : x2;
        if (SetState(r, state.pa, y1, y2, mode) == psyOk)
            return {std::fabs(r.db - state.db), std::fabs(r.wb - state.wb)};
    }
    return {};
}

}  // namespace

bool IsIllConditioned(const AirStateRec& state, int mode) {
    int a, b;
    if (!psy::ModeFields(mode, a, b)) return false;
    const double x1 = psy::FieldValue(state, a), x2 = psy::FieldValue(state, b);
    const Shift s1 = shiftOf(state, mode, x1, x2, 0, halfResolution(a));
    const Shift s2 = shiftOf(state, mode, x1, x2, 1, halfResolution(b));
    const bool dbGiven = a == psy::kDb;
    return (!dbGiven && s1.db + s2.db > kIllConditionedShift) || s1.wb + s2.wb > kIllConditionedShift;
}

}  // namespace velmora
