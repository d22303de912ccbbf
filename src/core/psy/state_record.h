#pragma once
// Filling a AirStateRec: the domain of the given values, every field from
// (P, dry bulb, humidity ratio), and the check that the given values came back.
// Internal to the library; the program calls psychro.h.
#include <cstdint>

#include "psy/moist_air.h"
#include "psy/psy_status.h"
#include "psy/psychro.h"
#include "psy/saturation.h"

namespace velmora::psy {

// Record fields by their place in the letter order of the mode codes.
enum Field : int { kDb = 1, kWb, kHa, kWa, kRh, kTd, kPv, kPs, kRo };

// The two fields that `mode` takes, in the pair's order; false for no mode.
bool ModeFields(int mode, int& a, int& b);
double FieldValue(const AirStateRec& r, int field);

// psyOk when a given value of `field` lies where the solvers can work at P;
// otherwise the status that says why not.
int32_t GivenValueStatus(int field, double x, double P);

// A record that holds only the pressure and the two given values, with `code`
// raised into st.
void FailState(AirStateRec& r, double P, int a, double x1, int b, double x2, int32_t code, Status& st);

// What SetState was given, kept exactly in the record.
struct Given {
    bool wb = false, td = false;
    double wbValue = 0, tdValue = 0;
};

// Fills every field from pressure, dry bulb and humidity ratio. pv, when a
// number, is the vapour pressure of W already known to the caller (given, or
// the one W came from); sDb, when not null, the saturation at t, and termsDb
// the enthalpy's terms at t.
void CompleteState(AirStateRec& r, double P, double t, double W, double pv, const Given& g, const Saturation* sDb,
                   Status& st, const EnthalpyTerms* termsDb = nullptr);

// Raises psyImpossible unless the record's fields a and b hold x1 and x2.
void CheckGivenKept(const AirStateRec& r, int a, double x1, int b, double x2, Status& st);

}  // namespace velmora::psy
