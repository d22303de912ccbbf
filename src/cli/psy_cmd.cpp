#include <cctype>
#include <istream>
#include <string_view>
#include <utility>
#include <ostream>
#include <sstream>

#include "cli.h"
#include "cli_output.h"
#include "option_value.h"
#include "common/text_util.h"
#include "common/errors.h"
#include "psy/air_state.h"
#include "psy/air_state_rows.h"
#include "psy/psychro.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

// A batch line longer than this is refused unread; no state needs a tenth of it.
constexpr size_t kMaxBatchLine = 4096;
// Bad input is quoted in messages up to this length.
constexpr size_t kShownTextLength = 40;

std::string shown(const std::string& text) {
    return text.size() <= kShownTextLength ? text : text.substr(0, kShownTextLength) + "...";
}

double number(const std::string& text, const char* what) {
    double v;
    if (!TryTextToFloat(text, v)) throw UsageError{std::string(what) + " '" + shown(text) + "' is not a number"};
    return v;
}

// Position of a property letter in the moist air state tool's codes; a
// pair's first value is the one whose letter comes first.
size_t letterIndex(char c) { return std::string_view(AirCombin::Codes).find(c); }

// MODE: a mode code, or the tool's two letters of the pair ("tb", "tf",
// "wf"...) with X1 and X2 in the letters' order (swapped says so).
int modeOf(const std::string& text, bool& swapped) {
    swapped = false;
    if (text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
        std::isalpha(static_cast<unsigned char>(text[1]))) {
        const int m = AirPairMode(text[0], text[1]);
        if (m < 0) throw UsageError{"MODE " + text + " is not a usable pair of the tool's letters (see --help)"};
        swapped = letterIndex(text[0]) > letterIndex(text[1]);
        return m;
    }
    long long m;
    try {
        m = TextToInt(text);
    } catch (const ConversionError&) {
        throw UsageError{"MODE '" + shown(text) + "' is neither a mode code nor a pair of letters"};
    }
    if (m < 0 || m > 255 || !IsValidPsyMode(static_cast<int>(m)))
        throw UsageError{"MODE " + shown(text) + " is not one of the 26 mode codes (see --help)"};
    return static_cast<int>(m);
}

std::string g10(double v) { return FormatFloat("%0.10g", v); }

// The quantities derived from a state (after the status, which they would
// overwrite): specific volume, degree of saturation, altitude of pa.
struct Derived {
    double va, mu, z;
};
Derived derivedOf(const AirStateRec& r) { return {r.va, DegreeOfSaturation(r), Altitude(r.pa)}; }

// A solved state: its status, and whether its pair pins it down poorly (only
// asked of a state the library gave, status 0).
struct Solved {
    AirStateRec r;
    int32_t status = psyOk;
    bool illConditioned = false;
};

std::string csvLine(const Solved& s) {
    const AirStateRec& r = s.r;
    std::string line;
    for (double v : {r.pa, r.db, r.wb, r.ha, r.wa, r.rh, r.td, r.pv, r.ps, r.ro, r.cp}) line += g10(v) + ",";
    line += std::to_string(s.status);
    const Derived d = derivedOf(r);
    for (double v : {d.va, d.mu, d.z}) line += "," + g10(v);
    line += s.illConditioned ? ",1" : ",0";
    return line;
}

std::string jsonOf(const Solved& s) {
    const AirStateRec& r = s.r;
    const Derived d = derivedOf(r);
    JsonObject o;
    o.Number("pa", r.pa).Number("db", r.db).Number("wb", r.wb).Number("ha", r.ha).Number("wa", r.wa);
    o.Number("rh", r.rh).Number("td", r.td).Number("pv", r.pv).Number("ps", r.ps).Number("ro", r.ro);
    o.Number("cp", r.cp).Number("va", d.va).Number("mu", d.mu).Number("z", d.z);
    o.Number("status", s.status).String("statusText", PsyStatusText(s.status)).Bool("illConditioned", s.illConditioned);
    return o.Text();
}

// A state from the arguments; MODE may be a letter pair in either order.
Solved solve(double P, double x1, double x2, const std::string& modeText) {
    bool swapped;
    const int mode = modeOf(modeText, swapped);
    if (swapped) std::swap(x1, x2);
    Solved s;
    s.status = SetState(s.r, P, x1, x2, mode);
    s.illConditioned = s.status == psyOk && IsIllConditioned(s.r, mode);
    return s;
}

constexpr const char* kIllConditionedWarning =
    "warning: this pair fixes the state poorly here: a change of either value by half a unit in its last\n"
    "shown place moves the dry or wet bulb by more than 0.1 K; give another pair where you can\n";

