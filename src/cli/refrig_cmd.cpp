// velmora-cli refrig: the refrigerants of the data file, and one refrigerant's
// saturated vapour state with the property read-out of the selection dialog.
#include <ostream>

#include "calc_options.h"
#include "cli.h"
#include "cli_output.h"
#include "common/text_util.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_accepts.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

constexpr double kPaPerKPa = 1000;
constexpr const char* kReadoutKeys[] = {"criticalTemperature", "criticalPressure", "boilingPoint", "glide",
                                        "vaporVolume",         "liquidDensity",    "latentHeat"};

// The name as the data file spells it; the built-in R22 when there is no file.
std::string listedName(const RefrigLib& lib, const std::string& name) {
    for (const std::string& n : lib.RefrigNames())
        if (EqualsIgnoreCase(n, name)) return n;
    if (lib.RefrigNames().empty()) {
        if (EqualsIgnoreCase(name, "R22")) return "R22";
        throw UsageError{"no refrigerant data file at " + lib.DataFile() + ": only the built-in R22 is known"};
    }
    throw UsageError{"unknown refrigerant '" + name + "' (velmora-cli refrig --list shows them)"};
}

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

int RunRefrig(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a = ParseCalcArgs("refrig", args, {{"--temp", "--pressure"}, {"--list"}, 1, false, true});
    RefrigLib lib(a.refrigerantFile);
    const bool readout = !a.positional.empty() || !a.edits.empty() || !a.spec.empty() || !a.sets.empty() ||
                         !a.out.empty();
    if (a.Has("--list") || !readout) {
        if (readout) throw UsageError{"refrig --list takes no refrigerant, state or file"};
        return list(lib, a.json, out);
    }

    Specification spec = PrepareSpecification(a, lib, err);
    RefrigCalc calc = RefrigCalcFor(spec, lib);
    if (!a.positional.empty()) calc.SelectRefrigerant(lib, listedName(lib, a.positional[0]));
    for (const auto& [option, text] : a.edits) {
        const std::string name = lib.RefrigName();
        if (option == "--temp") {
            // Saturation exists from the triple point to the critical point.
            calc.EditTemperature(lib, ParseInRange(option, text, lib.Data().TTrip, lib.CritTemp(),
                                                   "the saturation temperature of " + name, "°C"));
        } else {
            calc.EditPressure(lib, ParsePositive(option, text, lib.CritPressure() / kPaPerKPa,
                                                 "the saturation pressure of " + name, "kPa"));
        }
    }

    if (!a.out.empty()) {
        AcceptRefrigerant(spec, lib, calc);
        WriteIfAsked(a, spec, lib);
    }
    const RefrigProperties props = calc.Properties(lib);
    if (a.json) {
        JsonObject o;
        o.String("refrigerant", lib.RefrigName()).String("fullName", props.fullName);
        o.Number("temperature", calc.Temperature()).Number("pressure", calc.Pressure());
        for (size_t i = 0; i < std::size(kReadoutKeys); ++i)
            o.Raw(kReadoutKeys[i], i < props.values.size() ? JsonNumber(props.values[i].value) : "null");
        o.Raw("error", props.failed ? JsonString(RefrigCalc::kReadoutError) : "null");
        out << o.Text() << "\n";
    } else {
        PrintRows(out, {{"Refrigerant", lib.RefrigName(), ""},
                        {"Temperature", FormatCell("%0.1f", calc.Temperature()), "°C"},
                        {"Abs. Pressure", FormatValue(calc.Pressure(), "%0.3f", ft_Auto, 5), "kPa"}});
        out << "\n";
        for (const std::string& line : calc.Readout(lib)) out << line << "\n";
    }
    return 0;
}

}  // namespace velmora::cli
