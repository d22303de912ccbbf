#pragma once
// The command line of the calculator commands. Each opens its calculator on
// a specification (FILE.vmi or the new one, after any --set field edits),
// applies the calculator's own edits in the order given, prints the result
// and, with -o, accepts it into the specification and writes that file.
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora {
class FileLock;
class RefrigLib;
}

namespace velmora::cli {

// What a command takes besides the common options --json, --units,
// --refrigerant-data, --spec, --set and -o.
struct CalcSyntax {
    std::vector<std::string> edits;  // options with a value, applied in order
    std::vector<std::string> flags;  // options without a value
    size_t maxPositional = 0;
    bool pipeTable = false;          // --pipe-table FILE
    bool specFile = true;            // --spec, --set and -o
};

struct CalcArgs {
    std::string command;
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> edits;
    std::set<std::string> flags;
    std::vector<std::string> sets;
    std::string spec, out, refrigerantFile, pipeTable;
    bool json = false;
    UnitSystem units = UnitSystem::SI;  // --units: what the values are typed and printed in
    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
};

// Options as "--name value" or "--name=value". Throws UsageError.
CalcArgs ParseCalcArgs(const std::string& command, const std::vector<std::string>& args, const CalcSyntax& syntax);

// A number typed for an option: not a number, or outside lo..hi, is a usage
// error naming the option and the quantity ("the sensible duty", "kW").
double ParseNumber(const std::string& option, const std::string& text);
double ParseInRange(const std::string& option, const std::string& text, double lo, double hi, const std::string& what,
                    const std::string& unit);

// The same for a quantity that must be above zero and at most hi.
double ParsePositive(const std::string& option, const std::string& text, double hi, const std::string& what,
                     const std::string& unit);

// FILE.vmi or the new specification, with the --set edits applied in order;
// their plausibility messages go to err.
Specification PrepareSpecification(const CalcArgs& args, const RefrigLib& lib, std::ostream& err);

// With -o: the output checked (a specification, or nothing yet; anything else
// is refused) and locked, to be held from before the --spec file is read
// until after the output is written, so that an edit of the same file by
// another program in between is not lost. Null without -o.
std::unique_ptr<FileLock> LockOutput(const CalcArgs& args);

// With -o, writes the specification there.
void WriteIfAsked(const CalcArgs& args, const Specification& spec, const RefrigLib& lib);

}  // namespace velmora::cli
