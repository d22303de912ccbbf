// velmora-cli pipe: the steel pipe size for a chilled-water flow, or the table.
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <ostream>

#include "calc/pipe_table.h"
#include "calc_options.h"
#include "cli.h"
#include "cli_output.h"
#include "cli_units.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

// The flow ceiling in l/s for both unit systems. IP input is converted to l/s before it is
// compared with this limit.
constexpr double kMaxFlow = 100000;  // l/s
constexpr double kLitresPerCubicMetre = 1000;
constexpr double kMillimetresPerMetre = 1000;

// Mean velocity (m/s) of a flow (l/s) in a bore (mm).
double velocity(double flow, double insideDiameter) {
    const double d = insideDiameter / kMillimetresPerMetre;
    // Converts l/s to m3/s and divides by the bore area pi d²/4. For example, 1 l/s in a 50 mm
    // bore gives 0.001 / 0.0019635, about 0.51 m/s.
    return flow / kLitresPerCubicMetre / (std::numbers::pi * d * d / 4);
}

// The units object attached to each --list entry, built once when the program starts.
const std::string kSizeUnits =
    UnitsJson({{"size", "DN (mm)"}, {"mf", "l/s"}, {"insideDiameter", "mm"}, {"nps", "NPS (inch)"}});

// The size as the system names it: DN in SI, NPS in IP (DN when the table
// knows no NPS for it).
OutRow sizeRow(UnitSystem u, const std::string& caption, const PipeSize& p) {
    // The unit field tells which form was chosen: "inch" for NPS, empty for DN. The --list caption
    // depends on this.
    if (u == UnitSystem::IP && !p.nps.empty()) return {caption + ", NPS", p.nps, "inch"};
    return {caption + ", mm", p.name, ""};
}

// A missing largest flow or bore is written as JSON null, never as 0.
std::string sizeJson(const PipeSize& p) {
    return JsonObject()
        .String("size", p.name)
        .Raw("mf", p.mf ? JsonNumber(*p.mf) : "null")
        .Raw("insideDiameter", p.insideDiameter ? JsonNumber(*p.insideDiameter) : "null")
        .String("nps", p.nps)
        .Raw("units", kSizeUnits)
        .Text();
}

}  // namespace

int RunPipe(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream&) {
    const CalcArgs a = ParseCalcArgs("pipe", args, {{}, {"--list"}, 1, true, false});
    std::error_code ec;
    // A missing table is a usage error, checked before loading. With the error_code, a filesystem
    // error counts as missing instead of throwing.
    if (!std::filesystem::exists(a.pipeTable, ec)) throw UsageError{"no pipe table at " + a.pipeTable};
    const PipeTable table = PipeTable::Load(a.pipeTable);
    // The table is refused when empty, before Choose is asked for a size.
    if (table.Empty()) throw UsageError{"the pipe table " + a.pipeTable + " lists no sizes"};

    if (a.Has("--list")) {
        // --list and a flow cannot be given together.
        if (!a.positional.empty()) throw UsageError{"pipe --list takes no flow"};
        if (a.json) {
            std::vector<std::string> items;
            for (const PipeSize& p : table.Sizes()) items.push_back(sizeJson(p));
            out << JsonArray(items) << "\n";
        } else {
            std::vector<OutRow> rows;
            for (const PipeSize& p : table.Sizes()) {
                const OutRow size = sizeRow(a.units, "", p);
                // With DN the caption is the size name plus " mm"; with NPS it is "NPS " plus the
                // table's NPS text.
                const std::string caption = size.unit.empty() ? p.name + " mm" : "NPS " + p.nps;
                // A size without a largest flow shows "-" next to the flow unit of the chosen
                // system.
                rows.push_back(p.mf ? QuantityRow(a.units, caption, utWaterFlow, 0, *p.mf, "%0.3f", "l/s")
                                    : OutRow{caption, "-", QuantityLabel(a.units, utWaterFlow, 0, "l/s")});
            }
            PrintRows(out, rows);
        }
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError{"pipe needs a water flow in l/s, or --list (try --help)"};
    const std::string& text = a.positional[0];
    // An SI flow goes through ParsePositive. An IP flow goes through ParseQuantity with the
    // smallest positive double as its lower limit, so any flow above zero passes, up to kMaxFlow
    // in l/s.
    const double flow = a.units == UnitSystem::SI
                             ? ParsePositive("flow", text, kMaxFlow, "the water flow", "l/s")
                             : ParseQuantity(a.units, "flow", text, std::nextafter(0.0, 1.0), kMaxFlow, "the water flow",
                                             utWaterFlow, "l/s");

    const PipeSize& p = table.Sizes()[*table.Choose(flow)];
    // A size that does not qualify by the rule was taken because none did:
    // the flow is above every limit and the last size stands in.
    const bool above = !p.mf || (*p.mf != flow && !(*p.mf > flow * PipeTable::kFlowShare));
    // With no bore the velocity is NaN, and the text rows below then leave out the velocity.
    const double v = p.insideDiameter ? velocity(flow, *p.insideDiameter) : std::numeric_limits<double>::quiet_NaN();
    if (a.json) {
        // JSON stays in SI whatever --units says, and its units object names the unit of each
        // member.
        out << JsonObject()
                   .Number("flow", flow)
                   .String("size", p.name)
                   .Raw("mf", p.mf ? JsonNumber(*p.mf) : "null")
                   .Raw("insideDiameter", p.insideDiameter ? JsonNumber(*p.insideDiameter) : "null")
                   .Number("velocity", v)
                   .Bool("aboveTable", above)
                   .String("nps", p.nps)
                   .Raw("units", UnitsJson({{"flow", "l/s"}, {"size", "DN (mm)"}, {"mf", "l/s"},
                                            {"insideDiameter", "mm"},
                                            {"velocity", "m/s"}, {"nps", "NPS (inch)"}}))
                   .Text()
            << "\n";
        return 0;
    }
    const UnitSystem u = a.units;
    // QuantityRow converts only for display; the flow, the bore and the velocity stay in l/s, mm
    // and m/s.
    std::vector<OutRow> rows{QuantityRow(u, "Water Flow", utWaterFlow, 0, flow, "%0.3f", "l/s"),
                             sizeRow(u, "Pipe Size", p)};
    if (p.mf) rows.push_back(QuantityRow(u, "Largest Flow", utWaterFlow, 0, *p.mf, "%0.3f", "l/s"));
    if (p.insideDiameter) {
        rows.push_back(QuantityRow(u, "Inside Diameter", utDiameter, 1, *p.insideDiameter, "%0.2f", "mm"));
        rows.push_back(QuantityRow(u, "Velocity", utVelocity, 0, v, "%0.2f", "m/s"));
    }
    PrintRows(out, rows);
    // Printed after the rows, and only in text mode, since the JSON output carries the same fact
    // as aboveTable.
    if (above) out << "The flow is above the largest flow of every size: the last size of the table is shown.\n";
    return 0;
}

}  // namespace velmora::cli
