#pragma once
// Saturation of water vapour in moist air: the pure-substance pressure over
// liquid water and over ice, Greenspan's enhancement factor, and the inverse
// (the temperature of a given saturation pressure). Internal to the library;
// the program calls psychro.h.

namespace velmora::psy {

constexpr double kT0 = 273.15;         // K at 0 °C
constexpr double kAbsZero = -273.15;   // °C
constexpr double kIceSwitch = 0.01;    // triple point, °C: ice below, liquid water from here up

// Saturation partial pressure of water vapour in moist air at t (°C) and P (kPa).
struct Saturation {
    double ps;     // kPa, enhancement included
    double lnps;   // ln(ps / kPa)
    double dlnps;  // d ln(ps) / dt, 1/K
    double f;      // enhancement factor
};

Saturation SaturationAt(double t, double P);

// The exponentials of the last evaluation at one pressure, so that the next
// one at a nearby temperature (a Newton step) follows from them by short
// series. One memo per solve; a fresh memo gives the full evaluation.
struct SaturationMemo {
    bool valid = false, ice = false;
    double T = 0, l = 0, q = 0;  // ice branch: K, ln(T/Tt), (T/Tt)^(b3 - 1.5)
    double lne = 0, e = 0;       // pure saturation pressure: ln(e), e
    double gl = 0, g = 0;        // Greenspan's beta over e: its logarithm, itself
    double joinP = -1, lnJoin = 0;  // the ice branch's join exponent at joinP
};
Saturation SaturationAt(double t, double P, SaturationMemo& memo);
// The same without the slope (dlnps not a number), for states that need none.
Saturation SaturationWithoutSlope(double t, double P);
// ps and ln(ps) alone (f and dlnps not numbers where the table answers).
Saturation SaturationPressureOnly(double t, double P);

// The saturation of one branch at t as a function of the pressure: wherever
// the pure saturation pressure lies below P (so that Greenspan's factor is not
// held at its limits), ln ps = lne + m + P b + c / P exactly, with Greenspan's
// factor, the correction to the real-gas mixture and, over ice, the join at
// the triple point all split into those three terms. The samples of
// SaturationTable.
struct SaturationTerms {
    double lne, m, b, c;
};
SaturationTerms SaturationTermsAt(double t, bool ice);

// SaturationAt(0, P).ps from constants of the ice branch at 0 °C.
double SaturationPressureAtZero(double P);

// ln(ps) and its slope only: the cheaper form for Newton steps.
double LnSaturation(double t, double P, SaturationMemo& memo, double& dlnps);

// Pieces of the model for the start of its inverse (saturation_temperature.cpp):
// ln ps at the triple point on the water branch, the exponent that joins the
// ice branch to it there, and the correction of Greenspan's factor to the
// real-gas mixture, all at P.
double LnSaturationAtTriplePoint(double P);
double LnIceJoin(double P);
double EnhancementCorrection(double t, double P, bool ice);

// Temperature (°C) whose saturation partial pressure at P equals p; kAbsZero
// for p <= 0. ok turns false when the iteration does not settle. slope, when
// given, receives d ln(ps)/dt there (from the last step: a start value).
double SaturationTemperature(double p, double P, bool& ok, double* slope = nullptr);

// The start of that solve, before its Newton steps: within 0.0012 K where its
// fits hold (about -100..100 °C at 60..130 kPa; `fitted` false beyond), with
// an estimate of d ln(ps)/dt there. Mostly from DewPointTable (`fromTable`),
// within 1e-5 K (0.003 K beside the triple point), and mostly `settled`: the
// root itself within 1e-9 K, which the solve takes as it is. Work that needs
// only a close lower bound of a dew point can start from it while the solve
// runs.
struct SaturationTemperatureGuess {
    double t, dlnps;
    bool fitted;
    double lnp;      // ln(p), for the solve
    bool fromTable;  // from DewPointTable
    bool settled;    // the table's start is the root
};
SaturationTemperatureGuess GuessSaturationTemperature(double p, double P);
double SaturationTemperature(double p, double P, const SaturationTemperatureGuess& guess, bool& ok,
                             double* slope = nullptr);

}  // namespace velmora::psy
