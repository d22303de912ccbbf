// velmora-cli refrig: the refrigerants of the data file, and one refrigerant's
// saturated vapour state with the property read-out of the selection dialog.
#include <cmath>
#include <ostream>

#include "calc_options.h"
#include "common/file_lock.h"
#include "cli.h"
#include "cli_spec.h"
#include "cli_output.h"
#include "save_target.h"
#include "cli_units.h"
#include "common/text_util.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_accepts.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

// Makes a chilled-water job's coil a direct-expansion coil for -o.
constexpr const char* kDirectExpansion = "--direct-expansion";
// The readout properties copied into the JSON by key, in this order; a key that Properties does
// not return is written as null.
constexpr const char* kReadoutKeys[] = {"criticalTemperature", "criticalPressure", "boilingPoint", "glide",
                                        "vaporVolume",         "liquidDensity",    "latentHeat"};

// The name as the data file spells it; the built-in R22 when there is no file.
std::string listedName(const RefrigLib& lib, const std::string& name) {
    // The match ignores case, but the name is returned as the data file spells it, so "r134a"
    // selects the listed entry with its own casing.
    for (const std::string& n : lib.RefrigNames())
        if (EqualsIgnoreCase(n, name)) return n;
    // With no data file loaded, "R22" in any casing is the only name accepted, and it is returned
    // as "R22".
    if (lib.RefrigNames().empty()) {
        if (EqualsIgnoreCase(name, "R22")) return "R22";
        throw UsageError{"no refrigerant data file at " + lib.DataFile() + ": only the built-in R22 is known"};
    }
    throw UsageError{"unknown refrigerant '" + name + "' (velmora-cli refrig --list shows them)"};
}

// Refused when the data file lists no refrigerants; otherwise prints a JSON array of the names, or
// one name per line.
int list(const RefrigLib& lib, bool json, std::ostream& out) {
    if (lib.RefrigNames().empty()) throw UsageError{"no refrigerant data file at " + lib.DataFile()};
    if (json) {
        std::vector<std::string> items;
        for (const std::string& n : lib.RefrigNames()) items.push_back(JsonString(n));
        out << JsonArray(items) << "\n";
    } else {
        for (const std::string& n : lib.RefrigNames()) out << n << "\n";
    }
    return 0;
}

}  // namespace

