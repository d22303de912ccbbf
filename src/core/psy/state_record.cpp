#include "psy/state_record.h"

#include <cmath>
#include <limits>

#include "psy/fast_exp.h"
#include "psy/moist_air.h"
#include "psy/psy_status.h"
#include "psy/wet_bulb.h"

namespace velmora::psy {
namespace {

// The library's domain, and the tolerance with which a computed state may
// stand on its edge.
constexpr double kPMin = 60.0, kPMax = 130.0, kPTol = 1e-9;            // kPa
constexpr double kTMin = -60.0, kTMax = 150.0, kTTol = 1e-6;           // °C
constexpr double kWTol = 1e-12, kRhTol = 1e-9, kWbAboveDbTol = 1e-9;
constexpr double kPvTol = 1e-12;  // kPa

// Given values beyond these bands describe nothing the solvers can work on:
// absurd magnitudes, or no vapour content an air state can have.
constexpr double kTSolveMin = -100.0, kTSolveMax = 200.0;  // °C, dry and wet bulb
constexpr double kTdMax = 200.0;                           // °C
constexpr double kHaMin = -200.0, kHaMax = 3e6;            // kJ/kg
constexpr double kWMax = 1000.0;                           // kg/kg: vapour at 99.94 % of the total pressure
constexpr double kPsMax = 2000.0;                          // kPa: saturation near 212 °C
constexpr double kRoMin = 0.05, kRoMax = 20.0;             // kg/m³

// The dew point's guess is within 0.0012 K of it where its fits hold: this far
// below the guess lies below the dew point.
constexpr double kDewGuessMargin = 0.01;  // K

// A given wet bulb below 0 °C that differs from the state's water bulb by no
// more than this (both at 0 °C within rounding) stands.
constexpr double kWbAgreeTol = 1e-9;  // K

// A given value comes back when the record's field differs from it by at most
// kKeepRel times its size plus the field's scale.
constexpr double kKeepRel = 1e-9;

struct Band {
    double lo, hi;
    int32_t below, above;
};

// By field number (kDb..kRo); the vapour pressure's upper end is P itself.
constexpr double kNoUpper = 0;  // stands for P - kPvTol
constexpr Band kBands[kRo + 1] = {
    {0, 0, psyBadMode, psyBadMode},
    {kTSolveMin, kTSolveMax, psyTemperatureRange, psyTemperatureRange},  // kDb
    {kTSolveMin, kTSolveMax, psyValueRange, psyValueRange},              // kWb
    {kHaMin, kHaMax, psyValueRange, psyValueRange},                      // kHa
    // No amount of water is below none: a given negative humidity of any
    // size is refused, not rounded to dry air.
    {0, kWMax, psyImpossible, psyValueRange},                                        // kWa
    {0, 1 + kRhTol, psyImpossible, psyImpossible},                                   // kRh
    {kAbsZero, kTdMax, psyValueRange, psyValueRange},                                // kTd
    {0, kNoUpper, psyImpossible, psyImpossible},                                     // kPv
    {std::numeric_limits<double>::min(), kPsMax, psyImpossible, psyTemperatureRange},  // kPs
    {kRoMin, kRoMax, psyValueRange, psyValueRange}};                                 // kRo

Band bandOf(int field, double P) {
    if (field < kDb || field > kRo) return kBands[0];
    Band band = kBands[field];
    if (field == kPv) band.hi = P - kPvTol;
    return band;
}

// The scale below which a field's differences count as its own rounding.
constexpr double kScales[kRo + 1] = {1.0, 1.0, 1.0, 1.0, 1e-3, 1e-3, 1.0, 1e-3, 1e-3, 1.0};

// The field numbers are the fields' places in the record (kRo and beyond: ro).
constexpr double AirStateRec::* kMembers[kRo + 1] = {
    &AirStateRec::pa, &AirStateRec::db, &AirStateRec::wb, &AirStateRec::ha, &AirStateRec::wa,
    &AirStateRec::rh, &AirStateRec::td, &AirStateRec::pv, &AirStateRec::ps, &AirStateRec::ro};

template <class Rec>
auto& fieldRef(Rec& r, int field) {
    return r.*kMembers[field >= kDb && field <= kRo ? field : kRo];
}

constexpr int kRecordFields = sizeof(AirStateRec) / sizeof(double);

void sanitize(AirStateRec& r, Status& st) {
    double* f = &r.pa;
    // A sum of finite fields is finite unless it overflows, and one infinite
    // or not-a-number field makes it so: the fields one by one only then.
    // Three sums side by side keep the chain of additions short.
    static_assert(kRecordFields % 3 == 0, "the probe takes the fields in threes");
    double probe[3] = {0, 0, 0};
    for (int i = 0; i < kRecordFields; i += 3) {
        probe[0] += f[i];
        probe[1] += f[i + 1];
        probe[2] += f[i + 2];
    }
    if (std::isfinite(probe[0] + probe[1] + probe[2])) return;
    bool bad = false;
    for (int i = 0; i < kRecordFields; ++i) {
        if (!std::isfinite(f[i])) {
            f[i] = 0;
            bad = true;
        }
    }
    if (bad) st.Raise(psyBadInput);
}

// A given ice bulb stands unless the state it fixes has a water bulb at or
// above 0 °C, which the record would otherwise take.
void checkIceBulb(const AirStateRec& r, const WetBulbSetup& setup, Status& st) {
    if (!setup.water) return;
    bool ok;
    const double water = WetBulbOf(setup, r.td, r.pv, std::numeric_limits<double>::quiet_NaN(), ok);
    if (!(std::fabs(water - r.wb) <= kWbAgreeTol)) st.Raise(psyWetBulbBranch);
}

}  // namespace

bool ModeFields(int mode, int& a, int& b) {
    static const int table[pairPvPs + 1][2] = {
        {kDb, kWb}, {kDb, kHa}, {kDb, kWa}, {kDb, kRh}, {kDb, kTd}, {kDb, kPv}, {0, 0}, {kDb, kRo},
        {kWb, kHa}, {kWb, kWa}, {kWb, kRh}, {kWb, kTd}, {kWb, kPv}, {kWb, kPs}, {kWb, kRo},
        {kHa, kWa}, {kHa, kRh}, {kHa, kTd}, {kHa, kPv}, {kHa, kPs},
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
        {kWa, kRh}, {kWa, kPs}, {0, 0}, {kRh, kTd}, {kRh, kPv}, {kRh, kPs}, {kTd, kPs}, {kPv, kPs}};
    if (mode < 0 || mode > pairPvPs || table[mode][0] == 0) return false;
    a = table[mode][0];
    b = table[mode][1];
    return true;
}

double FieldValue(const AirStateRec& r, int field) { return fieldRef(r, field); }

int32_t GivenValueStatus(int field, double x, double P) {
    const Band band = bandOf(field, P);
    if (!(x >= band.lo)) return band.below;
    if (!(x <= band.hi)) return band.above;
    return psyOk;
}

void FailState(AirStateRec& r, double P, int a, double x1, int b, double x2, int32_t code, Status& st) {
    r = AirStateRec{};
    r.pa = std::isfinite(P) ? P : 0;
    fieldRef(r, a) = std::isfinite(x1) ? x1 : 0;
    fieldRef(r, b) = std::isfinite(x2) ? x2 : 0;
    st.Raise(code);
}

void CompleteState(AirStateRec& r, double P, double t, double W, double pv, const Given& g, const Saturation* sDb,
                   Status& st, const EnthalpyTerms* termsDb) {
    const Saturation s = sDb ? *sDb : SaturationAt(t, P);
    // A solved humidity ratio a rounding below zero is dry air, not a
    // negative amount of water (it would fail every later use of the state).
    if (W < 0 && W >= -kWTol) W = 0;
    r.pa = P;
    r.db = t;
    r.wa = W;
    r.ps = s.ps;
    r.fe = s.f;
    r.pv = std::isnan(pv) ? PvFromW(W, P) : pv;
    r.rh = r.pv / s.ps;
    if (!(P >= kPMin - kPTol && P <= kPMax + kPTol)) st.Raise(psyPressureRange);
    if (!(t >= kTMin - kTTol && t <= kTMax + kTTol)) st.Raise(psyTemperatureRange);
    if (W < -kWTol || r.rh > 1.0 + kRhTol || r.pv >= P) st.Raise(psyImpossible);
    if (W > kWMax) st.Raise(psyValueRange);  // so that its fields, given back, stand too
    // The fields that need no solve first, so that they overlap the dew point's.
    const EnthalpySlope e = termsDb ? EnthalpyWithSlope(W, P, *termsDb) : EnthalpyWithSlope(t, W, P);
    r.ha = e.h;
    r.xw = W / (kEps + W);
    r.va = VolumeOf(t, r.xw, W, P, r.zm);
    r.ro = (1.0 + W) / r.va;
    r.cp = e.dt / (1.0 + W);
    // A given wet bulb is searched for nothing; one below 0 °C is checked
    // unless the state plainly has no water bulb.
    const bool wbToCheck = !g.wb || (g.wbValue < 0 && !SurelyNoWaterBulb(e.h, P));
    WetBulbSetup setup;  // only where a wet bulb is searched or checked
    if (wbToCheck) setup = PrepareWetBulb(t, W, P, e.h, s, g.wb);
    bool ok = true;
    double tdSlope = std::numeric_limits<double>::quiet_NaN();
    if (g.wb) {
        r.td = g.td ? g.tdValue : SaturationTemperature(r.pv, P, ok, &tdSlope);
        r.wb = g.wbValue;
        if (wbToCheck) checkIceBulb(r, setup, st);
    } else if (!g.td && r.pv > 0 && r.rh <= 1) {
        // The wet bulb's search needs only a lower bound of the dew point: where
        // the dew point's start is not the root itself, it starts from just
        // below that start and runs beside the dew point's own Newton steps.
        const SaturationTemperatureGuess guess = GuessSaturationTemperature(r.pv, P);
        r.td = SaturationTemperature(r.pv, P, guess, ok, &tdSlope);
        if (!ok) st.Raise(psyNoConvergence);
        if (guess.fitted && !guess.settled) {
            const double low = guess.t - kDewGuessMargin;
            r.wb = WetBulbOf(setup, low, r.pv * ExpSmall(-guess.dlnps * kDewGuessMargin), guess.dlnps, ok);
        } else {
            r.wb = WetBulbOf(setup, r.td, r.pv, tdSlope, ok);
        }
    } else {
        r.td = g.td ? g.tdValue : SaturationTemperature(r.pv, P, ok, &tdSlope);
        r.wb = WetBulbOf(setup, r.td, r.pv, tdSlope, ok);
    }
    if (!ok) st.Raise(psyNoConvergence);
    if (r.wb > t + kWbAboveDbTol) st.Raise(psyImpossible);
    sanitize(r, st);
}

void CheckGivenKept(const AirStateRec& r, int a, double x1, int b, double x2, Status& st) {
    auto kept = [&r](int field, double x) {
        return std::fabs(fieldRef(r, field) - x) <= kKeepRel * (std::fabs(x) + kScales[field]);
    };
    if (!(kept(a, x1) && kept(b, x2))) st.Raise(psyImpossible);
}

}  // namespace velmora::psy
