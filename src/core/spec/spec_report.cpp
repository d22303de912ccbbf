/*
 * Turns a specification into styled report lines, the same lines as aligned plain text, a
 * comma-separated clipboard block and a JSON object. BuildReportLines writes tab-separated name,
 * value and unit columns, which ReportPlainText then measures and pads, so the layout rests on
 * those tabs; tabs in user text are replaced by blanks. An absent or non-finite number shows as a
 * dash in the report and as null in JSON, and a very large one switches to %g. Both the report and
 * the JSON run CheckSpecification and SuctionOf themselves.
 */
#include "spec/spec_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "common/json_object.h"
#include "common/json_text.h"
#include "common/version.h"
#include "psy/air_state.h"
#include "spec/spec_check.h"
#include "spec/suction_state.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// The format with its one conversion replaced by text ("%%" becomes "%").
std::string substituteConversion(std::string_view fmt, std::string_view text) {
    // A conversion runs from '%' up to and including its first letter, so flags, width and
    // precision go with it; "Pressure\t%0.3f\tkPa" with "—" gives "Pressure\t—\tkPa".
    std::string out;
    bool done = false;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        // "%%" is kept as one literal percent, so "Fresh Air\t%0.1f\t%%" still ends with "%".
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < fmt.size() && !std::isalpha(static_cast<unsigned char>(fmt[j]))) ++j;
        if (!done) out += text;
        done = true;
        i = j;
    }
    return out;
}

}  // namespace

namespace {
// At or above this magnitude a value is printed with %g; otherwise 1e15 with "%0.3f" would print
// as 1000000000000000.000.
constexpr double kLargestFixedValue = 1e15;
// A note of the report that comes from data (a refrigerant's name, a data
// file's complaint) is wrapped to this many characters a line.
constexpr size_t kNoteWidth = 72;
// A refrigerant name is cut to its first wrapped line at this width in the Type row.
constexpr size_t kShownNameWidth = 24;

// text in lines of at most width characters (UTF-8 code points), broken at
// blanks; a word longer than a line is cut.
std::vector<std::string> wrapText(const std::string& text, size_t width) {
    // Starts with one empty line, so empty text yields one empty line and front() is always valid.
    std::vector<std::string> lines(1);
    size_t used = 0;  // characters in the last line
    size_t i = 0;
    while (i < text.size()) {
        // A word runs to the next blank; two blanks in a row give an empty word, which adds a
        // blank of its own and so keeps the spacing.
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, end - i);
        size_t chars = 0;
        // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx).
        for (char c : word) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // A word that does not fit after a blank starts a new line, and the blank is not carried
        // over.
        if (used > 0 && used + 1 + chars > width) {
            lines.emplace_back();
            used = 0;
        } else if (used > 0) {
            lines.back() += ' ';
            ++used;
        }
        // Bytes are copied one at a time, but a break is made only before a lead byte, so a
        // multibyte character is never split; at width 72 a 100-character word gives lines of 72
        // and 28.
        for (size_t k = 0; k < word.size(); ++k) {
            const bool start = (static_cast<unsigned char>(word[k]) & 0xC0) != 0x80;
            if (start && used == width) {
                lines.emplace_back();
                used = 0;
            }
            lines.back() += word[k];
            used += start;
        }
        i = end + 1;
    }
    return lines;
}
// The report format with its number as "%0.6g".
std::string wideFormat(const char* fmt) {
    std::string f = fmt;
    const auto p = f.find("%0.");
    // Replaces the five characters after "%0." starts, such as "%0.3f", so 2.5e15 prints as
    // 2.5e+15.
    if (p != std::string::npos && p + 5 <= f.size()) f.replace(p, 5, "%0.6g");
    return f;
}
}  // namespace

