/*
 * Builds the suction state of a specification. The dew temperature is Twi for a direct-expansion
 * coil, else the kept Suction. Pressure, glide and bubble point come from the named fluid, or from
 * R22 in its place, and library failures become warning text rather than escaping.
 */
#include "spec/suction_state.h"

#include "common/errors.h"
#include "refrig/refrig_lib.h"

namespace velmora {

SuctionState SuctionOf(const Specification& s, const RefrigLib& lib, UnitSystem system) {
    SuctionState out;
    out.refrigerant = s.Refrigerant;
    out.dewTemperature = s.Coolant == coolDirectExpansion ? s.Twi : s.Suction;
    const Refrigerant& fluid = lib.FluidOrR22(s.Refrigerant);
    out.computedOn = fluid.Name();
    if (!lib.IsAvailable(s.Refrigerant)) out.warning = lib.UnknownNameWarning(s.Refrigerant);
    try {
        out.pressure = fluid.SatPressure(out.dewTemperature);
        out.glide = fluid.Glide(*out.pressure);
        out.bubbleTemperature = out.dewTemperature - *out.glide;
    } catch (const VelmoraError& e) {
        // A pressure without its bubble point is still the suction pressure.
        if (!out.warning.empty()) out.warning += " ";
        out.warning += e.what();
        // Returning here skips the range note; a failed Glide leaves pressure set but glide and
        // bubble point empty.
        return out;
    }
    if (const std::string range = fluid.RangeWarning(out.dewTemperature, system); !range.empty())
        out.warning += (out.warning.empty() ? "" : " ") + range;
    return out;
}

}  // namespace velmora
