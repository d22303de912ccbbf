/*
 * RefrigCalc keeps a refrigerant name, a dew temperature and the saturation pressure at that
 * temperature, and keeps the three in step through the library's fluid lookups. Each setter
 * computes its new value before it assigns anything, so a failed lookup or finiteness check leaves
 * the held state as it was. Properties walks a fixed table of read-out lines, each with its own
 * value function, and stops at the first failure. Readout turns that result into the text lines.
 */
#include "calc/refrig_calc.h"

#include "calc/calc_checks.h"
#include "common/errors.h"
#include "refrig/refrig_lib.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// T is checked before the library is asked for the pressure, and the pressure is checked after, so
// each failure carries its own message.
double satPressure(const Refrigerant& r, double T) {
    return RequireFinite(r.SatPressure(RequireFinite(T, "The saturation temperature")), "The saturation pressure");
}

}  // namespace

// Keeps the held name. p_ is assigned only after satPressure returns, so a non-finite T or
// pressure leaves both p_ and t_ unchanged.
void RefrigCalc::Init(const RefrigLib& lib, double T) {
    p_ = satPressure(lib.FluidOrR22(name_), T);
    t_ = T;
}

// The resolved name is stored last, so an init that fails keeps the old refrigerant along with its
// temperature and pressure.
void RefrigCalc::Init(const RefrigLib& lib, const std::string& name, double T) {
    const std::string resolved = lib.ResolvedName(name);
    p_ = satPressure(lib.FluidOrR22(resolved), T);
    t_ = T;
    name_ = resolved;
}

// Editing the temperature is a re-init with the held refrigerant.
void RefrigCalc::EditTemperature(const RefrigLib& lib, double T) { Init(lib, T); }

// P is checked before the library call. The dew temperature at P becomes t_, so Temperature stays
// the dew point, as the two-argument Init defines it.
void RefrigCalc::EditPressure(const RefrigLib& lib, double P) {
    RequireFinite(P, "The saturation pressure");
    t_ = RequireFinite(lib.FluidOrR22(name_).DewTemp(P), "The saturation temperature");
    p_ = P;
}

// t_ is kept and only the pressure is recomputed for the new fluid. The name is assigned after
// that, so a throw leaves the old fluid in place.
void RefrigCalc::SelectRefrigerant(const RefrigLib& lib, const std::string& name) {
    const std::string resolved = lib.ResolvedName(name);
    p_ = satPressure(lib.FluidOrR22(resolved), t_);
    name_ = resolved;
}

RefrigProperties RefrigCalc::Properties(const RefrigLib& lib, UnitSystem system) const {
    struct Line {
        const char* key;
        const char* caption;
        const char* format;  // SI
        UnitsType type;
        const char* unit;    // SI
        const char* suffix;
        bool blendOnly;  // says nothing more for a fluid without glide
        double (*value)(const Refrigerant&, double T, double P);
    };
    // Added to the dew and bubble lines, because those two depend on p_ rather than only on the
    // fluid.
    constexpr const char* kAtPressure = " at the pressure above";
    // The order of this array is the read-out order. The dew line returns t_ itself, since the
    // held temperature already is the dew point.
    static const Line kLines[] = {
        {"criticalTemperature", "Critical Temperature = ", "%0.1f", utTemperature, "°C", "", false,
         [](const Refrigerant& r, double, double) { return r.CritTemp(); }},
        {"criticalPressure", "Critical Pressure = ", "%0.0f", utPressure, "kPa", "", false,
         [](const Refrigerant& r, double, double) { return r.CritPressure(); }},
        {"boilingPoint", "Boiling Point (at 1atm) = ", "%0.1f", utTemperature, "°C", "", false,
         [](const Refrigerant& r, double, double) { return r.BoilTemp(); }},
        {"glide", "Temperature Glide = ", "%0.1f", utTemperatureChange, "°C", "", false,
         [](const Refrigerant& r, double, double P) { return r.Glide(P); }},
        {"dewTemperature", "Dew Point (vapour) = ", "%0.1f", utTemperature, "°C", kAtPressure, true,
         [](const Refrigerant&, double T, double) { return T; }},
        {"bubbleTemperature", "Bubble Point (liquid) = ", "%0.1f", utTemperature, "°C", kAtPressure, true,
         [](const Refrigerant& r, double, double P) { return r.BubbleTemp(P); }},
        {"vaporVolume", "Vapor Specific Volume = ", "%0.4f", utSpecificVol, "m³/kg", "", false,
         [](const Refrigerant& r, double T, double) { return r.VapVolume(T); }},
        {"liquidDensity", "Liquid Density = ", "%0.1f", utDensity, "kg/m³", "", false,
         [](const Refrigerant& r, double T, double) {
             // Density is the reciprocal of the liquid specific volume. A zero volume fails
             // through Divide with this message instead of dividing by zero.
             return Divide(1, r.LiqVolume(T), "The liquid volume is zero...");
         }},
        {"latentHeat", "Latent Heat = ", "%0.1f", utEnthalpyChange, "kJ/kg", "", false,
         [](const Refrigerant& r, double T, double) { return r.LatentHeat(T); }},
    };
    const Refrigerant& fluid = lib.FluidOrR22(name_);
    RefrigProperties props;
    props.fullName = fluid.FullName();
    const bool glides = fluid.Glides();
    for (const Line& line : kLines) {
        // Lines marked blend-only are skipped for a fluid without glide.
        if (line.blendOnly && !glides) continue;
        try {
            // The value stays in the held SI units for RefrigProperty::value; only the text is
            // converted.
            const double v = RequireFinite(line.value(fluid, t_, p_), line.key);
            const ShownQuantity q = ShowQuantity(system, line.type, 0, v, line.format, line.unit);
            std::string text = line.caption + FormatFloat(q.format, q.value) + " " + q.label + line.suffix;
            // A blend evaporates at constant pressure from its bubble to its dew point.
            if (glides && std::string(line.key) == "latentHeat") text += " (bubble to dew point)";
            props.values.push_back({line.key, text, v});
        } catch (const VelmoraError&) {
            // The first failure ends the loop, so values holds only the lines before it.
            props.failed = true;
            break;
        }
    }
    // The range warning is still computed after a failure, so Readout can show both the error and
    // the warning.
    props.rangeWarning = fluid.RangeWarning(t_, system);
    return props;
}

std::vector<std::string> RefrigCalc::Readout(const RefrigLib& lib, UnitSystem system) const {
    const RefrigProperties props = Properties(lib, system);
    std::vector<std::string> lines{props.fullName, ""};
    for (const RefrigProperty& p : props.values) lines.push_back(p.line);
    // Each extra block, the error and then the warning, gets a blank separator line before it.
    if (props.failed) {
        lines.push_back("");
        lines.push_back(kReadoutError);
    }
    if (!props.rangeWarning.empty()) {
        lines.push_back("");
        lines.push_back(props.rangeWarning);
    }
    return lines;
}

}  // namespace velmora
