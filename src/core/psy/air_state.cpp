#include "psy/air_state.h"

#include <cmath>
#include <limits>

#include "common/errors.h"
#include "units/entry_number.h"
#include "units/number_text.h"
#include "units/units.h"

namespace velmora {
namespace {
constexpr int kGramsPerKgUnit = 1;  // the humidity list's g/kg
}  // namespace

double SaturationHumidityRatio(double t, double P) {
    double A, B, C;
    if (t < -40) { A = 0.57346348; B = 20.457057; C = 255.37923; }
    else if (t < 0) { A = 0.61117891; B = 22.382872; C = 271.76805; }
    else if (t <= 40) { A = 0.61084581; B = 17.33014; C = 238.14596; }
    else if (t <= 90) { A = 0.60102187; B = 16.908548; C = 229.68175; }
    else { A = 0.61077082; B = 16.809769; C = 228.70585; }
    const double es = A * std::exp(B * t / (t + C));
    const double pw = 1.0039 * es;
    const double d = P - pw;
    const double r = 0.6219773790951638 * pw / d;
    if (d == 0 || !std::isfinite(r) || !std::isfinite(es)) return 0.01;
    return r;
}

std::string SetStateFromText(std::string_view text, AirStateRec& state, double P, double RH, int32_t* status,
                             int temperatureUnit) {
    const UnitsConversion unit = GetUnitsConversion(utTemperature, temperatureUnit, kCelsiusUnit);
    const auto typed = [&](double celsius) { return ToDisplayUnits(celsius, unit.factor, unit.offset); };
    const auto c1 = [&](double celsius) { return FormatFloat("%0.1f", typed(celsius)) + " " + unit.label; };
    const auto slash = text.find('/');
    const bool hasWb = slash != std::string_view::npos;
    const double dbTyped = EntryNumberOrThrow(hasWb ? text.substr(0, slash) : text, "the dry bulb");
    const double db = FromDisplayUnits(dbTyped, unit.factor, unit.offset);
    double wb = hasWb ? FromDisplayUnits(EntryNumberOrThrow(text.substr(slash + 1), "the wet bulb"), unit.factor,
                                         unit.offset)
                      : 0.0;
    std::string note;
    // Refused, never moved to the limit: a typed 150 °C is a typing error.
    // The limits are checked as the unit shows them, to a tenth, so that a
    // limit typed in °F is not lost to the conversion's rounding.
    const auto tenth = [&](double celsius) { return std::round(typed(celsius) * 10) / 10; };
    const InputRange typedRange{tenth(kTextDryBulbMin), tenth(kTextDryBulbMax), false};
    if (!typedRange.Contains(dbTyped))
        throw ConversionError(RangeMessage(dbTyped, typedRange, "dry bulb", " " + unit.label) + "...");
    if (hasWb) {
        if (wb > db) {
            if (note.empty()) note = "The wet bulb is above the dry bulb: the saturated state at " + c1(db) + " is used.";
            wb = db;
        }
        const double wbMin = WetBulb(P, db, kTextDriestRh, pairDbRh);
        if (!(wb >= wbMin)) {
            if (note.empty())
                note = "The wet bulb " + c1(wb) + " is below that of the driest air (1 % relative humidity): " +
                       c1(wbMin) + " is used.";
            wb = wbMin;
        }
    } else {
        wb = WetBulb(P, db, RH, pairDbRh);
    }
    const int32_t code = SetState(state, P, db, wb, pairDbWb);
    if (status) *status = code;
    return note;
}

std::string Validate(const AirStateRec& s, int32_t status, UnitSystem system) {
    if (std::string m = ValidateValues(s, system); !m.empty()) return m;
    if (status != psyOk) return "Bad data...";
    return {};
}

std::string ValidateValues(const AirStateRec& s, UnitSystem system) {
    if (s.db > 99) return "Dry bulb too high...";
    if (s.wb > 99) return "Wet bulb too high...";
    if (!(s.db >= -60)) return "Dry bulb too low...";
    if (!(s.wb >= -60)) return "Wet bulb too low...";
    if (s.wb - s.db > 0.1) return "Wet Bulb > Dry Bulb " + QuantityLabel(system, utTemperature, 0, "°C") + "...";
    if (s.rh < -0.01) return "Low Relative Humidity...";
    if (!(s.rh <= 1.01)) return "High Relative Humidity...";
    if (s.wa < -0.00001) return "Absolute Humidity < 0 " + QuantityLabel(system, utHumidity, kGramsPerKgUnit, "g/kg") + "...";
    return {};
}

bool IsPlausible(AirStateRec s) { return s.db >= s.wb && s.wa >= 0 && s.rh <= 1 && s.rh >= 0; }

double Clamp(double lo, double x, double hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

std::string FormatPair(std::string_view fmt, double a, double b) {
    return FormatFloat(fmt, a) + "/" + FormatFloat(fmt, b);
}

std::string FormatDbWb(AirStateRec state, std::string_view fmt) { return FormatPair(fmt, state.db, state.wb); }

// --- pair selector -------------------------------------------------------------

void Combin::Choose(unsigned char index) {
    const char c = CodeOf(index);
    if (c != 0) {
        if (const auto p = Known.find(c); p != std::string::npos) Known.erase(p, 1);
        Known.insert(Known.begin(), c);
    }
    Search();
}

void Combin::Search() {
    const size_t n = Known.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            Pair.reset();
            Pair.set(static_cast<unsigned char>(Known[i]));
            Pair.set(static_cast<unsigned char>(Known[j]));
            if (IsValidPair()) return;
        }
    }
}

