#pragma once
// The specification and the shared data files as the command line finds them.
#include <iosfwd>
#include <string>
#include <vector>

#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora {
class RefrigLib;
}

namespace velmora::cli {

// A file of the suite's shared folder: "Common Files" beside the program's
// own folder, as the program is installed and as the build tree lays it out.
std::string SharedFilePath(const std::string& name);

// Loads a specification file like the window's Open, from a new
// specification; the coolant and the water outlet temperature, which Open
// keeps from before, come from the file. A missing or unreadable file is a
// usage error naming why (a folder, a pipe, a dangling link). Warnings of the
// load (an unknown refrigerant) go to warnings when given.
Specification LoadSpecification(const RefrigLib& lib, const std::string& path,
                                 std::vector<std::string>* warnings = nullptr);
// A refrigerant data file named on the command line must be one: its problem
// (another kind of file, a bad entry) is an error; the shared file's only a
// warning, as the window treats it, and so is a missing file.
void RequireRefrigerantData(const RefrigLib& lib);

// A usage error unless path is a regular file the user can read.
void RequireReadableSpecification(const std::string& path);

// The report of file as a PDF, text and chart, written by the window's
// renderer: runs velmora-report-pdf from the program's folder (no display
// needed) and passes its messages on to err. Returns the exit status. The
// target rules of CheckPdfTarget apply; the PDF replaces out only whole.
// units: the system of the report's values and of its chart.
int WriteReportPdf(const std::string& file, const std::string& out, const std::string& refrigerantFile, bool force,
                   UnitSystem units, std::ostream& err);

}  // namespace velmora::cli
