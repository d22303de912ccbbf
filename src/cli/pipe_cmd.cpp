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
#include "units/number_text.h"

namespace velmora::cli {
namespace {

constexpr double kMaxFlow = 100000;  // l/s
constexpr double kLitresPerCubicMetre = 1000;
constexpr double kMillimetresPerMetre = 1000;

// Mean velocity (m/s) of a flow (l/s) in a bore (mm).
double velocity(double flow, double insideDiameter) {
    const double d = insideDiameter / kMillimetresPerMetre;
    return flow / kLitresPerCubicMetre / (std::numbers::pi * d * d / 4);
}

std::string sizeJson(const PipeSize& p) {
    return JsonObject()
        .String("size", p.name)
        .Raw("mf", p.mf ? JsonNumber(*p.mf) : "null")
        .Raw("insideDiameter", p.insideDiameter ? JsonNumber(*p.insideDiameter) : "null")
        .Text();
}

}  // namespace

int RunPipe(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream&) {
    const CalcArgs a = ParseCalcArgs("pipe", args, {{}, {"--list"}, 1, true, false});
    std::error_code ec;
    if (!std::filesystem::exists(a.pipeTable, ec)) throw UsageError{"no pipe table at " + a.pipeTable};
    const PipeTable table = PipeTable::Load(a.pipeTable);
    if (table.Empty()) throw UsageError{"the pipe table " + a.pipeTable + " lists no sizes"};

    if (a.Has("--list")) {
        if (!a.positional.empty()) throw UsageError{"pipe --list takes no flow"};
        if (a.json) {
            std::vector<std::string> items;
            for (const PipeSize& p : table.Sizes()) items.push_back(sizeJson(p));
            out << JsonArray(items) << "\n";
        } else {
            std::vector<OutRow> rows;
            for (const PipeSize& p : table.Sizes())
                rows.push_back({p.name + " mm", p.mf ? FormatFloat("%0.3f", *p.mf) : "-", "l/s"});
            PrintRows(out, rows);
        }
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError{"pipe needs a water flow in l/s, or --list (try --help)"};
    const std::string& text = a.positional[0];
    const double flow = ParsePositive("flow", text, kMaxFlow, "the water flow", "l/s");

    const PipeSize& p = table.Sizes()[*table.Choose(flow)];
    // A size that does not qualify by the rule was taken because none did:
    // the flow is above every limit and the last size stands in.
    const bool above = !p.mf || (*p.mf != flow && !(*p.mf > flow * PipeTable::kFlowShare));
    const double v = p.insideDiameter ? velocity(flow, *p.insideDiameter) : std::numeric_limits<double>::quiet_NaN();
    if (a.json) {
        out << JsonObject()
                   .Number("flow", flow)
                   .String("size", p.name)
                   .Raw("mf", p.mf ? JsonNumber(*p.mf) : "null")
                   .Raw("insideDiameter", p.insideDiameter ? JsonNumber(*p.insideDiameter) : "null")
                   .Number("velocity", v)
                   .Bool("aboveTable", above)
                   .Text()
            << "\n";
        return 0;
    }
    std::vector<OutRow> rows{{"Water Flow", FormatFloat("%0.3f", flow), "l/s"}, {"Pipe Size, mm", p.name, ""}};
    if (p.mf) rows.push_back({"Largest Flow", FormatFloat("%0.3f", *p.mf), "l/s"});
    if (p.insideDiameter) {
        rows.push_back({"Inside Diameter", FormatFloat("%0.2f", *p.insideDiameter), "mm"});
        rows.push_back({"Velocity", FormatFloat("%0.2f", v), "m/s"});
    }
    PrintRows(out, rows);
    if (above) out << "The flow is above the largest flow of every size: the last size of the table is shown.\n";
    return 0;
}

}  // namespace velmora::cli
