/*
 * Checks whether a specification may be written to a path, and formats warnings. A path with
 * nothing there passes, any other file is refused, and an existing specification is replaced only
 * when replaceSpecification is set.
 */
#include "save_target.h"

#include <ostream>

#include "cli.h"
#include "common/text_util.h"
#include "spec/spec_profile.h"

namespace velmora::cli {

void CheckSaveTarget(const std::string& path, bool replaceSpecification) {
    switch (ProbeSpecTarget(path)) {
        case SpecTarget::Nothing: return;
        case SpecTarget::OtherFile:
            throw UsageError{path + " is not a Velmora specification: it is not overwritten (choose another name)"};
        case SpecTarget::Specification:
            if (!replaceSpecification)
                throw UsageError{path + " already exists: use --force to replace it"};
            return;
    }
}

// The text goes through EscapeControls before it is shown.
std::string WarningText(const std::string& text) { return "velmora-cli: warning: " + EscapeControls(text); }

void PrintWarnings(std::ostream& err, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) err << WarningText(w) << "\n";
}

}  // namespace velmora::cli
