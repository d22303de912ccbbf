#pragma once
// Moist-air property library: the eight calls every part of Velmora uses to
// build and complete air states. Pressures in kPa, temperatures in °C.
//
// A given property comes back in the record as given, or the status says why
// not: SetState checks each given value against the library's domain and,
// after solving, that both given values came back.
//
// The wet bulb near 0 °C: a wet bulb at or above 0 °C is a water bulb (liquid
// water at the bulb), one below 0 °C an ice bulb. A state with an enthalpy a
// little above that of saturated air at 0 °C has both; the record takes the
// water bulb whenever it is at or above 0 °C (h >= hs(0 °C, P)) and the ice
// bulb otherwise. So a given wet bulb at or above 0 °C is always kept, and a
// given wet bulb below 0 °C that belongs to a state with a water bulb at or
// above 0 °C is kept with the status psyWetBulbBranch.
#include <cstddef>
#include <cstdint>

namespace velmora {

// One moist-air state. Also the whole content of a moist air state file
// (15 little-endian doubles), so the layout is fixed.
struct AirStateRec {
    double pa = 0;  // barometric pressure, kPa
    double db = 0;  // dry bulb, °C
    double wb = 0;  // wet bulb (water bulb at or above 0 °C, ice bulb below), °C
    double ha = 0;  // enthalpy per kg dry air, kJ/kg (0 at 0 °C dry air and 0 °C liquid water)
    double wa = 0;  // humidity ratio, kg water per kg dry air
    double rh = 0;  // relative humidity, fraction (over ice below 0 °C)
    double td = 0;  // dew point (frost point below 0 °C), °C
    double pv = 0;  // partial pressure of the water vapour, kPa
    double ps = 0;  // saturation partial pressure at the dry bulb, kPa
    double ro = 0;  // density of the moist air, kg per m³ of moist air
    double cp = 0;  // specific heat of the moist air, kJ/(kg·K) per kg of moist air
    double va = 0;  // volume per kg dry air, m³/kg
    double xw = 0;  // mole fraction of water vapour
    double fe = 0;  // enhancement factor at the dry bulb
    double zm = 0;  // compressibility factor of the mixture

    bool operator==(const AirStateRec&) const = default;
};
static_assert(sizeof(AirStateRec) == 120, "AirStateRec is a 120-byte file record");
static_assert(offsetof(AirStateRec, pa) == 0 && offsetof(AirStateRec, db) == 8 &&
                  offsetof(AirStateRec, wb) == 16 && offsetof(AirStateRec, ha) == 24 &&
                  offsetof(AirStateRec, wa) == 32 && offsetof(AirStateRec, rh) == 40 &&
                  offsetof(AirStateRec, td) == 48 && offsetof(AirStateRec, pv) == 56 &&
                  offsetof(AirStateRec, ps) == 64 && offsetof(AirStateRec, ro) == 72 &&
                  offsetof(AirStateRec, cp) == 80,
              "AirStateRec field order is part of the file format");

// Status of the last call (0 = success).
enum PsyStatusCode : int32_t {
    psyOk = 0,
    psyBadInput = 1,           // an argument is not a finite number
    psyPressureRange = 2,      // pressure outside 60..130 kPa (states from 10 to 1000 kPa are still filled)
    psyTemperatureRange = 3,   // dry bulb outside -60..150 °C (filled from -100 to 200 °C)
    psyImpossible = 4,         // the pair describes no real state (rh > 1, W < 0, wb > db, ...)
    psyNoConvergence = 5,      // an iteration did not converge
    psyBadMode = 6,            // not one of the 26 mode codes
    psyNoSaturation = 7,       // the coil line never reaches saturation
    psyValueRange = 8,         // a given value lies far outside any air state (1e300, W > 10 kg/kg, ...)
    psyWetBulbBranch = 9,      // a given ice bulb whose state has a water bulb at or above 0 °C
};

// The mode codes: which two properties x1 and x2 are, in that order. The
// numbers are those of the files and the command line; the gaps are no pair.
enum PsyPair : int {
    pairDbWb = 0, pairDbHa = 1, pairDbWa = 2, pairDbRh = 3, pairDbTd = 4, pairDbPv = 5, pairDbRo = 7,
    pairWbHa = 8, pairWbWa = 9, pairWbRh = 10, pairWbTd = 11, pairWbPv = 12, pairWbPs = 13, pairWbRo = 14,
    pairHaWa = 15, pairHaRh = 16, pairHaTd = 17, pairHaPv = 18, pairHaPs = 19,
    pairWaRh = 25, pairWaPs = 26, pairRhTd = 28, pairRhPv = 29, pairRhPs = 30, pairTdPs = 31, pairPvPs = 32,
};

// Every call returns its status (0 = success) or, for the calls that return a
// value, hands it to `status` when that is not null; no call leaves a status
// behind for another to read.
//
// Fills the whole record at pressure P from the pair that `mode` names.
int32_t SetState(AirStateRec& rec, double P, double x1, double x2, int mode);
// Completes the state whose pa and two properties named by mode stand in `in`.
int32_t AirState(AirStateRec& out, const AirStateRec& in, int mode);
// Wet bulb at P and dry bulb db; mode pairDbWa: x is the humidity ratio,
// pairDbRh: x is rh.
double WetBulb(double P, double db, double x, int mode, int32_t* status = nullptr);
// Specific heat of liquid water, kJ/(kg·K).
double HeatCapacity(double t);
// Altitude (m) of a standard-atmosphere pressure (kPa) and its inverse.
double Altitude(double P, int32_t* status = nullptr);
double AtmPressure(double z, int32_t* status = nullptr);
// Apparatus dew point of the coil line from `on` through `off`; bf receives the
// bypass factor so that off = adp + bf * (on - adp) in dry bulb and enthalpy.
double ApparatusDewPoint(AirStateRec on, AirStateRec off, double& bf, int32_t* status = nullptr);
// Text for a status code, for messages and the command line.
const char* PsyStatusText(int32_t status);

// Whether the pair that fixed `state` (by SetState with `mode`, status 0) fixes
// it poorly there: a change of either given value by half a unit in the last
// place it is shown with (kIllConditionedResolution) moves the dry bulb or the
// wet bulb by more than kIllConditionedShift. The state itself stands; this
// only says how far its inputs can be trusted to pin it down. Pairs that give
// the dry bulb judge the wet bulb alone.
inline constexpr double kIllConditionedShift = 0.1;  // K
bool IsIllConditioned(const AirStateRec& state, int mode);

// True for the 26 mode codes the library accepts.
bool IsValidPsyMode(int mode);

// Lower-level functions of the model, shared by the program's own routines and
// tests. Saturation partial pressure of water vapour in moist air (enhancement
// factor included) at t and P, kPa; over ice below 0.01 °C.
double SaturationPressure(double t, double P);
// Saturation pressure of pure water (over ice below 0.01 °C), kPa.
double PureSaturationPressure(double t);
// Boiling point at P: the temperature whose saturation pressure equals P.
double BoilingPoint(double P);

}  // namespace velmora
