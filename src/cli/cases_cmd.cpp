// velmora-cli compare | sweep: jobs side by side, and one input in steps.
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli.h"
#include "cli_spec.h"
#include "cli_units.h"
#include "save_target.h"
#include "cases/case_units.h"
#include "cases/comparison.h"
#include "cases/sweep.h"
#include "cases/table_export.h"
#include "common/errors.h"
#include "grid/table_text.h"
#include "refrig/refrig_lib.h"
#include "sitedata/weather_file.h"
#include "spec/spec_check.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

enum class TableForm { Text, Json, Csv, Tsv };

struct Options {
    std::vector<std::string> positional;
    std::string reference;
    std::string refrigerantFile;
    std::string weatherFile;
    TableForm form = TableForm::Text;
    UnitSystem units = UnitSystem::SI;
};

bool isNumber(const std::string& word) {
    double v = 0;
    return TryTextToFloat(word, v);
}

Options parse(const std::vector<std::string>& args, bool isCompare) {
    const bool takesReference = isCompare, takesWeather = !isCompare;
    Options o;
    o.refrigerantFile = SharedFilePath("RefLib8.rdf");
    int forms = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const std::string& what) {
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-'))
                throw UsageError{what + " needs a value"};
            return args[++i];
        };
        auto form = [&](TableForm f) {
            o.form = f;
            ++forms;
        };
        if (a == "--json") form(TableForm::Json);
        else if (a == "--csv") form(TableForm::Csv);
        else if (a == "--tsv") form(TableForm::Tsv);
        else if (a == "--reference" && takesReference) o.reference = value(a);
        else if (a == "--weather" && takesWeather) o.weatherFile = value(a);
        else if (a == "--refrigerant-data") o.refrigerantFile = value(a);
        else if (a == "--units") o.units = ParseUnitsOption(value(a));
        else if (a.size() > 1 && a[0] == '-' && !isNumber(a))
            throw UsageError{"unknown option '" + a + "' for " + args[0]};
        else o.positional.push_back(a);
    }
    if (forms > 1) throw UsageError{"choose one of --json, --csv and --tsv"};
    return o;
}

void print(std::ostream& out, TableForm form, const std::vector<std::vector<std::string>>& exact,
           const std::vector<std::vector<std::string>>& shown) {
    if (form == TableForm::Csv) out << TableToCsv(exact);
    else if (form == TableForm::Tsv) out << TableToTsv(exact);
    else out << TableToAlignedText(shown);
}

// The sweep for a terminal: the reasons and warnings, which would make the
// table as wide as the longest of them, follow it by step.
void printSweepText(std::ostream& out, std::vector<std::vector<std::string>> cells) {
    constexpr size_t kReasonColumn = 4;
    std::vector<std::string> notes;
    for (size_t i = 1; i < cells.size(); ++i)
        if (!cells[i][kReasonColumn].empty()) notes.push_back(cells[i][0] + ": " + cells[i][kReasonColumn]);
    for (auto& row : cells) row.erase(row.begin() + kReasonColumn);
    out << TableToAlignedText(cells);
    if (!notes.empty()) out << "\n";
    for (const std::string& n : notes) out << n << "\n";
}

// The index of the reference among the files: the same word, else the same file.
size_t referenceIndex(const std::vector<std::string>& files, const std::string& reference) {
    if (reference.empty()) return 0;
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] == reference) return i;
    std::error_code ec;
    for (size_t i = 0; i < files.size(); ++i)
        if (std::filesystem::equivalent(files[i], reference, ec)) return i;
    throw UsageError{"--reference " + reference + " is not one of the files compared"};
}

}  // namespace

int RunCompare(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const Options o = parse(args, true);
    if (o.positional.size() < 2) throw UsageError{"compare needs two or more FILE.vmi (try --help)"};
    const size_t reference = referenceIndex(o.positional, o.reference);
    RefrigLib lib(o.refrigerantFile);
    std::vector<std::string> warnings;
    if (!lib.DataFileStatus().empty()) warnings.push_back(lib.DataFileStatus());
    std::vector<CaseJob> jobs;
    for (const std::string& file : o.positional) jobs.push_back({file, LoadSpecification(lib, file, &warnings)});
    PrintWarnings(err, warnings);
    const Comparison c = CompareJobs(jobs, reference, lib);
    for (size_t i = 0; i < c.names.size(); ++i)
        for (const std::string& w : c.warnings[i]) err << "velmora-cli: warning: " << c.names[i] << ": " << w << "\n";
    // The JSON stays SI, with each quantity's unit named.
    if (o.form == TableForm::Json) out << ComparisonJson(c);
    else
        print(out, o.form, ComparisonCells(c, CellPrecision::Exact, o.units),
              ComparisonCells(c, CellPrecision::Shown, o.units));
    return 0;
}

int RunSweep(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const Options o = parse(args, false);
    if (o.positional.size() != 5) throw UsageError{"sweep needs FILE FIELD FROM TO N (try --help)"};
    SweepRequest request{};
    try {
        request = ParseSweepRequest(o.positional[1], o.positional[2], o.positional[3], o.positional[4]);
    } catch (const ConversionError& e) {
        throw UsageError{e.what()};
    }
    if (request.designPercentile && o.weatherFile.empty())
        throw UsageError{std::string("a sweep of ") + kDesignPercentileKey +
                         " needs the weather year: give --weather YEAR.epw"};
    if (!request.designPercentile && !o.weatherFile.empty())
        throw UsageError{std::string("--weather is for a sweep of ") + kDesignPercentileKey + " only"};
    // FROM and TO are in the system's unit of the field; the JSON's stay SI.
    const CaseUnit swept = SweepInputUnit(request, o.units);
    request.from = ReadCaseValue(swept, request.from);
    request.to = ReadCaseValue(swept, request.to);
    RefrigLib lib(o.refrigerantFile);
    std::vector<std::string> warnings;
    if (!lib.DataFileStatus().empty()) warnings.push_back(lib.DataFileStatus());
    const Specification base = LoadSpecification(lib, o.positional[0], &warnings);
    PrintWarnings(err, warnings);
    std::optional<WeatherYear> weather;
    if (request.designPercentile) weather = ReadWeatherFile(o.weatherFile);
    const std::vector<SweepRow> rows = RunSweep(base, request, weather ? &*weather : nullptr);
    if (o.form == TableForm::Json) out << SweepJson(request, rows, lib);
    else if (o.form != TableForm::Text) print(out, o.form, SweepCells(request, rows, lib, CellPrecision::Exact, o.units), {});
    else printSweepText(out, SweepCells(request, rows, lib, CellPrecision::Shown, o.units));
    return 0;
}

}  // namespace velmora::cli
