/*
 * Every edit works on a copy of the calculator and assigns the copy back only after all checks,
 * divisions and the duty update have succeeded. This is what makes each operation all-or-nothing.
 * Edit and Value let a caller address the three editable fields through WaterField.
 */
#include "calc/water_calc.h"

#include <cmath>

#include "calc/calc_checks.h"
#include "psy/psychro.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// The dialog's quartic in the inlet temperature is the library's heat
// capacity of liquid water.
double waterCp(double t) { return RequireFinite(HeatCapacity(t), "The specific heat of the water"); }

constexpr const char* kEqualTemperatures =
    "The water inlet and outlet temperatures are equal: the water flow cannot carry the held duty...";
constexpr const char* kZeroFlow = "The water flow is zero: the outlet temperature cannot carry the held duty...";

}  // namespace

// Computes mw × cp × (Twi − Two). For the initial 6 l/s, 6 °C in and 12 °C out, with cp near 4.2,
// q is about −151 kW. A product that overflows to infinity throws instead of being stored.
void WaterCalc::dutyUpdate() {
    const double q = mw_ * cp_ * (twi_ - two_);
    if (!std::isfinite(q)) throw CalcError("The water flow is too large to carry a duty...");
    q_ = q;
}

// SetWater always recomputes the duty, whatever modifyDuty_ says.
void WaterCalc::SetWater(double Twi, double Two, double mw) {
    WaterCalc c = *this;
    c.cp_ = waterCp(RequireFinite(Twi, "The water inlet temperature"));
    c.mw_ = RequireFinite(mw, "The water flow");
    c.twi_ = Twi;
    c.two_ = RequireFinite(Two, "The water outlet temperature");
    c.dutyUpdate();
    *this = c;
}

// cp depends on the inlet temperature, so it is refreshed before the duty or the flow is worked
// out. With the duty held and Twi equal to Two, Divide throws kEqualTemperatures.
void WaterCalc::EditTwi(double Twi) {
    WaterCalc c = *this;
    c.twi_ = RequireFinite(Twi, "The water inlet temperature");
    c.cp_ = waterCp(Twi);
    if (c.modifyDuty_) c.dutyUpdate();
    else c.mw_ = Divide(c.q_, c.cp_ * (c.twi_ - c.two_), kEqualTemperatures);
    *this = c;
}

void WaterCalc::EditTwo(double Two) {
    WaterCalc c = *this;
    c.two_ = RequireFinite(Two, "The water outlet temperature");
    if (c.modifyDuty_) c.dutyUpdate();
    else c.mw_ = Divide(c.q_, c.cp_ * (c.twi_ - c.two_), kEqualTemperatures);
    *this = c;
}

// With the duty held, the outlet temperature moves to Two = Twi − Q ÷ (mw cp). A zero flow throws
// kZeroFlow.
void WaterCalc::EditMw(double mw) {
    WaterCalc c = *this;
    c.mw_ = RequireFinite(mw, "The water flow");
    if (c.modifyDuty_) c.dutyUpdate();
    else c.two_ = c.twi_ - Divide(c.q_, c.mw_ * c.cp_, kZeroFlow);
    *this = c;
}

void WaterCalc::Edit(WaterField field, double value) {
    switch (field) {
    case WaterField::Twi: EditTwi(value); break;
    case WaterField::Two: EditTwo(value); break;
    case WaterField::mw: EditMw(value); break;
    }
}

double WaterCalc::Value(WaterField field) const {
    switch (field) {
    case WaterField::Twi: return twi_;
    case WaterField::Two: return two_;
    case WaterField::mw: return mw_;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

std::string WaterCalc::DutyLine() const { return "Duty = " + FormatFloat("%0.3f", q_) + " kW"; }

std::string WaterCalc::CoolingDutyLine(UnitSystem system) const {
    const ShownQuantity q = ShowQuantity(system, utDutyPrim, 0, CoolingDuty(), "%0.3f", "kW");
    return "Cooling duty = " + FormatFloat(q.format, q.value) + " " + q.label;
}

}  // namespace velmora
