/*
 * Builds the design-condition report of a weather year twice over: as column-aligned text in a
 * chosen unit system and as SI JSON. Both outputs start from build, which gathers the climate
 * summary, one cooling design per entry of kReportExceedances and the humid designs at the same
 * exceedances. Each output then formats that same Report, so the two always describe the same
 * numbers. Values that could not be computed become "-" in the text and null in the JSON through
 * the tenth/jtenth pair.
 */
#include "sitedata/climate_report.h"

#include "common/json_object.h"
#include "common/json_text.h"
#include "common/text_util.h"

#include <cmath>
#include <vector>

#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/humid_design.h"
#include "units/number_text.h"
#include "units/unit_system.h"

namespace velmora {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr double kPercent = 100.0;
constexpr double kGramsPerKg = 1000.0;
constexpr size_t kValueColumn = 16;  // text columns of the aligned report
constexpr size_t kNoteColumn = 32;

// s followed by blanks up to `column` characters ("°" counts as one).
std::string padded(const std::string& s, size_t column) {
    size_t chars = 0;
    // Counts UTF-8 characters rather than bytes by skipping continuation bytes (10xxxxxx), so
    // "°C", three bytes, counts as two and its row still lines up. A string already at or past the
    // column gets one blank so caption and value never touch.
    for (char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return chars < column ? s + std::string(column - chars, ' ') : s + " ";
}

// Text and JSON differ only in what stands for a non-finite value: "-" for a reader, null for a
// parser.
std::string tenth(double v) { return std::isfinite(v) ? FormatFloat("%0.1f", RoundToTenth(v)) : "-"; }
std::string jtenth(double v) { return std::isfinite(v) ? FormatFloat("%0.1f", RoundToTenth(v)) : "null"; }
std::string jnum(double v) { return JsonNumber(v, 12); }

// 33.45N, 111.98W, 7W: degrees or hours with the side instead of a sign.
std::string sided(const char* format, double v, char plus, char minus) {
    // The letter replaces the sign, so -111.98 with 'E'/'W' gives "111.98W"; zero takes the plus
    // letter.
    return FormatFloat(format, std::fabs(v)) + (v < 0 ? minus : plus);
}

// Fractions become percent with %g, so 0.004 prints "0.4 %" and 0.02 prints "2 %" without trailing
// zeros.
std::string percentText(double fraction) { return FormatFloat("%g", fraction * kPercent) + " %"; }

// Any format other than EPW is named TMY3.
const char* formatName(WeatherFormat f) { return f == WeatherFormat::Epw ? "EPW" : "TMY3"; }

std::string placeText(const WeatherLocation& l) {
    // As the file has it, but safe to print on a terminal.
    std::string s = EscapeControls(l.name);
    // Region and country are appended only when present, so a missing part leaves no dangling
    // comma.
    for (const std::string* part : {&l.region, &l.country})
        if (!part->empty()) s += ", " + EscapeControls(*part);
    return s;
}

struct Report {
    ClimateSummary summary;
    std::vector<CoolingDesign> cooling;
    std::vector<HumidDesign> humid;
};

Report build(const WeatherYear& year) {
    Report r{SummarizeClimate(year), {}, {}};
    // The humid designs take all the exceedances in one call, over one ClimateHours built here;
    // the cooling designs are computed one exceedance at a time.
    for (double e : kReportExceedances) r.cooling.push_back(CoolingDesignAt(year, e));
    r.humid = HumidDesignsOf(year, ClimateHours(year), {std::begin(kReportExceedances), std::end(kReportExceedances)});
    return r;
}

std::string hoursText(int n) { return "(" + std::to_string(n) + " hours)"; }
// Humidity ratio in g/kg to 0.1 for the text; kg/kg to 0.0001 in JSON.
std::string gramsTenth(double W) { return tenth(W * kGramsPerKg); }
// Four decimals of kg/kg keep the same resolution as 0.1 g/kg.
std::string jhumidity(double W) { return std::isfinite(W) ? FormatFloat("%0.4f", W) : "null"; }

void addCoincident(JsonObject& o, const char* name, const CoincidentDesign& c) {
    o.Add(name, jtenth(c.value))
        .Add("meanCoincidentDryBulb", jtenth(c.meanCoincidentDryBulb))
        .Add("hoursInBand", std::to_string(c.hoursInBand));
}

}  // namespace


std::string ClimateText(const WeatherYear& year, UnitSystem units) {
    const Report r = build(year);
    // Values held in the first unit of their type, shown in the system's.
    auto in = [&](UnitsType type, double v) { return tenth(ShowQuantity(units, type, 0, v, "", "").value); };
    auto t = [&](double v) { return in(utTemperature, v); };
    // deg carries a leading blank for appending after a value; degText is the bare label for use
    // inside a note.
    const std::string deg = " " + QuantityLabel(units, utTemperature, 0, "°C");
    const std::string degText = QuantityLabel(units, utTemperature, 0, "°C");
    const ClimateSummary& s = r.summary;
    const WeatherLocation& l = year.location;
    std::string o;
    // The caption is padded to column 16 and, when there is a note, the caption plus value to
    // column 32, so notes align even when values differ in width.
    auto row = [&](const std::string& caption, const std::string& value, const std::string& note = {}) {
        std::string line = padded(caption, kValueColumn) + value;
        if (!note.empty()) line = padded(line, kNoteColumn) + note;
        o += line + "\n";
    };
    row("Weather file", year.source + " (" + formatName(year.format) + ")");
    row("Place", placeText(l));
    if (!l.stationId.empty()) row("Station", l.stationId);
    row("Latitude", sided("%0.2f", l.latitude, 'N', 'S'));
    row("Longitude", sided("%0.2f", l.longitude, 'E', 'W'));
    row("TimeZone", sided("%g", l.timeZone, 'E', 'W'));
    row("Altitude", FormatFloat("%0.0f", ShowQuantity(units, utAltitude, 0, l.elevation, "", "").value) + " " +
                        QuantityLabel(units, utAltitude, 0, "m"));
    row("Hours", std::to_string(s.hours));
    for (const CoolingDesign& c : r.cooling)
        row("Cooling " + percentText(c.exceedance), t(c.dryBulb) + "/" + t(c.meanCoincidentWetBulb) + deg,
            "dry bulb exceeded in " + percentText(c.exceedance) + " of the hours / mean coincident wet bulb (" +
                std::to_string(c.hoursInBand) + " hours)");
    for (const HumidDesign& h : r.humid)
        row("Wet Bulb " + percentText(h.exceedance),
            t(h.wetBulb.value) + "/" + t(h.wetBulb.meanCoincidentDryBulb) + deg,
            "evaporation: wet bulb exceeded in " + percentText(h.exceedance) +
                " of the hours / mean coincident dry bulb " + hoursText(h.wetBulb.hoursInBand));
    for (const HumidDesign& h : r.humid)
        row("Dew Point " + percentText(h.exceedance),
            t(h.dewPoint.value) + "/" + t(h.dewPoint.meanCoincidentDryBulb) + deg,
            "dehumidification: dew point exceeded in " + percentText(h.exceedance) + " of the hours (" +
                (units == UnitSystem::SI ? gramsTenth(h.humidityRatio) : in(utHumidity, h.humidityRatio)) + " " +
                QuantityLabel(units, utHumidity, 1, "g/kg") + ") / mean coincident dry bulb " +
                hoursText(h.dewPoint.hoursInBand));
    for (const HumidDesign& h : r.humid)
        row("Enthalpy " + percentText(h.exceedance),
            in(utEnthalpy, h.enthalpy.value) + "/" + t(h.enthalpy.meanCoincidentDryBulb),
            "enthalpy (" + QuantityLabel(units, utEnthalpy, 0, "kJ/kg") + ") exceeded in " + percentText(h.exceedance) +
                " of the hours / mean coincident dry bulb (" + degText + ") " + hoursText(h.enthalpy.hoursInBand));
    row("Heating", t(s.heatDryBulb) + deg, "dry bulb with 0.4 % of the hours colder");
    row("Wind Speed", in(utVelocity, s.windSpeed) + " " + QuantityLabel(units, utVelocity, 0, "m/s"),
        "mean of the hours around the 0.4 % dry bulb");
    row("Max DryBulb", t(s.maxDryBulb) + deg);
    row("Min DryBulb", t(s.minDryBulb) + deg);
    // hottestMonth is 1..12 from the summary, hence the -1 into the month names.
    row("DB Range", in(utTemperatureChange, s.dailyRange) + deg,
        std::string("mean daily range in ") + kMonthNames[s.hottestMonth - 1] +
                                                    ", the hottest month");
    row("Screening", s.passed ? "passed" : "failed: " + s.screening);
    o += "Typical-year values: statistics of one year of hourly data, not multi-year design values.\n";
    // The extra line appears only for a failing file, after the reasons shown on the Screening
    // row.
    if (!s.passed) o += "The locations database gives no design values for a file that fails the screening.\n";
    return o;
}

std::string ClimateJson(const WeatherYear& year) {
    const Report r = build(year);
    const ClimateSummary& s = r.summary;
    const WeatherLocation& l = year.location;
    JsonObject o(JsonObject::Layout::OneMemberPerLine);
    const auto field = [&o](const char* name, const std::string& value) { o.Add(name, value); };
    field("file", JsonString(year.source));
    field("format", JsonString(formatName(year.format)));
    // Location numbers keep full precision through jnum; measured values below go out rounded to
    // 0.1.
    field("location", JsonObject()
                          .Add("name", JsonString(l.name))
                          .Add("region", JsonString(l.region))
                          .Add("country", JsonString(l.country))
                          .Add("station", JsonString(l.stationId))
                          .Add("latitude", jnum(l.latitude))
                          .Add("longitude", jnum(l.longitude))
                          .Add("timeZone", jnum(l.timeZone))
                          .Add("altitude", jnum(l.elevation))
                          .Text());
    field("hours", std::to_string(s.hours));
    field("coolDryBulb", jtenth(s.coolDryBulb));
    field("coolWetBulb", jtenth(s.coolWetBulb));
    field("heatDryBulb", jtenth(s.heatDryBulb));
    field("windSpeed", jtenth(s.windSpeed));
    field("maxDryBulb", jtenth(s.maxDryBulb));
    field("minDryBulb", jtenth(s.minDryBulb));
    field("dailyRange", jtenth(s.dailyRange));
    field("hottestMonth", std::to_string(s.hottestMonth));
    field("hoursInBand", std::to_string(s.hoursInBand));
    field("pressuresFilled", std::to_string(s.pressuresFilled));
    // Add takes ready JSON text, so true/false go in bare while strings pass through JsonString.
    field("screening",
          JsonObject().Add("passed", s.passed ? "true" : "false").Add("reason", JsonString(s.screening)).Text());
    std::vector<std::string> cooling;
    for (const CoolingDesign& c : r.cooling)
        cooling.push_back(JsonObject()
                              .Add("exceedance", jnum(c.exceedance))
                              .Add("dryBulb", jtenth(c.dryBulb))
                              .Add("wetBulb", jtenth(c.meanCoincidentWetBulb))
                              .Add("hoursInBand", std::to_string(c.hoursInBand))
                              .Text());
    field("cooling", JsonArray(cooling));
    // One list per family of humid design conditions, in the order of the
    // exceedances.
    auto humidList = [&](auto item) {
        std::vector<std::string> items;
        for (const HumidDesign& h : r.humid) {
            JsonObject o;
            o.Add("exceedance", jnum(h.exceedance));
            item(o, h);
            items.push_back(o.Text());
        }
        return JsonArray(items);
    };
    field("evaporation", humidList([](JsonObject& o, const HumidDesign& h) { addCoincident(o, "wetBulb", h.wetBulb); }));
    field("dehumidification", humidList([](JsonObject& o, const HumidDesign& h) {
              addCoincident(o, "dewPoint", h.dewPoint);
              o.Add("humidityRatio", jhumidity(h.humidityRatio));
          }));
    field("enthalpy", humidList([](JsonObject& o, const HumidDesign& h) { addCoincident(o, "enthalpy", h.enthalpy); }));
    // Written as literal JSON text because every value in this output is SI, whatever units
    // ClimateText was given.
    field("units", "{\"altitude\": \"m\", \"dryBulb\": \"degC\", \"wetBulb\": \"degC\", \"dewPoint\": \"degC\", "
                   "\"dailyRange\": \"K\", \"windSpeed\": \"m/s\", \"humidityRatio\": \"kg/kg\", "
                   "\"enthalpy\": \"kJ/kg\", \"exceedance\": \"fraction\"}");
    return o.Text();
}

}  // namespace velmora
