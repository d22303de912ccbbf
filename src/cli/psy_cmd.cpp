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
#include "cli_units.h"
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

// A value held in the first unit of type, in the system's unit.
double inSystem(UnitSystem u, UnitsType type, double v) { return ShowQuantity(u, type, 0, v, "", "").value; }

std::string csvLine(const Solved& solved, UnitSystem u) {
    const AirStateRec& r = solved.r;
    std::string s;
    const std::pair<double, UnitsType> record[] = {
        {r.pa, utPressure}, {r.db, utTemperature}, {r.wb, utTemperature}, {r.ha, utEnthalpy},
        {r.wa, utHumidity}, {r.rh, utProportion},  {r.td, utTemperature}, {r.pv, utPressure},
        {r.ps, utPressure}, {r.ro, utDensity},     {r.cp, utSpecificHeat}};
    for (const auto& [v, type] : record) s += g10(inSystem(u, type, v)) + ",";
    s += std::to_string(solved.status);
    const Derived d = derivedOf(r);
    for (const auto& [v, type] : {std::pair{d.va, utSpecificVol}, {d.mu, utProportion}, {d.z, utAltitude}})
        s += "," + g10(inSystem(u, type, v));
    s += solved.illConditioned ? ",1" : ",0";
    return s;
}

// JSON keeps SI, whatever the system typed in.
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

// The unit a typed value of a pair's letter is held in.
UnitsType letterType(char letter) {
    switch (letter) {
    case 't': case 'b': case 'd': return utTemperature;
    case 'h': return utEnthalpy;
    case 'w': return utHumidity;
    case 'v': case 's': return utPressure;
    case 'r': return utDensity;
    default: return utNone;  // rh: a fraction in both systems
    }
}

// The letters of a mode's pair, in X1, X2 order.
std::pair<char, char> pairLetters(int mode) {
    const std::string_view codes = AirCombin::Codes;
    for (char a : codes)
        for (char b : codes)
            if (letterIndex(a) < letterIndex(b) && AirPairMode(a, b) == mode) return {a, b};
    return {0, 0};
}

// A typed value of a letter in the system's unit, in the held unit.
double held(UnitSystem u, char letter, double typed) {
    const UnitsType type = letterType(letter);
    return type == utNone ? typed : ReadQuantity(u, type, 0, typed);
}

// A state from the arguments, typed in the system's units; MODE may be a
// letter pair in either order.
Solved solve(double P, double x1, double x2, const std::string& modeText, UnitSystem u) {
    bool swapped;
    const int mode = modeOf(modeText, swapped);
    if (swapped) std::swap(x1, x2);
    const auto [l1, l2] = pairLetters(mode);
    Solved s;
    s.status = SetState(s.r, ReadQuantity(u, utPressure, 0, P), held(u, l1, x1), held(u, l2, x2), mode);
    s.illConditioned = s.status == psyOk && IsIllConditioned(s.r, mode);
    return s;
}

constexpr const char* kIllConditionedWarning =
    "warning: this pair fixes the state poorly here: a change of either value by half a unit in its last\n"
    "shown place moves the dry or wet bulb by more than 0.1 K; give another pair where you can\n";

