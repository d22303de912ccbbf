// velmora-cli new | report | edit: specification files from the command line.
#include <filesystem>
#include <ostream>

#include "cli.h"
#include "cli_spec.h"
#include "option_value.h"
#include "cli_units.h"
#include "report_json.h"
#include "save_target.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/file_probe.h"
#include "common/safe_file.h"
#include "calc/pipe_table.h"
#include "common/text_util.h"
#include "common/version.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_check.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "spec/report_model.h"
#include "spec/report_render.h"
#include "spec/spec_profile.h"
#include "spec/spec_report.h"
#include "spec/spec_setting.h"

namespace velmora::cli {
namespace {

struct Options {
    std::vector<std::string> positional;
    std::vector<std::string> sets;
    std::string out;
    std::string refrigerantFile;
    std::string pdf;
    std::string html;
    std::string csv;
    bool clipboard = false, json = false, force = false;
    UnitSystem units = UnitSystem::SI;
};

Options parse(const std::vector<std::string>& args) {
    Options o;
    o.refrigerantFile = SharedFilePath("RefLib8.rdf");
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what, DashValue dash = DashValue::Refused) {
            return TakeOptionValue(args, i, what, dash);
        };
        if (a == "--set") o.sets.push_back(value("--set"));
        else if (a.rfind("--set=", 0) == 0) o.sets.push_back(a.substr(6));
        else if (a == "-o" || a == "--output") o.out = value("-o", DashValue::StandardOutput);
        else if (a == "--refrigerant-data") o.refrigerantFile = value("--refrigerant-data");
        else if (a == "--pdf") o.pdf = value("--pdf");
        else if (a == "--html") o.html = value("--html");
        else if (a == "--csv") o.csv = value("--csv", DashValue::StandardOutput);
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

// The report model of a loaded file, with the pipe table beside the program.
ReportModel reportModel(const Specification& s, const RefrigLib& lib, const std::string& file, UnitSystem units) {
    const PipeTable pipes = PipeTable::Load(SharedFilePath("SteelPipe.ini"));
    return BuildReportModel(s, lib, &pipes, std::filesystem::path(file).filename().string(), CaptionText(),
                            units);
}

// A report file never replaces a specification (arguments given the wrong
// way round) and is written whole or not at all.
void writeReportFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    const bool filled = ProbeFile(path).kind == FileKind::Regular && std::filesystem::file_size(path, ec) > 0 && !ec;
    if (filled && ProbeSpecTarget(path) == SpecTarget::Specification)
        throw UsageError{"refusing to write the report over the specification " + path};
    SafeWriteFile(path, text);
}

void warn(std::ostream& err, const std::vector<SpecProblem>& problems) {
    for (const SpecProblem& p : problems) err << WarningText(p.message) << "\n";
}

}  // namespace

int RunSpecCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const Options o = parse(args);
    RefrigLib lib(o.refrigerantFile);
    RequireRefrigerantData(lib);
    std::vector<std::string> warnings;
    if (!lib.DataFileStatus().empty()) warnings.push_back(lib.DataFileStatus());
    const std::string& file = o.positional[0];
    const std::string& cmd = args[0];
    if (o.force && cmd != "new" && !(cmd == "report" && !o.pdf.empty()))
        throw UsageError{"--force is for new and report --pdf only"};
    if (o.units != UnitSystem::SI && cmd != "report") throw UsageError{"--units is for report (edit takes SI values)"};
    if (cmd == "new") {
        if (!o.sets.empty() || !o.out.empty() || o.clipboard || o.json || !o.pdf.empty() || !o.html.empty() ||
            !o.csv.empty())
            throw UsageError{"new takes only FILE.vmi [--force]"};
        PrintWarnings(err, warnings);
        CheckSaveTarget(file, o.force);
        const FileLock lock(file);
        Specification s;
        s.NewSpecification();
        // Without --force a file that appeared since the check is not replaced.
        if (o.force) WriteSpecFile(s, lib, file);
        else CreateSpecFile(s, lib, file);
        return 0;
    }
    if (cmd == "report") {
        if (o.clipboard + o.json + !o.pdf.empty() + !o.html.empty() + !o.csv.empty() > 1)
            throw UsageError{"choose one of --clipboard, --json, --pdf, --html and --csv"};
        if (!o.sets.empty() || !o.out.empty()) throw UsageError{"report does not edit; use edit"};
        const Specification s = LoadSpecification(lib, file, &warnings);
        PrintWarnings(err, warnings);
        warn(err, CheckSpecification(s, o.units));
        if (!o.pdf.empty()) return WriteReportPdf(file, o.pdf, o.refrigerantFile, o.force, o.units, err);
        // JSON and the clipboard block stay SI whatever the system: scripts
        // and other programs read them.
        if (!o.html.empty()) writeReportFile(o.html, ReportHtml(reportModel(s, lib, file, o.units)));
        else if (o.csv == "-") out << ReportCsv(reportModel(s, lib, file, o.units));
        else if (!o.csv.empty()) writeReportFile(o.csv, ReportCsv(reportModel(s, lib, file, o.units)));
        else if (o.json) out << WithReportUnits(SpecificationJson(s, lib, warnings));
        else if (o.clipboard) out << ClipboardText(s) << "\n";
        else if (o.units == UnitSystem::IP) out << ReportPlainText(ReportTextLines(reportModel(s, lib, file, o.units)));
        else out << ReportPlainText(BuildReportLines(s, lib, CaptionText()));
        return 0;
    }
    // edit
    if (o.clipboard || o.json || !o.pdf.empty() || !o.html.empty() || !o.csv.empty())
        throw UsageError{"edit does not print a report"};
    if (o.sets.empty()) throw UsageError{"edit needs at least one --set FIELD=VALUE"};
    struct Change {
        SpecSetting setting;
        std::string value;
    };
    std::vector<Change> changes;
    for (const std::string& set : o.sets) {
        const auto eq = set.find('=');
        if (eq == std::string::npos) throw UsageError{"--set '" + set + "' is not FIELD=VALUE"};
        const auto setting = SpecSettingFromKey(set.substr(0, eq));
        if (!setting) throw UsageError{"unknown field '" + set.substr(0, eq) + "' (" + SpecSettingKeyList() + ")"};
        changes.push_back({*setting, set.substr(eq + 1)});
    }
    // Read, edit and save under one lock, so that concurrent edits of one
    // file all land.
    const bool toStdout = o.out == "-";
    const std::string& target = o.out.empty() || toStdout ? file : o.out;
    RequireReadableSpecification(file);
    if (!o.out.empty() && !toStdout) CheckSaveTarget(target, true);
    const FileLock lock(target);
    Specification s = LoadSpecification(lib, file, &warnings);
    PrintWarnings(err, warnings);
    for (const Change& c : changes) {
        try {
            const EditOutcome r = ApplySetting(s, c.setting, c.value);
            if (!r.note.empty()) err << "velmora-cli: " << SpecSettingKey(c.setting) << ": " << r.note << "\n";
        } catch (const VelmoraError& e) {
            throw UsageError{std::string(SpecSettingKey(c.setting)) + "=" + c.value + ": " + e.what()};
        }
    }
    warn(err, CheckSpecification(s));
    if (toStdout) out << SpecFileText(s, lib, file);
    else WriteSpecFile(s, lib, target);
    return 0;
}

}  // namespace velmora::cli
