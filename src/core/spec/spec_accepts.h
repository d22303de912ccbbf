#pragma once
// The side calculators seen from the main window: what it loads each one
// with, and what it does with the result on OK. Each Accept is one
// all-or-nothing edit of the specification (one undo step): it works on a
// copy and assigns only on success; a failure throws and leaves the
// specification as it was. The result carries a note for the user (empty
// when there is none).
#include "calc/airflow_calc.h"
#include "calc/barom_calc.h"
#include "calc/duty_calc.h"
#include "calc/refrig_calc.h"
#include "calc/water_calc.h"
#include "spec/spec_edits.h"
#include "spec/specification.h"

namespace velmora {

class RefrigLib;

// The calculators as the main window opens them.
BaromCalc BaromCalcFor(const Specification& spec);      // SetPressure(BP)
DutyCalc DutyCalcFor(const Specification& spec);        // SetDuty(Qt, Qs)
AirflowCalc AirflowCalcFor(const Specification& spec);  // SetFlows(Qai, Qao, ma, 2.5)
// SetWater(Twi, Two, mw) with mw = Qt ÷ ((Two − Twi) cpw); CalcError when the
// water temperatures are equal and the flow has no value.
WaterCalc WaterCalcFor(const Specification& spec);
// The specification's refrigerant (R22 for a name the library lacks) at Twi.
RefrigCalc RefrigCalcFor(const Specification& spec, const RefrigLib& lib);

// The new pressure (every state rebuilt at it, SiteAltitude following); when
// the location flag is set, the ambient from the place's design dry and wet
// bulb (one decimal, as the ambient field shows them); then the on-coil and
// off-coil states, the mass flow and the duties from the new ambient. A place
// without design temperatures (NaN) gives only its altitude and pressure, with a note.
EditOutcome AcceptBarometer(Specification& spec, const BaromCalc& calc);
// A design condition of a weather year taken as the outdoor state (°C, as
// shown to one decimal), its source kept with the job. One edit.
EditOutcome TakeWeatherDesign(Specification& spec, double dryBulb, double wetBulb, const std::string& weatherFile,
                              double exceedance);

// Qs, Qt, SHR from the calculator, then the total duty rule exactly as if the
// total had been typed into the main window (the current AirflowHeld decides
// between moving the off-coil state and moving the airflow).
EditOutcome AcceptDuty(Specification& spec, const DutyCalc& calc);

// Qai, Qao, ma from the calculator, then the duties. AirflowHeld stays.
EditOutcome AcceptAirflow(Specification& spec, const AirflowCalc& calc);

// Twi, cpw, Two, mw from the calculator; Qt := mw cpw (Two − Twi); the air
// mass flow that carries Qt between the held on-coil and off-coil states,
// the duties, and both volume flows. AirflowHeld stays.
EditOutcome AcceptWater(Specification& spec, const WaterCalc& calc);

// The suction state of a direct-expansion coil: Twi and Suction := the
// calculator's (dew) temperature, Refrigerant := its refrigerant. Nothing is
// recalculated. A chilled-water coil refuses it (its water inlet would change).
EditOutcome AcceptRefrigerant(Specification& spec, const RefrigCalc& calc);

}  // namespace velmora