void table(std::ostream& out, const Solved& solved) {
    const AirStateRec& r = solved.r;
    const int32_t status = solved.status;
    struct Row { const char* caption; const char* fmt; double value; const char* unit; };
    const Derived d = derivedOf(r);
    constexpr double kGrainsPerKg = 7000;  // grains per pound in one kg/kg
    const Row rows[] = {
        {"Pressure", "%0.3f", r.pa, "kPa"},
        {"Dry Bulb", "%0.2f", r.db, "°C"},
        {"Wet Bulb", "%0.2f", r.wb, "°C"},
        {"Enthalpy", "%0.2f", r.ha, "kJ/kg"},
        {"Abs Humidity", "%0.4f", r.wa * 1000, "g/kg"},
        {"Abs Humidity", "%0.2f", r.wa * kGrainsPerKg, "gr/lb"},
        {"Rel Humidity", "%0.2f", r.rh * 100, "%"},
        {"Dew Point", "%0.2f", r.td, "°C"},
        {"Vap Pressure", "%0.4f", r.pv, "kPa"},
        {"Sat Pressure", "%0.4f", r.ps, "kPa"},
        {"Density", "%0.4f", r.ro, "kg/m³"},
        {"Specific Heat", "%0.4f", r.cp, "kJ/kg·K"},
        {"Spec Volume", "%0.4f", d.va, "m³/kg"},
        {"Deg Saturation", "%0.2f", d.mu * 100, "%"},
        {"Altitude", "%0.1f", d.z, "m"},
    };
    for (const Row& row : rows) {
        std::string c = row.caption;
        c.resize(15, ' ');
        std::string v = FormatFloat(row.fmt, row.value);
        if (v.size() < 12) v.insert(0, 12 - v.size(), ' ');
        out << c << v << "  " << row.unit << "\n";
    }
    out << "Status         " << status << " (" << PsyStatusText(status) << ")\n";
    if (solved.illConditioned) out << "Condition      ill-conditioned pair\n";
}

// One line of at most kMaxBatchLine bytes; the rest of a longer line is
// skipped without being kept. False at the end of the input.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kMaxBatchLine) line += static_cast<char>(c);
        else tooLong = true;
    }
    in.setstate(std::ios::eofbit);
    return any;
}

int batch(std::istream& in, std::ostream& out) {
    std::string line;
    bool tooLong = false;
    while (readLine(in, line, tooLong)) {
        if (tooLong) {
            out << "error,line too long (over " << kMaxBatchLine << " bytes)\n";
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ss(line);
        std::vector<std::string> f;
        std::string tok;
        while (ss >> tok) f.push_back(tok);
        try {
            if (f.size() != 4)
                throw UsageError{f.empty() ? "empty line" : "expected 4 values \"P X1 X2 MODE\", got " + std::to_string(f.size())};
            const double P = number(f[0], "P"), x1 = number(f[1], "X1"), x2 = number(f[2], "X2");
            out << csvLine(solve(P, x1, x2, f[3])) << "\n";
        } catch (const UsageError& e) {
            out << "error," << CsvField(e.message) << "\n";
        }
    }
    if (in.bad()) return 1;
    return 0;
}

}  // namespace

int RunPsy(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "--batch") return batch(in, out);
    std::vector<std::string> pos;
    bool csv = false, json = false;
    std::string altitude;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv") csv = true;
        else if (a == "--json") json = true;
        else if (a == "--altitude") {
            altitude = TakeOptionValue(args, i, a);
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) throw UsageError{"unknown option '" + a + "' for psy"};
        else pos.push_back(a);
    }
    // The pressure is given, or the standard atmosphere's at the altitude.
    if (!altitude.empty()) pos.insert(pos.begin(), "");
    if (pos.size() != 4)
        throw UsageError{altitude.empty() ? "psy needs P X1 X2 MODE (or --batch); try --help"
                                          : "psy --altitude M needs X1 X2 MODE; try --help"};
    const double P = altitude.empty() ? number(pos[0], "P") : AtmPressure(number(altitude, "altitude"));
    const double x1 = number(pos[1], "X1"), x2 = number(pos[2], "X2");
    if (csv && json) throw UsageError{"psy takes --csv or --json, not both"};
    const Solved s = solve(P, x1, x2, pos[3]);
    if (json) out << jsonOf(s) << "\n";
    else if (csv) out << csvLine(s) << "\n";
    else table(out, s);
    if (s.illConditioned) err << kIllConditionedWarning;
    return 0;
}

}  // namespace velmora::cli