AirCombin::AirCombin() { Known = "tb"; }

char AirCombin::CodeOf(unsigned char index) const { return index < 12 ? Codes[index] : 0; }

int AirPairMode(char a, char b) {
    static const struct { char x, y; int mode; } table[] = {
        {'t', 'b', pairDbWb}, {'t', 'h', pairDbHa}, {'t', 'w', pairDbWa}, {'t', 'f', pairDbRh},
        {'t', 'd', pairDbTd}, {'t', 'v', pairDbPv}, {'t', 'r', pairDbRo}, {'b', 'h', pairWbHa},
        {'b', 'w', pairWbWa}, {'b', 'f', pairWbRh}, {'b', 'd', pairWbTd}, {'b', 'v', pairWbPv},
        {'b', 's', pairWbPs}, {'b', 'r', pairWbRo}, {'h', 'w', pairHaWa}, {'h', 'f', pairHaRh},
        {'h', 'd', pairHaTd}, {'h', 'v', pairHaPv}, {'h', 's', pairHaPs}, {'w', 'f', pairWaRh},
        {'w', 's', pairWaPs}, {'f', 'd', pairRhTd}, {'f', 'v', pairRhPv}, {'f', 's', pairRhPs},
        {'d', 's', pairTdPs}, {'v', 's', pairPvPs}};
    for (const auto& e : table)
        if ((e.x == a && e.y == b) || (e.x == b && e.y == a)) return e.mode;
    return -1;
}

bool AirCombin::IsValidPair() {
    char letters[2];
    int n = 0;
    for (int c = 0; c < 256 && n < 2; ++c)
        if (Pair.test(c)) letters[n++] = static_cast<char>(c);
    const int mode = n == 2 ? AirPairMode(letters[0], letters[1]) : -1;
    Mode = mode < 0 ? 0 : static_cast<unsigned char>(mode);
    return mode >= 0;
}

void SolveState(AirStateRec& state, int mode, UnitSystem system) {
    if (!IsValidPsyMode(mode)) throw CalcError("Invalid air state");
    AirStateRec scratch;
    const int32_t status = AirState(scratch, state, mode);
    if (status == psyBadMode) throw CalcError("Invalid air state");
    state = scratch;
    const std::string msg = Validate(state, status, system);
    if (!msg.empty()) throw CalcError(msg);
}

}  // namespace velmora
