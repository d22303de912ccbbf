/*
 * Renders one ReportModel in three forms: an HTML page, styled text lines and CSV. Every number
 * comes from ReportValueText and every unit from ReportUnitLabel, so the three forms show the same
 * figures. In HTML, each string from the model passes through HtmlEscape (the comments through
 * withBreaks). In CSV, each field passes through csvField. ReportHtml expects section 0 to be the
 * site and lays the remaining sections out as columns.
 */
#include "spec/report_render.h"

#include <algorithm>

namespace velmora {
namespace {

// Colours of the warnings box: dark amber on pale amber, readable in print.
constexpr const char* kWarningBackground = "#fff4d6";
constexpr const char* kWarningBorder = "#b07800";
constexpr const char* kRuleColour = "#808080";
constexpr const char* kHeadBackground = "#e8eef4";

// Escapes the text and turns each "\n" into "<br>". Because the loop runs while start <= size,
// "a\nb" gives "a<br>b", a trailing newline gives a trailing "<br>", and an empty text gives an
// empty result.
std::string withBreaks(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (start > 0) out += "<br>";
        out += HtmlEscape(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A section as rows of label, value and unit. Across the page (wide) the
// value follows its label directly, with its unit.
std::string sectionTable(const ReportSection& s, bool wide = false) {
    // The wide form adds a top margin because it sits directly under other page content.
    std::string o = std::string("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"") +
                    (wide ? " style=\"margin-top:6px\">" : ">");
    o += "<tr><td colspan=\"3\" style=\"background-color:" + std::string(kHeadBackground) + "\"><b>" +
         HtmlEscape(s.title) + "</b></td></tr>";
    constexpr const char* kWideLabelWidth = "20%";
    for (const ReportItem& i : s.items) {
        // Across the page, label and value share one row. The unit follows the number only for
        // numeric items that have a unit label.
        if (wide) {
            const std::string unit = ReportUnitLabel(i.unit);
            o += "<tr><td width=\"" + std::string(kWideLabelWidth) + "\">" + HtmlEscape(i.label) +
                 "</td><td colspan=\"2\">" + HtmlEscape(ReportValueText(i)) +
                 (i.text.empty() && !unit.empty() ? " " + HtmlEscape(unit) : std::string()) + "</td></tr>";
            continue;
        }
        // A text item spans the value and unit columns, so a long name does not widen the number
        // column.
        if (!i.text.empty()) {
            o += "<tr><td>" + HtmlEscape(i.label) + "</td><td colspan=\"2\">" + HtmlEscape(i.text) + "</td></tr>";
            continue;
        }
        // Labels and numbers keep to one line; the columns share the rest.
        o += "<tr><td style=\"white-space:nowrap\">" + HtmlEscape(i.label) +
             "</td><td align=\"right\" style=\"white-space:nowrap\">" + HtmlEscape(ReportValueText(i)) +
             "</td><td style=\"white-space:nowrap\">&nbsp;" + HtmlEscape(ReportUnitLabel(i.unit)) + "</td></tr>";
    }
    return o + "</table>";
}

// Returns null when the section is absent, so a model with no sections renders without a site
// table.
const ReportSection* findSection(const ReportModel& m, size_t index) {
    return index < m.sections.size() ? &m.sections[index] : nullptr;
}

// A field is quoted only when it holds a comma, quote, CR or LF. Inner quotes are doubled, so a"b
// becomes "a""b".
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string o = "\"";
    for (char c : s) o += c == '"' ? std::string("\"\"") : std::string(1, c);
    return o + "\"";
}

// Fields are joined by commas, and each row ends in "\r\n", including the last row.
std::string csvRow(const std::vector<std::string>& fields) {
    std::string o;
    for (size_t i = 0; i < fields.size(); ++i) o += (i ? "," : "") + csvField(fields[i]);
    return o + "\r\n";
}

}  // namespace

// Only &, <, > and " are replaced. Other bytes, including multi-byte UTF-8, pass through
// unchanged. The attributes built in this file are all double-quoted.
std::string HtmlEscape(const std::string& text) {
    std::string o;
    for (char c : text) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

// Page order: heading, project, comments, warnings, site, air states, the remaining sections side
// by side, notes, then the chart.
std::string ReportHtml(const ReportModel& m, const std::string& chartSource) {
    std::string o = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(m.title) +
                    "</title></head><body>\n";
    // Title, program and file.
    o += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"bottom\">"
         "<span style=\"font-size:14pt; font-weight:bold\">" + HtmlEscape(m.title) + "</span></td>"
         "<td align=\"right\" valign=\"bottom\">" + HtmlEscape(m.caption) +
         (m.fileName.empty() ? std::string() : "<br>" + HtmlEscape(m.fileName)) + "</td></tr></table>\n";
    o += "<hr>\n";
    // The project in up to three pairs a row.
    if (!m.project.empty()) {
        constexpr size_t kPairsPerRow = 3;
        o += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">";
        // The entries fill rows of three. A short last row is padded with empty cells, so five
        // entries give a row of three and a row of two plus one empty cell.
        for (size_t i = 0; i < m.project.size(); i += kPairsPerRow) {
            o += "<tr>";
            for (size_t k = i; k < i + kPairsPerRow; ++k) {
                if (k < m.project.size())
                    o += "<td><b>" + HtmlEscape(m.project[k].first) + ":</b> " + HtmlEscape(m.project[k].second) +
                         "</td>";
                else
                    o += "<td></td>";
            }
            o += "</tr>";
        }
        o += "</table>\n";
    }
    if (!m.comments.empty()) o += "<p><i>" + withBreaks(m.comments) + "</i></p>\n";
    // Warnings first, so that no number is read without them.
    if (!m.warnings.empty()) {
        // The warnings box comes before any section or state table, so no figure appears above it.
        o += "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse:collapse; "
             "border-color:" + std::string(kWarningBorder) + "; border-style:solid\"><tr><td style=\"background-color:" +
             kWarningBackground + "\"><b>Warnings</b>";
        for (const std::string& w : m.warnings) o += "<br>&bull; " + HtmlEscape(w);
        o += "</td></tr></table>\n";
    }
    // Site and basis across the page.
    if (const ReportSection* site = findSection(m, 0)) o += sectionTable(*site, true) + "\n";
    // The air states.
    o += "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"margin-top:6px; border-collapse:collapse; "
         "border-color:" + std::string(kRuleColour) + "; border-style:solid\"><tr><th align=\"left\" style=\"background-color:" +
         kHeadBackground + "\" width=\"21%\">Air states</th>";
    for (const ReportColumn& c : m.states.columns)
        o += "<th align=\"right\" style=\"background-color:" + std::string(kHeadBackground) + "\">" + HtmlEscape(c.label) +
             "<br>" + HtmlEscape(ReportUnitLabel(c.unit)) + "</th>";
    o += "</tr>";
    for (const ReportStateRow& r : m.states.rows) {
        o += "<tr><td>" + HtmlEscape(r.label) + "</td>";
        // Bounded by both sizes, so a row with more values than columns never indexes past the
        // column list.
        for (size_t i = 0; i < r.values.size() && i < m.states.columns.size(); ++i)
            o += "<td align=\"right\" style=\"white-space:nowrap\">" +
                 HtmlEscape(ReportValueText(r.values[i], m.states.columns[i].unit)) + "</td>";
        o += "</tr>";
    }
    o += "</table>\n";
    // Airflow, coil and coolant side by side.
    o += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:6px\"><tr>";
    // With the usual three sections, 31 + 31 + 34 plus two 2% gaps make 100%. The modulo keeps the
    // index in range if there are more sections.
    constexpr int kColumnPercent[] = {31, 31, 34};
    for (size_t i = 1; i < m.sections.size(); ++i) {
        if (i > 1) o += "<td width=\"2%\"></td>";
        o += "<td valign=\"top\" width=\"" + std::to_string(kColumnPercent[(i - 1) % 3]) + "%\">" +
             sectionTable(m.sections[i]) + "</td>";
    }
    o += "</tr></table>\n";
    for (const std::string& n : m.notes) o += "<p><i>" + HtmlEscape(n) + "</i></p>\n";
    // The source is escaped like text because it goes into a double-quoted attribute.
    if (!chartSource.empty()) o += "<p><img src=\"" + HtmlEscape(chartSource) + "\" alt=\"Psychrometric chart\"></p>\n";
    return o + "</body></html>\n";
}

std::vector<ReportLine> ReportTextLines(const ReportModel& m) {
    std::vector<ReportLine> out;
    // Each heading is preceded by a blank line, which separates the blocks in plain text.
    auto heading = [&](const std::string& text) {
        out.push_back({rsPlain, ""});
        out.push_back({rsBold | rsUnderline, text});
    };
    out.push_back({rsBold | rsUnderline, m.title});
    out.push_back({rsPlain, m.caption});
    if (!m.fileName.empty()) out.push_back({rsPlain, "File: " + m.fileName});
    // Texts go in the unit's column, so that they never widen the numbers'.
    for (const auto& [label, text] : m.project) out.push_back({rsPlain, label + "\t\t" + text});
    if (!m.comments.empty()) out.push_back({rsItalic, m.comments});
    // Each warning is its own bold line, starting with kWarningPrefix.
    for (const std::string& w : m.warnings) out.push_back({rsBold, kWarningPrefix + w});
    for (const ReportSection& s : m.sections) {
        heading(s.title);
        for (const ReportItem& i : s.items)
            out.push_back({rsPlain, i.text.empty() ? i.label + "\t" + ReportValueText(i) + "\t" + ReportUnitLabel(i.unit)
                                                   : i.label + "\t\t" + i.text});
    }
    // The state table is turned on its side: each state becomes a heading with one label, value
    // and unit line per column.
    for (const ReportStateRow& r : m.states.rows) {
        heading(r.label);
        for (size_t i = 0; i < r.values.size() && i < m.states.columns.size(); ++i) {
            const ReportColumn& c = m.states.columns[i];
            out.push_back({rsPlain, c.label + "\t" + ReportValueText(r.values[i], c.unit) + "\t" + ReportUnitLabel(c.unit)});
        }
    }
    // The blank line is added only when there are notes, so a report without notes ends at its
    // last state.
    if (!m.notes.empty()) out.push_back({rsPlain, ""});
    for (const std::string& n : m.notes) out.push_back({rsItalic, n});
    return out;
}

// Writes three blocks separated by empty lines: the header lines, the air-state table, then the
// schedule.
std::string ReportCsv(const ReportModel& m) {
    std::string o = csvRow({m.title, m.caption});
    if (!m.fileName.empty()) o += csvRow({"File", m.fileName});
    for (const auto& [label, text] : m.project) o += csvRow({label, text});
    if (!m.comments.empty()) o += csvRow({"Comments", m.comments});
    for (const std::string& w : m.warnings) o += csvRow({"Warning", w});
    for (const std::string& n : m.notes) o += csvRow({"Note", n});
    o += "\r\n";
    // Each column header carries its unit in parentheses, for example "Dry bulb (°C)". A column
    // without a unit label keeps its bare label.
    std::vector<std::string> head{"Point", "Key"};
    for (const ReportColumn& c : m.states.columns) {
        const std::string unit = ReportUnitLabel(c.unit);
        head.push_back(unit.empty() ? c.label : c.label + " (" + unit + ")");
    }
    o += csvRow(head);
    for (const ReportStateRow& r : m.states.rows) {
        // The label is for reading and the key is stable for scripts. Values are formatted as the
        // report shows them, not raw reference values.
        std::vector<std::string> row{r.label, r.key};
        for (size_t i = 0; i < r.values.size() && i < m.states.columns.size(); ++i)
            row.push_back(ReportValueText(r.values[i], m.states.columns[i].unit));
        o += csvRow(row);
    }
    o += "\r\n" + csvRow({"Section", "Key", "Item", "Value", "Unit"});
    for (const ReportSection& s : m.sections)
        for (const ReportItem& i : s.items) o += csvRow({s.title, i.key, i.label, ReportValueText(i), ReportUnitLabel(i.unit)});
    return o;
}

}  // namespace velmora