void table(std::ostream& out, const Solved& solved, UnitSystem u) {
    const AirStateRec& r = solved.r;
    const int32_t status = solved.status;
    struct Row { const char* caption; const char* fmt; double value; const char* unit; UnitsType type; };
    const Derived d = derivedOf(r);
    constexpr double kGramsPerKg = 1000;
    constexpr double kGrainsPerKg = 7000;  // grains per pound in one kg/kg
    constexpr double kPercent = 100;
    const bool ip = u == UnitSystem::IP;
    // The humidity ratio twice: g/kg and gr/lb in SI, gr/lb and lb/lb in IP.
    const Row humidity[] = {{"Abs Humidity", "%0.4f", r.wa * kGramsPerKg, "g/kg", utNone},
                            {"Abs Humidity", "%0.2f", r.wa * kGrainsPerKg, "gr/lb", utNone},
                            {"Abs Humidity", "%0.6f", r.wa, "lb/lb", utNone}};
    const Row rows[] = {
        {"Pressure", "%0.3f", r.pa, "kPa", utPressure},
        {"Dry Bulb", "%0.2f", r.db, "°C", utTemperature},
        {"Wet Bulb", "%0.2f", r.wb, "°C", utTemperature},
        {"Enthalpy", "%0.2f", r.ha, "kJ/kg", utEnthalpy},
        humidity[ip ? 1 : 0],
        humidity[ip ? 2 : 1],
        {"Rel Humidity", "%0.2f", r.rh * kPercent, "%", utNone},
        {"Dew Point", "%0.2f", r.td, "°C", utTemperature},
        {"Vap Pressure", "%0.4f", r.pv, "kPa", utPressure},
        {"Sat Pressure", "%0.4f", r.ps, "kPa", utPressure},
        {"Density", "%0.4f", r.ro, "kg/m³", utDensity},
        {"Specific Heat", "%0.4f", r.cp, "kJ/kg·K", utSpecificHeat},
        {"Spec Volume", "%0.4f", d.va, "m³/kg", utSpecificVol},
        {"Deg Saturation", "%0.2f", d.mu * kPercent, "%", utNone},
        {"Altitude", "%0.1f", d.z, "m", utAltitude},
    };
    for (const Row& row : rows) {
        std::string c = row.caption;
        c.resize(15, ' ');
        // IP keeps the SI rows' decimals: the table is for checking values.
        const ShownQuantity q = ShowQuantity(u, row.type, 0, row.value, row.fmt, row.unit);
        std::string v = FormatFloat(row.fmt, q.value);
        if (v.size() < 12) v.insert(0, 12 - v.size(), ' ');
        out << c << v << "  " << q.label << "\n";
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

int batch(std::istream& in, std::ostream& out, UnitSystem u) {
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
            out << csvLine(solve(P, x1, x2, f[3], u), u) << "\n";
        } catch (const UsageError& e) {
            out << "error," << CsvField(e.message) << "\n";
        }
    }
    if (in.bad()) return 1;
    return 0;
}

}  // namespace

int RunPsy(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::vector<std::string> pos;
    bool csv = false, json = false, batchAsked = false;
    std::string altitude;
    UnitSystem u = UnitSystem::SI;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv") csv = true;
        else if (a == "--json") json = true;
        else if (a == "--batch") batchAsked = true;
        else if (a == "--units" || a.rfind("--units=", 0) == 0) {
            u = ParseUnitsOption(a == "--units" ? TakeOptionValue(args, i, a)
                                                : a.substr(std::string("--units=").size()));
        }
        else if (a == "--altitude") {
            altitude = TakeOptionValue(args, i, a);
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) throw UsageError{"unknown option '" + a + "' for psy"};
        else pos.push_back(a);
    }
    if (batchAsked) {
        if (!pos.empty() || csv || json || !altitude.empty()) throw UsageError{"psy --batch takes only --units"};
        return batch(in, out, u);
    }
    // The pressure is given, or the standard atmosphere's at the altitude.
    if (!altitude.empty()) pos.insert(pos.begin(), "");
    if (pos.size() != 4)
        throw UsageError{altitude.empty() ? "psy needs P X1 X2 MODE (or --batch); try --help"
                                          : "psy --altitude M needs X1 X2 MODE; try --help"};
    // The altitude is typed in the system's unit, P is then in its pressure unit.
    const double P = altitude.empty()
                         ? number(pos[0], "P")
                         : inSystem(u, utPressure,
                                    AtmPressure(ReadQuantity(u, utAltitude, 0, number(altitude, "altitude"))));
    const double x1 = number(pos[1], "X1"), x2 = number(pos[2], "X2");
    if (csv && json) throw UsageError{"psy takes --csv or --json, not both"};
    const Solved solved = solve(P, x1, x2, pos[3], u);
    if (json) out << jsonOf(solved) << "\n";
    else if (csv) out << csvLine(solved, u) << "\n";
    else table(out, solved, u);
    if (solved.illConditioned) err << kIllConditionedWarning;
    return 0;
}

}  // namespace velmora::cli
