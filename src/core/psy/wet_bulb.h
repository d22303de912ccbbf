#pragma once
// Thermodynamic wet bulb of moist air: the energy balance
//   h(db, W) + (Ws* - W) hw(t*) = h(t*, Ws*)
// with hw the enthalpy of the water at the bulb: liquid for a wet bulb at or
// above 0 °C (a water bulb), ice below (an ice bulb).
//
// Which root the record takes. A state whose enthalpy lies a little above that
// of saturated air at 0 °C has two roots: a water bulb at or above 0 °C and an
// ice bulb below it. The record takes the water bulb whenever it is at or above
// 0 °C, that is whenever h >= hs(0 °C, P), and the ice bulb otherwise. So every
// given wet bulb at or above 0 °C is a water bulb and is kept as given; a given
// wet bulb below 0 °C is an ice bulb, and if the state it fixes has a water
// bulb at or above 0 °C the status says so (psyWetBulbBranch) while the record
// keeps the given value.
#include "psy/moist_air.h"
#include "psy/saturation.h"

namespace velmora::psy {

// Saturated air at 0 °C: enthalpy and humidity ratio; the enthalpy splits the
// water bulbs from the ice bulbs.
struct ZeroBulb {
    double hs, ws;
};
ZeroBulb SaturatedAtZero(double P);

// The water bulb is taken at enthalpies from this far below hs(0 °C) up, so
// that a wet bulb of exactly 0 °C survives the rounding of its state.
constexpr double kWaterBulbTol = 1e-9;  // kJ/kg
inline bool HasWaterBulb(double h, const ZeroBulb& z) { return h >= z.hs - kWaterBulbTol; }

// Without hs(0 °C, P): over 60..130 kPa, hs(0 °C, P) P stays above 949 kJ/kg
// kPa, so a state whose h P lies below kIceOnlyBound has no water bulb, and a
// given ice bulb stands without the check (tests/core/wet_bulb_test.cpp).
constexpr double kIceOnlyPMin = 60.0, kIceOnlyPMax = 130.0;  // kPa
constexpr double kIceOnlyBound = 940.0;                      // kJ/kg kPa
inline bool SurelyNoWaterBulb(double h, double P) {
    return P >= kIceOnlyPMin && P <= kIceOnlyPMax && h * P < kIceOnlyBound;
}

// The line of constant wet bulb: every state (db, W, h) on it has
// h + (ws - W) hw = hs, with ws, hs the saturated state at the wet bulb.
struct WetBulbLine {
    double wb, ws, hs, hw;
    double ps, hvs;  // saturation pressure at the wet bulb, and hv + phi ps there
    double ha;       // dry-air enthalpy at the wet bulb
};
// False when the wet bulb is at or above the boiling point at P; s is the
// saturation at the wet bulb.
bool MakeWetBulbLine(double wb, double P, const Saturation& s, WetBulbLine& line);
// Vapour pressure and humidity ratio on the line at dry bulb db (the balance
// is quadratic in the vapour pressure); termsDb, when not null, receives the
// enthalpy's terms at db, which the state's own enthalpy takes again.
double LineVapourPressure(const WetBulbLine& line, double db, double P, bool& ok, EnthalpyTerms* termsDb = nullptr);
double LineHumidity(const WetBulbLine& line, double db, double P, bool& ok);
// Enthalpy on the line at humidity ratio W.
inline double LineEnthalpy(const WetBulbLine& line, double W) { return line.hs - (line.ws - W) * line.hw; }

// The part of the wet-bulb search that needs no dew point, so that it runs
// alongside the dew point's solve: the branch the rule takes, and the search
// function's value and slope at the dry bulb.
struct WetBulbSetup {
    double db, W, P, h;
    Saturation sDb;  // at the dry bulb
    ZeroBulb z;
    bool water;      // the state's wet bulb is a water bulb
    double vDb, dDb;
};
// forCheck: only to check a given ice bulb, which needs a search only when the
// state has a water bulb.
WetBulbSetup PrepareWetBulb(double db, double W, double P, double h, const Saturation& sDb, bool forCheck);

// Wet bulb of the prepared state by the rule above. The search starts from a
// point `low` at or below the dew point (the dew point itself, or a close
// lower bound while the dew point is still being solved), psLow the saturation
// pressure there and slopeLow d ln(ps)/dt (not a number when not known).
// Above saturation (which has a status) `low` must be the dew point.
double WetBulbOf(const WetBulbSetup& setup, double low, double psLow, double slopeLow, bool& ok);

}  // namespace velmora::psy
