#pragma once
// The report of a specification as data: the project, the site and basis,
// the warnings, the table of air states and the coil schedule, each value in
// reference units with the unit it is shown in. The window, the printed
// pages, the PDF, HTML and CSV all render this one model, so they show the
// same numbers.
#include <optional>
#include <string>
#include <vector>

#include "spec/specification.h"
#include "units/unit_system.h"
#include "units/units.h"

namespace velmora {

class PipeTable;
class RefrigLib;

// How one value is shown: a unit of the units catalogue (its index in the
// kind's list), a suffix after the unit's label ("/m") and the number format;
// a label of its own in place of the catalogue's ("inHg"), and a scale that
// multiplies the converted value (a drop per metre shown per 100 ft). The
// report's choice of units lives in one place (report_units.cpp), so a
// change of unit system changes every row together.
struct ReportUnit {
    UnitsType type = utNone;
    int index = 0;
    const char* suffix = "";
    const char* format = "%0.3f";
    const char* label = nullptr;
    double scale = 1;
};

struct ReportItem {
    std::string key;               // stable name (CSV, scripts), e.g. "Qt"
    std::string label;             // "Total duty"
    std::optional<double> value;   // reference units; none: undefined, or a text item
    std::string text;              // the value when it is not a number (a pipe size, a name)
    ReportUnit unit;
};

struct ReportSection {
    std::string title;
    std::vector<ReportItem> items;
};

struct ReportColumn {
    std::string key;    // as the JSON names the property: "db", "wb", ...
    std::string label;  // "Dry bulb"
    ReportUnit unit;
};

struct ReportStateRow {
    std::string key;    // as the JSON names the state: "Ambient", "OnCoil", ...
    std::string label;  // "Outdoor (OA)"
    std::vector<std::optional<double>> values;  // one per column, reference units
};

struct ReportStateTable {
    std::vector<ReportColumn> columns;
    std::vector<ReportStateRow> rows;
};

struct ReportModel {
    UnitSystem system = UnitSystem::SI;
    std::string title;
    std::string caption;   // product and version
    std::string fileName;  // the job's file, empty when never saved
    std::vector<std::pair<std::string, std::string>> project;  // label and text, given entries only
    std::string comments;  // the project's comments, lines separated by "\n"
    std::vector<std::string> warnings;
    // What the numbers mean where a reader could misread them (a dry coil).
    std::vector<std::string> notes;
    std::vector<ReportSection> sections;  // site and basis, airflow, coil, water or refrigerant
    ReportStateTable states;
};

// pipes: the table the water pipe is chosen from (null or empty: no pipe).
// The site and the source of the outdoor state are the job's own (its file's
// [Site] entries). Every value, column header and message is in the units of
// system.
ReportModel BuildReportModel(const Specification& spec, const RefrigLib& lib, const PipeTable* pipes,
                             const std::string& fileName, const std::string& caption,
                             UnitSystem system = UnitSystem::SI);

// The value as shown (converted to its unit and formatted); kUndefinedText
// when it has none.
std::string ReportValueText(const ReportItem& item);
std::string ReportValueText(std::optional<double> value, const ReportUnit& unit);
// The unit's label with its suffix ("Pa/m"); empty for a plain number.
std::string ReportUnitLabel(const ReportUnit& unit);

}  // namespace velmora