// Plain "refrig" with no refrigerant, state, specification or output lists the refrigerants;
// anything that asks for a state gives the readout, and it writes a specification only when -o is
// given.
int RunRefrig(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a =
        ParseCalcArgs("refrig", args, {{"--temp", "--pressure"}, {"--list", kDirectExpansion}, 1, false, true});
    const RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    const bool readout = !a.positional.empty() || !a.edits.empty() || !a.spec.empty() || !a.sets.empty() ||
                         !a.out.empty() || a.Has(kDirectExpansion);
    // --list cannot be combined with any readout argument, so a request never gets both a list and
    // a state.
    if (a.Has("--list") || !readout) {
        if (readout) throw UsageError{"refrig --list takes no refrigerant, state or file"};
        return list(lib, a.json, out);
    }
    // The switch only changes the coil of a written specification, so without -o it would have no
    // effect and is refused.
    if (a.Has(kDirectExpansion) && a.out.empty())
        throw UsageError{std::string(kDirectExpansion) + " changes the coil of the specification written with -o"};

    // Kept in a named local so that it lives until the function returns, across the preparation of
    // the specification and its write.
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    RefrigCalc calc = RefrigCalcFor(spec, lib);
    // Only the first positional argument is read, and it is the refrigerant name.
    if (!a.positional.empty()) calc.SelectRefrigerant(lib, listedName(lib, a.positional[0]));
    // Looked up after the selection, so the triple-point and critical limits used below belong to
    // the refrigerant now chosen.
    const Refrigerant& fluid = lib.FluidOrR22(calc.RefrigerantName());
    // Edits are applied to calc one after another, in the order they appear in a.edits.
    for (const auto& [option, text] : a.edits) {
        const std::string& name = fluid.Name();
        if (option == "--temp") {
            // Saturation exists from the triple point to the critical point.
            calc.EditTemperature(lib, ParseQuantity(a.units, option, text, fluid.Data().TTrip, fluid.CritTemp(),
                                                    "the saturation temperature of " + name, utTemperature, "°C"));
        } else if (a.units == UnitSystem::SI) {
            // SI pressures are read in kPa and must be positive, up to the critical pressure.
            calc.EditPressure(lib, ParsePositive(option, text, fluid.CritPressure(),
                                                 "the saturation pressure of " + name, "kPa"));
        } else {
            // The lower bound is the smallest positive double, so zero is excluded here as it is
            // in the SI branch.
            calc.EditPressure(lib, ParseQuantity(a.units, option, text, std::nextafter(0.0, 1.0), fluid.CritPressure(),
                                                 "the saturation pressure of " + name, utPressure, "kPa"));
        }
    }

    if (!a.out.empty()) {
        // The coolant temperature of a chilled-water job is its water inlet:
        // only an explicit switch of the coil takes a suction state there.
        if (spec.Coolant != coolDirectExpansion) {
            // A chilled-water coil is changed only when the switch is given; otherwise the command
            // stops before anything is written.
            if (!a.Has(kDirectExpansion))
                throw UsageError{(a.spec.empty() ? std::string("the new specification") : a.spec) +
                                 " has a chilled-water coil: its water side stays as it is. Add " +
                                 kDirectExpansion + " to make it a direct-expansion coil on " + calc.RefrigerantName()};
            spec.Coolant = coolDirectExpansion;
        }
        // The refrigerant state enters the specification only after the coil is direct-expansion,
        // and any note from the update goes to the error stream.
        const EditOutcome r = AcceptRefrigerant(spec, calc);
        if (!r.note.empty()) err << r.note << "\n";
        WriteIfAsked(a, spec, lib);
    }
    // The warning speaks the units the output is in (JSON keeps SI).
    const RefrigProperties props = calc.Properties(lib, a.json ? UnitSystem::SI : a.units);
    if (!props.rangeWarning.empty()) err << WarningText(props.rangeWarning) << "\n";
    if (a.json) {
        // Finds a property by key and gives its JSON number, or "null" when the readout has no
        // such key.
        const auto value = [&](const char* key) {
            for (const RefrigProperty& p : props.values)
                if (std::string(p.key) == key) return JsonNumber(p.value);
            return std::string("null");
        };
        JsonObject o;
        o.String("refrigerant", calc.RefrigerantName()).String("fullName", props.fullName);
        o.Number("temperature", calc.Temperature()).Number("pressure", calc.Pressure());
        // The state is the dew point; a blend's liquid boils from its bubble
        // point at the same pressure.
        o.Number("dewTemperature", calc.Temperature()).Number("dewPressure", calc.Pressure());
        // Without a glide, the bubble temperature equals the dew temperature of the state.
        o.Raw("bubbleTemperature", fluid.Glides() ? value("bubbleTemperature") : JsonNumber(calc.Temperature()));
        o.Bool("outsideFittedRange", !props.rangeWarning.empty());
        o.Raw("warning", props.rangeWarning.empty() ? "null" : JsonString(props.rangeWarning));
        for (const char* key : kReadoutKeys) o.Raw(key, value(key));
        // When the readout failed, the error member holds the fixed readout message; otherwise it
        // is null.
        o.Raw("error", props.failed ? JsonString(RefrigCalc::kReadoutError) : "null");
        o.Raw("units", UnitsJson({{"temperature", "degC"}, {"pressure", "kPa"}, {"dewTemperature", "degC"},
                                  {"dewPressure", "kPa"}, {"bubbleTemperature", "degC"},
                                  {"criticalTemperature", "degC"}, {"criticalPressure", "kPa"},
                                  {"boilingPoint", "degC"}, {"glide", "K"}, {"vaporVolume", "m3/kg"},
                                  {"liquidDensity", "kg/m3"}, {"latentHeat", "kJ/kg"}}));
        out << o.Text() << "\n";
    } else {
        const bool glides = fluid.Glides();
        const ShownQuantity p = ShowQuantity(a.units, utPressure, 0, calc.Pressure(), "%0.3f", "kPa");
        // A blend's temperature and pressure rows are captioned "(dew)", since the state shown is
        // its dew point.
        PrintRows(out, {{"Refrigerant", calc.RefrigerantName(), ""},
                        QuantityRow(a.units, glides ? "Temperature (dew)" : "Temperature", utTemperature, 0,
                                    calc.Temperature(), "%0.1f", "°C"),
                        {glides ? "Abs. Pressure (dew)" : "Abs. Pressure", FormatValue(p.value, "%0.3f", ft_Auto, 5),
                         p.label}});
        out << "\n";
        // The readout lines come from calc already formatted in the chosen unit system.
        for (const std::string& line : calc.Readout(lib, a.units)) out << line << "\n";
    }
    return 0;
}

}  // namespace velmora::cli