std::vector<ReportLine> BuildReportLines(const Specification& s, const RefrigLib& lib, const std::string& caption) {
    std::vector<ReportLine> r;
    auto add = [&](unsigned style, std::string text) { r.push_back({style, std::move(text)}); };
    // An undefined quotient shows as a dash, never as a number; a value too
    // large for its fixed decimals in E notation, so that no line runs to
    // hundreds of digits.
    auto num = [&](const char* fmt, std::optional<double> v) {
        // A missing value keeps the row's label and unit, with the dash standing in the value
        // column.
        if (!v || !std::isfinite(*v)) add(rsPlain, substituteConversion(fmt, kUndefinedText));
        else add(rsPlain, std::fabs(*v) < kLargestFixedValue ? FormatFloat(fmt, *v) : FormatFloat(wideFormat(fmt), *v));
    };
    auto pair = [&](const char* name, const AirStateRec& st) {
        // Dry and wet bulb share one format, so a huge value in either switches the whole row to
        // %g.
        const bool fixed = std::fabs(st.db) < kLargestFixedValue && std::fabs(st.wb) < kLargestFixedValue;
        add(rsPlain, std::string(name) + "\t" + FormatDbWb(st, fixed ? "%0.1f" : "%0.6g") + "\t°C");
    };
    add(rsBold | rsUnderline, "Velmora Specification");
    add(rsPlain, caption);
    add(rsPlain, "");
    // The job's project data heads the report; its text is the user's, so
    // it stays out of the aligned columns.
    if (const ProjectInfo& pr = s.Project; !pr.Empty()) {
        const std::pair<const char*, const std::string*> entries[] = {
            {"Project", &pr.Name}, {"Number", &pr.Number}, {"Date", &pr.Date}, {"Author", &pr.Author},
            {"Company", &pr.Company}};
        // A tab would start a column: the user's text shows it as a blank.
        auto noTabs = [](std::string t) {
            std::replace(t.begin(), t.end(), '\t', ' ');
            return t;
        };
        // Empty project fields are left out.
        for (const auto& [label, value] : entries)
            if (!value->empty()) add(rsPlain, std::string(label) + ": " + noTabs(*value));
        size_t start = 0;
        // Each line of the comments becomes an italic row; start <= size lets a trailing "\n" give
        // a last empty row, so "a\n" gives "a" and "".
        while (!pr.Comments.empty() && start <= pr.Comments.size()) {
            const size_t end = std::min(pr.Comments.find('\n', start), pr.Comments.size());
            add(rsItalic, noTabs(pr.Comments.substr(start, end - start)));
            start = end + 1;
        }
        add(rsPlain, "");
    }
    // What the check finds comes first, so that no number below is read
    // without it.
    const std::vector<SpecProblem> problems = CheckSpecification(s);
    for (const SpecProblem& p : problems)
        for (const std::string& line : wrapText(kWarningPrefix + p.message, kNoteWidth)) add(rsBold, line);
    const bool dx = s.Coolant == coolDirectExpansion;
    const SuctionState suction = SuctionOf(s, lib);
    // Suction warnings are reported only for a direct-expansion coil, even though SuctionOf is
    // computed for every coolant.
    if (dx && !suction.warning.empty())
        for (const std::string& line : wrapText(kWarningPrefix + suction.warning, kNoteWidth)) add(rsBold, line);
    // One blank line follows the warnings only when any were added.
    if (!problems.empty() || (dx && !suction.warning.empty())) add(rsPlain, "");
    add(rsBold, "Barometer");
    num("Pressure\t%0.3f\tkPa", s.BP);
    num("Altitude\t%0.0f\tm", s.SiteAltitude);
    add(rsPlain, "");
    add(rsBold, "Air");
    num("Inlet AirFlow\t%0.3f\tm³/s", s.Qai);
    num("Outlet AirFlow\t%0.3f\tm³/s", s.Qao);
    num("Massflow\t%0.3f\tkg/s", s.ma);
    num("Fresh Air\t%0.1f\t%%", s.FreshAir * 100);
    pair("Ambient", s.Ambient);
    pair("SetPoint", s.SetPoint);
    pair("On-Coil", s.OnCoil);
    pair("Off-Coil", s.OffCoil);
    add(rsPlain, "");
    if (s.Coolant == coolChilledWater) {
        add(rsBold, "Water");
        num("Water In\t%0.3f\t°C", s.Twi);
        num("Water Out\t%0.3f\t°C", s.Two);
        num("Heat Capacity\t%0.3f\tkJ/kgK", s.cpw);
        num("Massflow\t%0.3f\tkg/s", s.mw);
    } else {
        add(rsBold, "Refrigerant");
        // A zero or absent glide shows as a plain Suction row with no bubble point.
        const bool glides = suction.glide && *suction.glide != 0;
        // A blend boils from its bubble point up to its dew point at one pressure.
        num(glides ? "Suction (dew point)\t%0.3f\t°C" : "Suction\t%0.3f\t°C", suction.dewTemperature);
        if (suction.pressure) num("Suction Pressure\t%0.1f\tkPa", *suction.pressure);
        else add(rsPlain, std::string("Suction Pressure\t") + kUndefinedText + "\tkPa");
        if (glides) {
            // bubbleTemperature is dereferenced under the glide test alone, so it has to be set
            // whenever glide is nonzero.
            num("Bubble Point\t%0.3f\t°C", *suction.bubbleTemperature);
            num("Temperature Glide\t%0.2f\tK", *suction.glide);
        }
        // A name from a file may be of any length: its first line only.
        add(rsPlain, "Type\t" + wrapText(s.Refrigerant, kShownNameWidth).front() + "\t ");
    }
    add(rsPlain, "");
    add(rsBold, "Performance");
    if (const std::string dry = DryCoilReason(s); !dry.empty())
        for (const std::string& line : wrapText(dry, kNoteWidth)) add(rsPlain, line);
    num("Apparatus Dewpoint\t%0.2f\t°C", s.ADP.db);
    num("Bypass Factor\t%0.1f\t%%", s.BF * 100);
    num("Sensible Heat Ratio\t%0.3f\t ", s.SHR);
    num("Total Duty\t%0.1f\tkW", s.Qt);
    num("Sensible Duty\t%0.1f\tkW", s.Qs);
    num("Latent Duty\t%0.1f\tkW", s.LatentDuty());
    num("Condensate\t%0.4f\tkg/s", s.CondensateFlow());
    add(rsPlain, "");
    add(rsItalic, "Produced with " + std::string(kProductName) + ". © " + std::to_string(kReportYear) + " " + kMakerName);
    return r;
}

