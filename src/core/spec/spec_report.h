#pragma once
// The specification as a report (styled lines with tab-separated columns), as
// the clipboard block, as aligned plain text and as JSON.
#include <string>
#include <vector>

#include "spec/specification.h"

namespace velmora {

class RefrigLib;

enum ReportStyle : unsigned { rsPlain = 0, rsBold = 1, rsUnderline = 2, rsItalic = 4 };

struct ReportLine {
    unsigned style = rsPlain;
    std::string text;  // columns separated by tabs
};

// Shown in place of a number that has no value (a quotient with a zero divisor).
inline constexpr const char* kUndefinedText = "—";
// Leads each line of the report that tells a problem of the specification.
inline constexpr const char* kWarningPrefix = "Warning: ";

// The report lines in order; caption is the product name and version. The
// problems of the specification come first, one warning line each. A
// direct-expansion coil shows its suction state from lib.
std::vector<ReportLine> BuildReportLines(const Specification& spec, const RefrigLib& lib, const std::string& caption);
// The report with its columns aligned, for a terminal or a plain-text mail.
std::string ReportPlainText(const std::vector<ReportLine>& lines);
// Twelve lines joined with "\r\n", none after the last.
std::string ClipboardText(const Specification& spec);
// Every value of the specification in reference units, with the suction
// state from lib.
// loadWarnings: what loading the file said (an entry taken with a warning),
// listed first among the "warnings".
std::string SpecificationJson(const Specification& spec, const RefrigLib& lib,
                              const std::vector<std::string>& loadWarnings = {});

}  // namespace velmora
