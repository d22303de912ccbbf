// velmora-cli duty | airflow | water: the side calculators from the command line.
#include <cmath>
#include <ostream>

#include "calc/pipe_table.h"
#include "calc_options.h"
#include "common/file_lock.h"
#include "cli.h"
#include "cli_spec.h"
#include "cli_output.h"
#include "cli_units.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_accepts.h"

namespace velmora::cli {
namespace {

// The calculator has been edited; when a file is to be written, accept the
// result into the specification and write it, before anything is printed, so
// that a failure prints no result.
template <class Calc, class Accept>
void acceptIfAsked(const CalcArgs& a, Specification& spec, const RefrigLib& lib, const Calc& calc, Accept accept,
                   std::ostream& err) {
    // Without an output file nothing is accepted or written; the calculator's edited values are
    // only printed.
    if (a.out.empty()) return;
    // The accept function copies the calculator's result into the specification; any note it
    // returns goes to err, not to the result stream.
    const EditOutcome r = accept(spec, calc);
    if (!r.note.empty()) err << r.note << "\n";
    WriteIfAsked(a, spec, lib);
}

}  // namespace

// Parses the duty options, loads the refrigerant data, prepares the specification, applies each
// edit to a DutyCalc, accepts and writes when asked, then prints either JSON or a table.
int RunDuty(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a = ParseCalcArgs("duty", args, {{"--sensible", "--total", "--shr"}, {}, 0, false, true});
    RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    // The returned value stays in a local until the function returns, so it lasts through both the
    // write and the printing.
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    DutyCalc calc = DutyCalcFor(spec);
    const UnitSystem u = a.units;
    // Edits are applied in the order given on the command line, so a later edit acts on the state
    // left by the earlier ones.
    for (const auto& [option, text] : a.edits) {
        // The sensible heat ratio is a plain fraction: it is range-checked but not converted
        // between unit systems.
        if (option == "--shr")
            calc.EditSHR(ParseInRange(option, text, DutyCalc::kMinSHR, DutyCalc::kMaxSHR, "the sensible heat ratio", ""));
        else {
            // The only other options accepted here are --sensible and --total, so anything that is
            // not --sensible is taken as the total duty.
            const bool sensible = option == "--sensible";
            // The text is read in the chosen unit system, then range-checked against
            // kMinDuty..kMaxDuty and handed on in kW.
            const double v = ParseQuantity(u, option, text, DutyCalc::kMinDuty, DutyCalc::kMaxDuty,
                                           sensible ? "the sensible duty" : "the total duty", utDutyPrim, "kW");
            sensible ? calc.EditQs(v) : calc.EditQt(v);
        }
    }
    acceptIfAsked(a, spec, lib, calc, AcceptDuty, err);
    // Which duty is held is shown in both output forms, as "total" or "sensible".
    const char* held = calc.Held() == HeldDuty::Total ? "total" : "sensible";
    // JSON numbers are left in SI, with a units object naming each one; the table converts each
    // value through QuantityRow for the chosen system.
    if (a.json) {
        out << JsonObject().Number("Qs", calc.Qs()).Number("Qt", calc.Qt()).Number("SHR", calc.SHR())
                   .String("held", held).Raw("units", UnitsJson({{"Qs", "kW"}, {"Qt", "kW"}, {"SHR", "fraction"}}))
                   .Text()
            << "\n";
    } else {
        PrintRows(out, {QuantityRow(u, "Sensible Duty", utDutyPrim, 0, calc.Qs(), "%0.3f", "kW"),
                        QuantityRow(u, "Total Duty", utDutyPrim, 0, calc.Qt(), "%0.3f", "kW"),
                        {"Sensible Heat Ratio", FormatCell("%0.3f", calc.SHR()), ""},
                        {"Held Duty", held, ""}});
    }
    return 0;
}

// The same flow as RunDuty, for the air-side quantities of an AirflowCalc.
int RunAirflow(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a = ParseCalcArgs(
        "airflow", args,
        {{"--inlet-volume", "--outlet-volume", "--mass", "--velocity", "--flux"}, {}, 0, false, true});
    struct Field {
        const char* option;
        AirflowField field;
        const char* what;
        UnitsType type;
        const char* unit;
    };
    // Each option maps to its calculator field, its error wording, its unit type and the SI unit
    // its value is parsed into.
    static const Field kFields[] = {
        {"--inlet-volume", AirflowField::Qai, "the inlet volume flow", utAirFlowPrim, "m³/s"},
        {"--outlet-volume", AirflowField::Qao, "the outlet volume flow", utAirFlowPrim, "m³/s"},
        {"--mass", AirflowField::ma, "the air mass flow", utMassFlow, "kg/s"},
        {"--velocity", AirflowField::Vx, "the velocity at inlet", utVelocity, "m/s"},
        {"--flux", AirflowField::Ga, "the air mass flux", utMassFlux, "kg/(m²·s)"},
    };
    RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    AirflowCalc calc = AirflowCalcFor(spec);
    const UnitSystem u = a.units;
    for (const auto& [option, text] : a.edits) {
        // Option names in the table are distinct, so each edit matches at most one row and is
        // applied once.
        for (const Field& f : kFields) {
            if (option != f.option) continue;
            // All five quantities share one range, kMinValue..kMaxValue, after conversion to SI.
            calc.Edit(f.field, ParseQuantity(u, option, text, AirflowCalc::kMinValue, AirflowCalc::kMaxValue, f.what,
                                             f.type, f.unit));
        }
    }
    acceptIfAsked(a, spec, lib, calc, AcceptAirflow, err);
    if (a.json) {
        // Besides the five editable values, the JSON carries the densities and face area the
        // calculator reports.
        out << JsonObject().Number("Qai", calc.Qai()).Number("Qao", calc.Qao()).Number("ma", calc.ma())
                   .Number("Vx", calc.Vx()).Number("Ga", calc.Ga()).Number("inletDensity", calc.InletDensity())
                   .Number("outletDensity", calc.OutletDensity()).Number("faceArea", calc.FaceArea())
                   .Raw("units", UnitsJson({{"Qai", "m3/s"}, {"Qao", "m3/s"}, {"ma", "kg/s"}, {"Vx", "m/s"},
                                            {"Ga", "kg/(m2 s)"}, {"inletDensity", "kg/m3"},
                                            {"outletDensity", "kg/m3"}, {"faceArea", "m2"}}))
                   .Text()
            << "\n";
    } else {
        PrintRows(out, {QuantityRow(u, "Inlet Volume Flow", utAirFlowPrim, 0, calc.Qai(), "%0.3f", "m³/s"),
                        QuantityRow(u, "Outlet Volume Flow", utAirFlowPrim, 0, calc.Qao(), "%0.3f", "m³/s"),
                        QuantityRow(u, "Air Mass Flow", utMassFlow, 0, calc.ma(), "%0.3f", "kg/s"),
                        QuantityRow(u, "Velocity at Inlet", utVelocity, 0, calc.Vx(), "%0.2f", "m/s"),
                        QuantityRow(u, "Air Mass Flux", utMassFlux, 0, calc.Ga(), "%0.3f", "kg/m²s"),
                        QuantityRow(u, "Inlet Density", utDensity, 0, calc.InletDensity(), "%0.4f", "kg/m³"),
                        QuantityRow(u, "Outlet Density", utDensity, 0, calc.OutletDensity(), "%0.4f", "kg/m³"),
                        QuantityRow(u, "Face Area", utArea, 0, calc.FaceArea(), "%0.4f", "m²")});
    }
    return 0;
}

// The same flow for a WaterCalc; it then picks a pipe size for the final flow and prints it with
// the results.
int RunWater(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a =
        ParseCalcArgs("water", args, {{"--inlet", "--outlet", "--flow"}, {"--hold-duty"}, 0, true, true});
    // Liquid water: the specific heat is fitted for it. Flows as the airflow's.
    constexpr double kMinWaterTemp = 0, kMaxWaterTemp = 100, kMaxFlow = 100000;
    RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    WaterCalc calc = WaterCalcFor(spec);
    // --hold-duty switches duty modification off; without it, duty modification stays on.
    calc.SetModifyDuty(!a.Has("--hold-duty"));
    const UnitSystem u = a.units;
    for (const auto& [option, text] : a.edits) {
        if (option == "--flow") {
            // The smallest positive double, so a flow of zero is rejected while any positive flow
            // is accepted.
            const double lo = std::nextafter(0.0, 1.0);  // above zero
            // In SI the flow is parsed directly as a positive l/s value; other systems convert
            // through ParseQuantity, with the same upper limit.
            calc.EditMw(u == UnitSystem::SI
                            ? ParsePositive(option, text, kMaxFlow, "the water flow", "l/s")
                            : ParseQuantity(u, option, text, lo, kMaxFlow, "the water flow", utWaterFlow, "l/s"));
        } else {
            // The other options reaching this branch are --inlet and --outlet.
            const bool inlet = option == "--inlet";
            // Both temperatures are limited to 0..100 °C after conversion.
            const double t = ParseQuantity(u, option, text, kMinWaterTemp, kMaxWaterTemp,
                                           inlet ? "the water inlet temperature" : "the water outlet temperature",
                                           utTemperature, "°C");
            inlet ? calc.EditTwi(t) : calc.EditTwo(t);
        }
    }
    // Accepting and writing come before the pipe lookup and the printing, so a failed write prints
    // nothing.
    acceptIfAsked(a, spec, lib, calc, AcceptWater, err);
    // The pipe for the final flow, as the dialog's auto-size button picks it.
    const PipeTable table = PipeTable::Load(a.pipeTable);
    // Choose returns an optional index; when it is empty, pipe stays null, which prints as null in
    // JSON and as "(no pipe table)" in the table.
    const auto pick = table.Choose(calc.mw());
    const PipeSize* pipe = pick ? &table.Sizes()[*pick] : nullptr;
    if (a.json) {
        // A pipe without an mf value gives "mf": null.
        const std::string pipeJson = pipe ? JsonObject()
                                                .String("size", pipe->name)
                                                .Raw("mf", pipe->mf ? JsonNumber(*pipe->mf) : "null")
                                                .String("nps", pipe->nps)
                                                .Text()
                                          : "null";
        out << JsonObject().Number("Twi", calc.Twi()).Number("Two", calc.Two()).Number("mw", calc.mw())
                   .Number("Q", calc.Q()).Number("cp", calc.cp()).Bool("modifyDuty", calc.ModifyDuty())
                   .Raw("pipe", pipeJson)
                   .Raw("units", UnitsJson({{"Twi", "degC"}, {"Two", "degC"}, {"mw", "l/s"}, {"Q", "kW"},
                                            {"cp", "kJ/(kg K)"}, {"pipe.size", "DN (mm)"}, {"pipe.mf", "l/s"},
                                            {"pipe.nps", "NPS (inch)"}}))
                   .Text()
            << "\n";
    } else {
        const bool ip = u == UnitSystem::IP;
        // IP shows the NPS size, or "-" when the pipe has none; SI shows the pipe's name.
        const std::string size = !pipe ? "(no pipe table)" : ip ? (pipe->nps.empty() ? "-" : pipe->nps) : pipe->name;
        PrintRows(out, {QuantityRow(u, "Water Inlet", utTemperature, 0, calc.Twi(), "%0.1f", "°C"),
                        QuantityRow(u, "Water Outlet", utTemperature, 0, calc.Two(), "%0.1f", "°C"),
                        QuantityRow(u, "Water Flow", utWaterFlow, 0, calc.mw(), "%0.3f", "l/s"),
                        QuantityRow(u, "Specific Heat", utSpecificHeat, 0, calc.cp(), "%0.4f", "kJ/(kg·K)"),
                        {ip ? "Pipe Size, NPS" : "Pipe Size, mm", size, ""}});
        // In IP the duty goes through QuantityRow so it prints in IP units; in SI the calculator's
        // own DutyLine is printed.
        if (ip) {
            const OutRow duty = QuantityRow(u, "", utDutyPrim, 0, calc.Q(), "%0.3f", "kW");
            out << "Duty = " << duty.value << " " << duty.unit << "\n";
        } else {
            out << calc.DutyLine() << "\n";
        }
    }
    return 0;
}

}  // namespace velmora::cli
