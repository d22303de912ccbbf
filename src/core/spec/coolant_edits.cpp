// The coolant's settings that the window takes in its dialogs rather than in
// a field of its own: the water's rise and the suction temperature.
#include "spec/spec_edits.h"

namespace velmora {

EditOutcome EditWaterDT(Specification& spec, double dt) {
    RequireInRange(dt, kWaterRiseRange, SpecField::WaterIn, "water temperature rise", " K");
    Specification s = spec;
    s.Two = s.Twi + dt;
    s.cpw = HeatCapacity(s.Twi);
    s.CalcWaterFlow();
    return CommitEdit(spec, s, SpecField::WaterIn, EditPolicy::RefuseNewErrors);
}

EditOutcome EditSuction(Specification& spec, double t) {
    RequireInRange(t, kCoolantTempRange, SpecField::WaterIn, "suction temperature", " °C");
    Specification s = spec;
    s.Suction = t;
    if (s.Coolant == coolDirectExpansion) {
        // The coolant temperature is the suction temperature: the rise stays.
        const double rise = s.Two - s.Twi;
        s.Twi = t;
        s.Two = t + rise;
        s.cpw = HeatCapacity(s.Twi);
        s.CalcWaterFlow();
    }
    return CommitEdit(spec, s, SpecField::WaterIn, EditPolicy::RefuseNewErrors);
}

}  // namespace velmora
