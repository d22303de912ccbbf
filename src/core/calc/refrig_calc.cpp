#include "calc/refrig_calc.h"

#include "calc/calc_checks.h"
#include "common/errors.h"
#include "refrig/refrig_lib.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr double kKilo = 1000;  // Pa per kPa, J per kJ

double satPressureKPa(const RefrigLib& lib, double T) {
    return RequireFinite(lib.SatPressure(RequireFinite(T, "The saturation temperature")) / kKilo,
                         "The saturation pressure");
}

}  // namespace

void RefrigCalc::Init(const RefrigLib& lib, double T) {
    p_ = satPressureKPa(lib, T);
    t_ = T;
}

void RefrigCalc::EditTemperature(const RefrigLib& lib, double T) { Init(lib, T); }

void RefrigCalc::EditPressure(const RefrigLib& lib, double P) {
    RequireFinite(P, "The saturation pressure");
    t_ = RequireFinite(lib.DewTemp(P * kKilo), "The saturation temperature");
    p_ = P;
}

void RefrigCalc::SelectRefrigerant(RefrigLib& lib, const std::string& name) {
    lib.Select(name);
    p_ = satPressureKPa(lib, t_);
}

RefrigProperties RefrigCalc::Properties(const RefrigLib& lib) const {
    struct Line {
        const char* key;
        const char* caption;
        const char* format;
        const char* unit;
        double (*value)(const RefrigLib&, double T, double P);
    };
    static const Line kLines[] = {
        {"criticalTemperature", "Critical Temperature = ", "%0.1f", " °C",
         [](const RefrigLib& l, double, double) { return l.CritTemp(); }},
        {"criticalPressure", "Critical Pressure = ", "%0.0f", " kPa",
         [](const RefrigLib& l, double, double) { return l.CritPressure() / kKilo; }},
        {"boilingPoint", "Boiling Point (at 1atm) = ", "%0.1f", " °C",
         [](const RefrigLib& l, double, double) { return l.BoilTemp(); }},
        {"glide", "Temperature Glide = ", "%0.1f", " °C",
         [](const RefrigLib& l, double, double P) { return l.Glide(P * kKilo); }},
        {"vaporVolume", "Vapor Specific Volume = ", "%0.4f", " m³/kg",
         [](const RefrigLib& l, double T, double) { return l.VapVolume(T); }},
        {"liquidDensity", "Liquid Density = ", "%0.1f", " kg/m³",
         [](const RefrigLib& l, double T, double) {
             return GuardedDivide(1, l.LiqVolume(T), "The liquid volume is zero...");
         }},
        {"latentHeat", "Latent Heat = ", "%0.1f", " kJ/kg",
         [](const RefrigLib& l, double T, double) { return l.LatentHeat(T) / kKilo; }},
    };
    RefrigProperties props;
    props.fullName = lib.FullName();
    for (const Line& line : kLines) {
        try {
            const double v = RequireFinite(line.value(lib, t_, p_), line.key);
            props.values.push_back({line.key, line.caption + FormatFloat(line.format, v) + line.unit, v});
        } catch (const VelmoraError&) {
            props.failed = true;
            break;
        }
    }
    return props;
}

std::vector<std::string> RefrigCalc::Readout(const RefrigLib& lib) const {
    const RefrigProperties props = Properties(lib);
    std::vector<std::string> lines{props.fullName, ""};
    for (const RefrigProperty& p : props.values) lines.push_back(p.line);
    if (props.failed) {
        lines.push_back("");
        lines.push_back(kReadoutError);
    }
    return lines;
}

}  // namespace velmora
