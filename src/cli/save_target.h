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

// Each warning on its own line, "velmora-cli: warning: <text>".
void PrintWarnings(std::ostream& err, const std::vector<std::string>& warnings);

}  // namespace velmora::cli