namespace {
// Display width in characters of UTF-8 text.
size_t width(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::string ReportPlainText(const std::vector<ReportLine>& lines) {
    // Columns: name left-aligned, value right-aligned, unit.
    size_t nameW = 0, valueW = 0;
    // The first pass sizes both columns over every tabbed line; headings and notes without tabs do
    // not affect the widths.
    for (const auto& l : lines) {
        const auto t1 = l.text.find('\t');
        if (t1 == std::string::npos) continue;
        const auto t2 = l.text.find('\t', t1 + 1);
        nameW = std::max(nameW, width(l.text.substr(0, t1)));
        valueW = std::max(valueW, width(l.text.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1)));
    }
    std::string out;
    for (const auto& l : lines) {
        const auto t1 = l.text.find('\t');
        if (t1 == std::string::npos) {
            out += l.text + "\n";
            // An underlined line gets a row of '=' as wide as its text in code points.
            if (l.style & rsUnderline) out += std::string(width(l.text), '=') + "\n";
            continue;
        }
        const auto t2 = l.text.find('\t', t1 + 1);
        const std::string name = l.text.substr(0, t1);
        const std::string value = l.text.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1);
        const std::string unit = t2 == std::string::npos ? "" : l.text.substr(t2 + 1);
        // The name area is nameW + 2 columns, and the value is right-aligned in valueW; with nameW
        // 19, "Pressure" gets 13 blanks after it.
        std::string line = "  " + name + std::string(nameW - width(name) + 2, ' ') +
                           std::string(valueW - width(value), ' ') + value + " " + unit;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string ClipboardText(const Specification& s) {
    // FreshAir is written as the fraction, not the percentage the report shows; air states use
    // FormatDbWb at two decimals.
    const std::string nl = "\r\n";
    return "Velmora Specification" + nl + FormatFloat("Barometer,%0.3f", s.BP) + nl +
           FormatFloat("AirFlow,%0.3f", s.Qai) + nl + FormatFloat("FreshAir,%0.3f", s.FreshAir) + nl +
           FormatFloat("ADP,%0.2f", s.ADP.db) + nl + FormatFloat("BF,%0.3f", s.BF) + nl +
           FormatFloat("TotalDuty,%0.3f", s.Qt) + nl + FormatFloat("WaterIn,%0.3f", s.Twi) + nl + "Ambient," +
           FormatDbWb(s.Ambient, "%0.2f") + nl + "SetPoint," + FormatDbWb(s.SetPoint, "%0.2f") + nl + "OnCoil," +
           FormatDbWb(s.OnCoil, "%0.2f") + nl + "OffCoil," + FormatDbWb(s.OffCoil, "%0.2f");
}

namespace {
// JSON has no infinity or NaN: an undefined value is null.
std::string jnum(std::optional<double> v) { return v && std::isfinite(*v) ? JsonNumber(*v, 12) : "null"; }
std::string jstate(const AirStateRec& r) {
    // Every air-state property becomes a member, and a non-finite one becomes null.
    const std::pair<const char*, double> f[] = {{"pa", r.pa}, {"db", r.db}, {"wb", r.wb}, {"ha", r.ha},
                                                {"wa", r.wa}, {"rh", r.rh}, {"td", r.td}, {"pv", r.pv},
                                                {"ps", r.ps}, {"ro", r.ro}, {"cp", r.cp}, {"va", r.va}};
    JsonObject o;
    for (const auto& [name, value] : f) o.Add(name, jnum(value));
    return o.Text();
}
}  // namespace

std::string SpecificationJson(const Specification& s, const RefrigLib& lib, const std::vector<std::string>& loadWarnings) {
    // One member per line at the top level; the nested objects use the default layout.
    JsonObject o(JsonObject::Layout::OneMemberPerLine);
    const auto field = [&o](const char* name, const std::string& value) { o.Add(name, value); };
    // Values given to field are already JSON text: strings go through JsonString, numbers through
    // jnum.
    field("AirflowHeld", s.AirflowHeld ? "true" : "false");
    field("BP", jnum(s.BP));
    field("SiteAltitude", jnum(s.SiteAltitude));
    field("Ambient", jstate(s.Ambient));
    field("SetPoint", jstate(s.SetPoint));
    field("OnCoil", jstate(s.OnCoil));
    field("OffCoil", jstate(s.OffCoil));
    field("ADP", jstate(s.ADP));
    field("BF", jnum(s.BF));
    field("FreshAir", jnum(s.FreshAir));
    field("ma", jnum(s.ma));
    field("Qai", jnum(s.Qai));
    field("Qao", jnum(s.Qao));
    field("Qs", jnum(s.Qs));
    field("Qt", jnum(s.Qt));
    field("SHR", jnum(s.SHR));
    field("Coolant", std::to_string(s.Coolant));
    field("Twi", jnum(s.Twi));
    field("Two", jnum(s.Two));
    field("mw", jnum(s.mw));
    field("cpw", jnum(s.cpw));
    field("Refrigerant", JsonString(s.Refrigerant));
    const SuctionState suction = SuctionOf(s, lib);
    const auto opt = [](const std::optional<double>& v) { return v ? jnum(*v) : std::string("null"); };
    // Suction and SuctionPressure repeat the SuctionState values at the top level.
    field("Suction", jnum(suction.dewTemperature));
    field("SuctionPressure", opt(suction.pressure));
    field("SuctionState", JsonObject()
                              .Add("refrigerant", JsonString(suction.computedOn))
                              .Add("dewTemperature", jnum(suction.dewTemperature))
                              .Add("dewPressure", opt(suction.pressure))
                              .Add("bubbleTemperature", opt(suction.bubbleTemperature))
                              .Add("glide", opt(suction.glide))
                              .Add("warning", suction.warning.empty() ? "null" : JsonString(suction.warning))
                              .Text());
    field("DryAirMassFlow", jnum(s.DryAirMassFlow()));
    field("Condensate", jnum(s.CondensateFlow()));
    field("Ql", jnum(s.LatentDuty()));
    field("DryCoil", s.IsDryCoil() ? "true" : "false");
    const std::string dry = DryCoilReason(s);
    field("DryCoilReason", dry.empty() ? "null" : JsonString(dry));
    const ProjectInfo& pr = s.Project;
    field("Project", JsonObject()
                         .Add("name", JsonString(pr.Name))
                         .Add("number", JsonString(pr.Number))
                         .Add("comments", JsonString(pr.Comments))
                         .Add("date", JsonString(pr.Date))
                         .Add("author", JsonString(pr.Author))
                         .Add("company", JsonString(pr.Company))
                         .Text());
    field("Site", JsonObject()
                      .Add("place", JsonString(s.Site.Place))
                      .Add("database", JsonString(s.Site.Database))
                      .Add("outdoorSource", JsonString(s.Site.OutdoorSource))
                      .Text());
    // Load warnings come first, then the check's problem messages, each encoded as a JSON string.
    std::vector<std::string> all = loadWarnings;
    for (const SpecProblem& p : CheckSpecification(s)) all.push_back(p.message);
    std::vector<std::string> warnings;
    for (const std::string& w : all) warnings.push_back(JsonString(w));
    field("warnings", JsonArray(warnings));
    return o.Text();
}

}  // namespace velmora
