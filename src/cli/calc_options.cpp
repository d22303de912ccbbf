#include "calc_options.h"

#include <algorithm>
#include <ostream>

#include "cli.h"
#include "cli_spec.h"
#include "cli_units.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "save_target.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_setting.h"
#include "spec/spec_file.h"
#include "option_value.h"
#include "units/entry_number.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CalcArgs ParseCalcArgs(const std::string& command, const std::vector<std::string>& args, const CalcSyntax& syntax) {
    CalcArgs a;
    a.command = command;
    a.refrigerantFile = SharedFilePath("RefLib8.rdf");
    a.pipeTable = SharedFilePath("SteelPipe.ini");
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
                inlineValue = true;
            }
        }
        auto takeValue = [&]() {
            if (!inlineValue) return TakeOptionValue(args, i, name);
            CheckOptionValue(name, value);
            return value;
        };
        const bool specOption = syntax.specFile && (name == "--spec" || name == "--set" || name == "-o" ||
                                                    name == "--output");
        if (name == "--json" && !inlineValue) a.json = true;
        else if (name == "--units") a.units = ParseUnitsOption(takeValue());
        else if (name == "--refrigerant-data") a.refrigerantFile = takeValue();
        else if (name == "--pipe-table" && syntax.pipeTable) a.pipeTable = takeValue();
        else if (specOption && name == "--spec") a.spec = takeValue();
        else if (specOption && name == "--set") a.sets.push_back(takeValue());
        else if (specOption) a.out = takeValue();
        else if (listed(syntax.edits, name)) a.edits.emplace_back(name, takeValue());
        else if (listed(syntax.flags, name) && !inlineValue) a.flags.insert(name);
        else if (name.size() > 1 && name[0] == '-' && !(name[1] >= '0' && name[1] <= '9') && name[1] != '.')
            throw UsageError{"unknown option '" + args[i] + "' for " + command + " (try --help)"};
        else a.positional.push_back(args[i]);
    }
    if (a.positional.size() > syntax.maxPositional)
        throw UsageError{command + ": unexpected argument '" + a.positional[syntax.maxPositional] + "' (try --help)"};
    return a;
}

double ParseNumber(const std::string& option, const std::string& text) {
    const EntryNumber n = ReadEntryNumber(text, option);
    if (n.value) return *n.value;
    // A number too large for any entry is left to the range, which names it.
    if (double v; TryTextToFloat(text, v)) return v;
    if (text.find(',') != std::string::npos) throw UsageError{n.error};
    throw UsageError{option + " '" + text + "' is not a number"};
}

double ParseInRange(const std::string& option, const std::string& text, double lo, double hi, const std::string& what,
                    const std::string& unit) {
    const double v = ParseNumber(option, text);
    if (!(v >= lo && v <= hi)) {
        const std::string u = unit.empty() ? "" : " " + unit;
        throw UsageError{option + " " + text + ": " + what + " must lie between " + FloatToText(lo) + " and " +
                         FloatToText(hi) + u};
    }
    return v;
}

double ParsePositive(const std::string& option, const std::string& text, double hi, const std::string& what,
                     const std::string& unit) {
    const double v = ParseNumber(option, text);
    if (!(v > 0 && v <= hi))
        throw UsageError{option + " " + text + ": " + what + " must be greater than 0 and at most " + FloatToText(hi) +
                         " " + unit};
    return v;
}

Specification PrepareSpecification(const CalcArgs& args, const RefrigLib& lib, std::ostream& err) {
    Specification s;
    if (args.spec.empty()) s.NewSpecification();
    else s = LoadSpecification(lib, args.spec);
    for (const std::string& set : args.sets) {
        const auto eq = set.find('=');
        const auto setting = eq == std::string::npos ? std::nullopt : SpecSettingFromKey(set.substr(0, eq));
        if (!setting) throw UsageError{"--set '" + set + "' is not FIELD=VALUE with a field of the edit command"};
        try {
            const EditOutcome r = ApplySetting(s, *setting, set.substr(eq + 1));
            if (!r.note.empty()) err << SpecSettingKey(*setting) << ": " << r.note << "\n";
        } catch (const VelmoraError& e) {
            throw UsageError{"--set " + set + ": " + e.what()};
        }
    }
    return s;
}

std::unique_ptr<FileLock> LockOutput(const CalcArgs& args) {
    if (args.out.empty()) return nullptr;
    CheckSaveTarget(args.out, true);
    return std::make_unique<FileLock>(args.out);
}

void WriteIfAsked(const CalcArgs& args, const Specification& spec, const RefrigLib& lib) {
    if (!args.out.empty()) WriteSpecFile(spec, lib, args.out);
}

}  // namespace velmora::cli
