// velmora-cli duty | airflow | water: the side calculators from the command line.
#include <ostream>

#include "calc/pipe_table.h"
#include "calc_options.h"
#include "common/file_lock.h"
#include "cli.h"
#include "cli_spec.h"
#include "cli_output.h"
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
    if (a.out.empty()) return;
    const EditOutcome r = accept(spec, calc);
    if (!r.note.empty()) err << r.note << "\n";
    WriteIfAsked(a, spec, lib);
}

}  // namespace

int RunDuty(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a = ParseCalcArgs("duty", args, {{"--sensible", "--total", "--shr"}, {}, 0, false, true});
    RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    DutyCalc calc = DutyCalcFor(spec);
    for (const auto& [option, text] : a.edits) {
        if (option == "--shr")
            calc.EditSHR(ParseInRange(option, text, DutyCalc::kMinSHR, DutyCalc::kMaxSHR, "the sensible heat ratio", ""));
        else {
            const bool sensible = option == "--sensible";
            const double v = ParseInRange(option, text, DutyCalc::kMinDuty, DutyCalc::kMaxDuty,
                                          sensible ? "the sensible duty" : "the total duty", "kW");
            sensible ? calc.EditQs(v) : calc.EditQt(v);
        }
    }
    acceptIfAsked(a, spec, lib, calc, AcceptDuty, err);
    const char* held = calc.Held() == HeldDuty::Total ? "total" : "sensible";
    if (a.json) {
        out << JsonObject().Number("Qs", calc.Qs()).Number("Qt", calc.Qt()).Number("SHR", calc.SHR())
                   .String("held", held).Text()
            << "\n";
    } else {
        PrintRows(out, {{"Sensible Duty", FormatCell("%0.3f", calc.Qs()), "kW"},
                        {"Total Duty", FormatCell("%0.3f", calc.Qt()), "kW"},
                        {"Sensible Heat Ratio", FormatCell("%0.3f", calc.SHR()), ""},
                        {"Held Duty", held, ""}});
    }
    return 0;
}

int RunAirflow(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const CalcArgs a = ParseCalcArgs(
        "airflow", args,
        {{"--inlet-volume", "--outlet-volume", "--mass", "--velocity", "--flux"}, {}, 0, false, true});
    struct Field {
        const char* option;
        AirflowField field;
        const char* what;
        const char* unit;
    };
    static const Field kFields[] = {
        {"--inlet-volume", AirflowField::Qai, "the inlet volume flow", "m³/s"},
        {"--outlet-volume", AirflowField::Qao, "the outlet volume flow", "m³/s"},
        {"--mass", AirflowField::ma, "the air mass flow", "kg/s"},
        {"--velocity", AirflowField::Vx, "the velocity at inlet", "m/s"},
        {"--flux", AirflowField::Ga, "the air mass flux", "kg/(m²·s)"},
    };
    RefrigLib lib(a.refrigerantFile);
    RequireRefrigerantData(lib);
    const auto outputLock = LockOutput(a);
    Specification spec = PrepareSpecification(a, lib, err);
    AirflowCalc calc = AirflowCalcFor(spec);
    for (const auto& [option, text] : a.edits) {
        for (const Field& f : kFields) {
            if (option != f.option) continue;
            calc.Edit(f.field, ParseInRange(option, text, AirflowCalc::kMinValue, AirflowCalc::kMaxValue, f.what, f.unit));
        }
    }
    acceptIfAsked(a, spec, lib, calc, AcceptAirflow, err);
    if (a.json) {
        out << JsonObject().Number("Qai", calc.Qai()).Number("Qao", calc.Qao()).Number("ma", calc.ma())
                   .Number("Vx", calc.Vx()).Number("Ga", calc.Ga()).Number("inletDensity", calc.InletDensity())
                   .Number("outletDensity", calc.OutletDensity()).Number("faceArea", calc.FaceArea()).Text()
            << "\n";
    } else {
        PrintRows(out, {{"Inlet Volume Flow", FormatCell("%0.3f", calc.Qai()), "m³/s"},
                        {"Outlet Volume Flow", FormatCell("%0.3f", calc.Qao()), "m³/s"},
                        {"Air Mass Flow", FormatCell("%0.3f", calc.ma()), "kg/s"},
                        {"Velocity at Inlet", FormatCell("%0.2f", calc.Vx()), "m/s"},
                        {"Air Mass Flux", FormatCell("%0.3f", calc.Ga()), "kg/m²s"},
                        {"Inlet Density", FormatCell("%0.4f", calc.InletDensity()), "kg/m³"},
                        {"Outlet Density", FormatCell("%0.4f", calc.OutletDensity()), "kg/m³"},
                        {"Face Area", FormatCell("%0.4f", calc.FaceArea()), "m²"}});
    }
    return 0;
}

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
    calc.SetModifyDuty(!a.Has("--hold-duty"));
    for (const auto& [option, text] : a.edits) {
        if (option == "--flow") {
            calc.EditMw(ParsePositive(option, text, kMaxFlow, "the water flow", "l/s"));
        } else {
            const bool inlet = option == "--inlet";
            const double t = ParseInRange(option, text, kMinWaterTemp, kMaxWaterTemp,
                                          inlet ? "the water inlet temperature" : "the water outlet temperature", "°C");
            inlet ? calc.EditTwi(t) : calc.EditTwo(t);
        }
    }
    acceptIfAsked(a, spec, lib, calc, AcceptWater, err);
    // The pipe for the final flow, as the dialog's auto-size button picks it.
    const PipeTable table = PipeTable::Load(a.pipeTable);
    const auto pick = table.Choose(calc.mw());
    const PipeSize* pipe = pick ? &table.Sizes()[*pick] : nullptr;
    if (a.json) {
        const std::string pipeJson =
            pipe ? JsonObject().String("size", pipe->name).Raw("mf", pipe->mf ? JsonNumber(*pipe->mf) : "null").Text()
                 : "null";
        out << JsonObject().Number("Twi", calc.Twi()).Number("Two", calc.Two()).Number("mw", calc.mw())
                   .Number("Q", calc.Q()).Number("cp", calc.cp()).Bool("modifyDuty", calc.ModifyDuty())
                   .Raw("pipe", pipeJson).Text()
            << "\n";
    } else {
        PrintRows(out, {{"Water Inlet", FormatCell("%0.1f", calc.Twi()), "°C"},
                        {"Water Outlet", FormatCell("%0.1f", calc.Two()), "°C"},
                        {"Water Flow", FormatCell("%0.3f", calc.mw()), "l/s"},
                        {"Specific Heat", FormatCell("%0.4f", calc.cp()), "kJ/(kg·K)"},
                        {"Pipe Size, mm", pipe ? pipe->name : "(no pipe table)", ""}});
        out << calc.DutyLine() << "\n";
    }
    return 0;
}

}  // namespace velmora::cli
