#pragma once
// What makes a specification trustworthy, decided in one place: every air
// state real, a coil that cools (and dries, unless it is a dry coil), inputs
// within their ranges, results finite and not negative. Edits, drags, dialogs, loading, the
// report and the command line all ask this check.
#include <string>
#include <vector>

#include "spec/specification.h"
#include "spec/spec_field.h"
#include "units/entry_number.h"
#include "units/unit_system.h"

namespace velmora {

// Ranges of the inputs, in reference units. A value outside its range is
// refused by the edit that sets it, by the command line and by the file
// reader; the window's fields take the same ranges. The smallest airflow and
// duty are the smallest the fields and the file show (three decimals).
inline constexpr InputRange kPressureRange{60.0, 130.0, false};        // kPa
inline constexpr InputRange kFractionRange{0.0, 1.0, false};           // fresh air, bypass factor
inline constexpr InputRange kAirflowRange{0.001, 1000.0, false};       // m³/s
inline constexpr InputRange kTotalDutyRange{0.001, 100000.0, false};   // kW
inline constexpr InputRange kCoolantTempRange{-50.0, 50.0, false};     // °C, water inlet or suction
inline constexpr InputRange kWaterRiseRange{0.0, 50.0, true};        // K, water outlet less inlet
inline constexpr InputRange kADPRange{-60.0, 99.0, false};             // °C, the library's dry-bulb span
inline constexpr InputRange kFaceAreaRange{0.0, 10000.0, true};        // m², a coil's face

// Rounding allowances of the checks: a saturated state computes rh = 1 + 2e-16,
// and states built from the same numbers by two routes differ in the last digits.
inline constexpr double kRhTolerance = 1e-6;
inline constexpr double kTempTolerance = 1e-6;      // K
inline constexpr double kHumidityTolerance = 1e-9;  // kg/kg
inline constexpr double kEnthalpyTolerance = 1e-6;  // kJ/kg

enum class SpecProblemKind {
    StateNotReal,      // an air state that no air can have
    OutOfRange,        // an input outside its range
    CoilWarms,         // off-coil dry bulb above on-coil
    CoilWets,          // off-coil humidity above on-coil
    CoilGainsHeat,     // off-coil enthalpy above on-coil
    ADPAboveDryBulb,   // the apparatus dew point at or above the on-coil dry bulb: no cooling
    NegativeResult,    // a duty or flow below zero
    NotANumber,        // a result that is not finite
    Undefined,         // a quotient with a zero divisor (shown as "—")
};

struct SpecProblem {
    SpecProblemKind kind;
    SpecField field;      // the field to mark, and the value to change
    std::string message;  // says what is wrong and what to change
    // Errors make a coil impossible; an undefined quotient is only a notice.
    bool IsError() const { return kind != SpecProblemKind::Undefined; }
    bool SameAs(const SpecProblem& o) const { return kind == o.kind && field == o.field; }
};

// The messages name values in the units of system.
std::vector<SpecProblem> CheckSpecification(const Specification& spec, UnitSystem system = UnitSystem::SI);

// Empty when the state is real; otherwise why not ("wet bulb above dry bulb").
std::string WhyNotReal(const AirStateRec& state, UnitSystem system = UnitSystem::SI);

// Why the coil is a dry coil, in a sentence for the window, the report and the
// JSON; empty when water condenses on it.
std::string DryCoilReason(const Specification& spec, UnitSystem system = UnitSystem::SI);

// The problems of after that before did not have: what an edit caused.
std::vector<SpecProblem> NewProblems(const std::vector<SpecProblem>& before, const std::vector<SpecProblem>& after);

}  // namespace velmora
