// velmora-cli new | report | edit: specification files from the command line.
#include <ostream>

#include "cli.h"
#include "cli_spec.h"
#include "cli_units.h"
#include "report_units.h"
#include "save_target.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/file_probe.h"
#include "common/version.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_check.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"

namespace velmora::cli {
namespace {

struct Options {
    std::vector<std::string> positional;
    std::vector<std::string> sets;
    std::string out;
    std::string refrigerantFile;
    std::string pdf;
    bool clipboard = false, json = false, force = false;
    UnitSystem units = UnitSystem::SI;
};

Options parse(const std::vector<std::string>& args) {
    Options o;
    o.refrigerantFile = SharedFilePath("RefLib8.rdf");
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) {
            if (i + 1 >= args.size()) throw UsageError{std::string(what) + " needs a value"};
            return args[++i];
        };
        if (a == "--set") o.sets.push_back(value("--set"));
        else if (a.rfind("--set=", 0) == 0) o.sets.push_back(a.substr(6));
        else if (a == "-o" || a == "--output") o.out = value("-o");
        else if (a == "--refrigerant-data") o.refrigerantFile = value("--refrigerant-data");
        else if (a == "--pdf") o.pdf = value("--pdf");
        else if (a == "--clipboard") o.clipboard = true;
        else if (a == "--units") o.units = ParseUnitsOption(value("--units"));
        else if (a == "--json") o.json = true;
        else if (a == "--force" || a == "-f") o.force = true;
        else if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option '" + a + "' for " + args[0]};
        else o.positional.push_back(a);
    }
    if (o.positional.size() != 1) throw UsageError{args[0] + " needs exactly one FILE.vmi (try --help)"};
    return o;
}

void warn(std::ostream& err, const std::vector<SpecProblem>& problems) {
    for (const SpecProblem& p : problems) err << "velmora-cli: warning: " << p.message << "\n";
}

}  // namespace

int RunSpecCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const Options o = parse(args);
    RefrigLib lib(o.refrigerantFile);
    std::vector<std::string> warnings;
    if (!lib.DataFileStatus().empty()) warnings.push_back(lib.DataFileStatus());
    const std::string& file = o.positional[0];
    const std::string& cmd = args[0];
    if (o.force && cmd != "new") throw UsageError{"--force is for new only"};
    if (o.units != UnitSystem::SI && cmd != "report") throw UsageError{"--units is for report (edit takes SI values)"};
    if (cmd == "new") {
        if (!o.sets.empty() || !o.out.empty() || o.clipboard || o.json || !o.pdf.empty())
            throw UsageError{"new takes only FILE.vmi [--force]"};
        PrintWarnings(err, warnings);
        CheckSaveTarget(file, o.force);
        const FileLock lock(file);
        Specification s;
        s.NewSpecification();
        WriteSpecFile(s, lib, file);
        return 0;
    }
    if (cmd == "report") {
        if (o.clipboard + o.json + !o.pdf.empty() > 1) throw UsageError{"choose one of --clipboard, --json and --pdf"};
        if (!o.sets.empty() || !o.out.empty()) throw UsageError{"report does not edit; use edit"};
        const Specification s = LoadSpecification(lib, file, &warnings);
        PrintWarnings(err, warnings);
        warn(err, CheckSpecification(s));
        if (!o.pdf.empty()) return WriteReportPdf(file, o.pdf, o.refrigerantFile, err);
        if (o.json) out << WithReportUnits(SpecificationJson(s, lib));
        else if (o.clipboard) out << ClipboardText(s) << "\n";
        else out << ReportPlainText(ReportLinesIn(BuildReportLines(s, lib, CaptionText()), s, lib, o.units));
        return 0;
    }
    // edit
    if (o.clipboard || o.json || !o.pdf.empty()) throw UsageError{"edit does not print a report"};
    if (o.sets.empty()) throw UsageError{"edit needs at least one --set FIELD=VALUE"};
    struct Change {
        SpecField field;
        std::string value;
    };
    std::vector<Change> changes;
    for (const std::string& set : o.sets) {
        const auto eq = set.find('=');
        if (eq == std::string::npos) throw UsageError{"--set '" + set + "' is not FIELD=VALUE"};
        const auto field = SpecFieldFromKey(set.substr(0, eq));
        if (!field)
            throw UsageError{"unknown field '" + set.substr(0, eq) +
                             "' (Barometer, Ambient, SetPoint, AirFlow, FreshAir, ADP, BF, OnCoil, OffCoil, TotalDuty, WaterIn)"};
        changes.push_back({*field, set.substr(eq + 1)});
    }
    // Read, edit and save under one lock, so that concurrent edits of one
    // file all land.
    const std::string& target = o.out.empty() ? file : o.out;
    RequireReadableSpecification(file);
    if (!o.out.empty()) CheckSaveTarget(target, true);
    const FileLock lock(target);
    Specification s = LoadSpecification(lib, file, &warnings);
    PrintWarnings(err, warnings);
    for (const Change& c : changes) {
        try {
            const EditOutcome r = ApplyFieldEdit(s, c.field, c.value);
            if (!r.note.empty()) err << "velmora-cli: " << SpecFieldKey(c.field) << ": " << r.note << "\n";
        } catch (const VelmoraError& e) {
            throw UsageError{std::string(SpecFieldKey(c.field)) + "=" + c.value + ": " + e.what()};
        }
    }
    warn(err, CheckSpecification(s));
    WriteSpecFile(s, lib, target);
    return 0;
}

}  // namespace velmora::cli
