#pragma once
// What the command line may save over, and how it reports warnings.
#include <iosfwd>
#include <string>
#include <vector>

namespace velmora::cli {

// Refuses (UsageError, or the core's FileError for a path that is not a
// regular file) a save to path that would replace what it should not: a
// folder, a device, a named pipe, a dangling link, a file that is not a
// Velmora specification, and, unless replaceSpecification, an existing
// specification.
void CheckSaveTarget(const std::string& path, bool replaceSpecification);

// "velmora-cli: warning: <text>" with control characters escaped, on one
// line (scripts look for it).
std::string WarningText(const std::string& text);

// Each warning so, on lines of its own.
void PrintWarnings(std::ostream& err, const std::vector<std::string>& warnings);

}  // namespace velmora::cli
