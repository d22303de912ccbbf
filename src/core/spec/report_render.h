#pragma once
// The report model as HTML (the window's and the printed pages' rich text,
// and velmora-cli report --html) and as CSV (the state table and the coil
// schedule, for a spreadsheet).
#include <string>

#include <vector>

#include "spec/report_model.h"
#include "spec/spec_report.h"

namespace velmora {

// A complete UTF-8 HTML page in the subset of HTML that Qt's rich text lays
// out (tables, no scripts). chartSource, when given, is the source of an
// image of the chart shown after the tables.
std::string ReportHtml(const ReportModel& model, const std::string& chartSource = {});

// RFC 4180 CSV, lines ending in "\r\n": the title and project, then the
// air-state table (a header row with units), then one row per schedule item
// (section, key, item, value, unit). Values as the report shows them.
std::string ReportCsv(const ReportModel& model);

// The model as report lines ("label<TAB>value<TAB>unit", headings styled)
// for plain text, a mail or the clipboard: the project, the warnings, each
// section, then each air state with its properties, then the notes.
std::vector<ReportLine> ReportTextLines(const ReportModel& model);

// Text as HTML character data.
std::string HtmlEscape(const std::string& text);

}  // namespace velmora
