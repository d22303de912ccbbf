/*
 * Builds the single table of comparable quantities, in which each entry pairs its labels with a
 * captureless lambda. The lambda reads the value from a Specification, or from the SuctionState
 * that is computed alongside it. Callers walk the table in order and call value for each job.
 */
#include "cases/case_quantity.h"

namespace velmora {
namespace {

using Spec = Specification;
using Suct = SuctionState;
using Value = std::optional<double>;

}  // namespace

// A function-local static, built once on first use. Every call returns a reference to the same
// vector, so a CaseQuantity pointer kept by a caller, as ComparisonRow does, stays valid for the
// rest of the program.
const std::vector<CaseQuantity>& CaseQuantities() {
    // Each lambda has no captures, so it converts to the plain function pointer in CaseQuantity.
    // That conversion needs the return type to be exactly std::optional<double>, which is why most
    // lambdas declare -> Value. The SHR, mw and SuctionPressure lambdas deduce their return type,
    // so those members must already be std::optional<double>. WaterDT is computed as Two − Twi but
    // is flagged as an input. Suction and SuctionPressure read the suction state rather than the
    // specification.
    static const std::vector<CaseQuantity> q = {
        {"BP", "Barometer", "kPa", "%0.3f", true, [](const Spec& s, const Suct&) -> Value { return s.BP; }},
        {"Ambient.db", "Ambient dry bulb", "°C", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.Ambient.db; }},
        {"Ambient.wb", "Ambient wet bulb", "°C", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.Ambient.wb; }},
        {"SetPoint.db", "Set point dry bulb", "°C", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.SetPoint.db; }},
        {"SetPoint.wb", "Set point wet bulb", "°C", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.SetPoint.wb; }},
        {"FreshAir", "Fresh-air fraction", "", "%0.3f", true,
         [](const Spec& s, const Suct&) -> Value { return s.FreshAir; }},
        {"Qai", "Inlet airflow", "m³/s", "%0.3f", true, [](const Spec& s, const Suct&) -> Value { return s.Qai; }},
        {"ADP.db", "Apparatus dew point", "°C", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.ADP.db; }},
        {"BF", "Bypass factor", "", "%0.3f", true, [](const Spec& s, const Suct&) -> Value { return s.BF; }},
        {"Twi", "Coolant in", "°C", "%0.2f", true, [](const Spec& s, const Suct&) -> Value { return s.Twi; }},
        {"WaterDT", "Water rise", "K", "%0.2f", true,
         [](const Spec& s, const Suct&) -> Value { return s.Two - s.Twi; }},
        {"Suction", "Suction temperature", "°C", "%0.2f", true,
         [](const Spec&, const Suct& r) -> Value { return r.dewTemperature; }},
        {"Qt", "Total duty", "kW", "%0.3f", false, [](const Spec& s, const Suct&) -> Value { return s.Qt; }},
        {"Qs", "Sensible duty", "kW", "%0.3f", false, [](const Spec& s, const Suct&) -> Value { return s.Qs; }},
        {"Ql", "Latent duty", "kW", "%0.3f", false,
         [](const Spec& s, const Suct&) -> Value { return s.LatentDuty(); }},
        {"SHR", "Sensible heat ratio", "", "%0.4f", false, [](const Spec& s, const Suct&) { return s.SHR; }},
        {"Qao", "Outlet airflow", "m³/s", "%0.3f", false, [](const Spec& s, const Suct&) -> Value { return s.Qao; }},
        {"ma", "Air mass flow", "kg/s", "%0.3f", false, [](const Spec& s, const Suct&) -> Value { return s.ma; }},
        {"OnCoil.db", "On-coil dry bulb", "°C", "%0.2f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OnCoil.db; }},
        {"OnCoil.wb", "On-coil wet bulb", "°C", "%0.2f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OnCoil.wb; }},
        {"OnCoil.wa", "On-coil humidity ratio", "kg/kg", "%0.5f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OnCoil.wa; }},
        {"OffCoil.db", "Off-coil dry bulb", "°C", "%0.2f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OffCoil.db; }},
        {"OffCoil.wb", "Off-coil wet bulb", "°C", "%0.2f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OffCoil.wb; }},
        {"OffCoil.wa", "Off-coil humidity ratio", "kg/kg", "%0.5f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OffCoil.wa; }},
        {"OffCoil.rh", "Off-coil relative humidity", "", "%0.3f", false,
         [](const Spec& s, const Suct&) -> Value { return s.OffCoil.rh; }},
        {"Condensate", "Condensate", "kg/s", "%0.5f", false,
         [](const Spec& s, const Suct&) -> Value { return s.CondensateFlow(); }},
        {"mw", "Water flow", "kg/s", "%0.3f", false, [](const Spec& s, const Suct&) { return s.mw; }},
        {"Two", "Water out", "°C", "%0.2f", false, [](const Spec& s, const Suct&) -> Value { return s.Two; }},
        {"SuctionPressure", "Suction pressure", "kPa", "%0.1f", false,
         [](const Spec&, const Suct& r) { return r.pressure; }},
    };
    // Entries flagged true come before those flagged false, which gives the inputs-first order
    // that tables rely on.
    return q;
}

}  // namespace velmora
