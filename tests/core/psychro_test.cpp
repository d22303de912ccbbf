// Moist-air property library against the real-gas reference values, and its
// own consistency: every mode rebuilds the state it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "psy/psychro.h"

using namespace velmora;

namespace {

// Reads a CSV under the test data directory and drops the header line. Lines are split on commas
// with no quoting, and a trailing empty cell is lost. A file that cannot be opened fails the
// expectation and gives no rows, so callers loop zero times.
std::vector<std::vector<std::string>> readCsv(const std::string& name) {
    std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/psychro/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, ',')) cells.push_back(c);
        rows.push_back(cells);
    }
    return rows;
}

// "t=25 C p=101325 Pa" -> {t: 25, p: 101325}
std::map<std::string, double> inputs(const std::string& text) {
    std::map<std::string, double> m;
    std::stringstream ss(text);
    std::string tok;
    // Tokens without '=' such as units are skipped. A repeated key keeps its last value, and stod
    // throws on a value that is not a number.
    while (ss >> tok) {
        const auto eq = tok.find('=');
        if (eq != std::string::npos) m[tok.substr(0, eq)] = std::stod(tok.substr(eq + 1));
    }
    return m;
}

// The status of the last state() call of this file's tests.
int32_t lastStatus = 0;

// The record is returned even when SetState fails, so callers must check lastStatus right after
// each call.
AirStateRec state(double P, double x1, double x2, int mode) {
    AirStateRec r;
    lastStatus = SetState(r, P, x1, x2, mode);
    return r;
}

// Walks the record as 15 contiguous doubles starting at pa. This relies on the layout checked in
// RecordLayoutIsTheFileFormat.
bool allFinite(const AirStateRec& r) {
    const double* f = &r.pa;
    for (int i = 0; i < 15; ++i)
        if (!std::isfinite(f[i])) return false;
    return true;
}

}  // namespace

// Copies the first 15 doubles and checks that pa through cp sit at slots 0 to 10 in that order,
// the order the file encoding writes.
TEST(Psychro, RecordLayoutIsTheFileFormat) {
    AirStateRec r;
    r.pa = 1; r.db = 2; r.wb = 3; r.ha = 4; r.wa = 5; r.rh = 6; r.td = 7; r.pv = 8; r.ps = 9; r.ro = 10; r.cp = 11;
    double raw[15];
    std::memcpy(raw, &r, sizeof raw);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(raw[i], i + 1);
}

TEST(Psychro, MeetsEveryReferenceCheck) {
    double worst = 0;
    std::string worstLine;
    for (const auto& row : readCsv("reference_checks.csv")) {
        ASSERT_EQ(row.size(), 6u);
        const std::string& q = row[0];
        auto in = inputs(row[1]);
        const double expected = std::stod(row[2]);
        const double P = in.count("p") ? in["p"] / 1000 : 101.325;
        double got = 0;
        // Library results in kPa and kJ/kg are scaled by 1000 to match the file's Pa and J/kg.
        // Passing t as both values in mode 0 gives the saturated state.
        if (q == "psat_water") got = PureSaturationPressure(in["t"]) * 1000;
        else if (q == "pw_sat_ice") got = SaturationPressure(in["t"], P) * 1000;
        else if (q == "W_sat") got = state(P, in["t"], in["t"], 0).wa;
        else if (q == "h_sat") got = state(P, in["t"], in["t"], 0).ha * 1000;
        else if (q == "state_W") got = state(P, in["tdb"], in["twb"], 0).wa;
        else if (q == "state_RH") got = state(P, in["tdb"], in["twb"], 0).rh;
        else if (q == "state_h") got = state(P, in["tdb"], in["twb"], 0).ha * 1000;
        else if (q == "state_v") got = state(P, in["tdb"], in["twb"], 0).va;
        else if (q == "state_tdp") got = state(P, in["tdb"], in["twb"], 0).td;
        else if (q == "twb_ice") got = state(P, in["tdb"], in["W"], 2).wb;
        else if (q == "v_dry") got = state(P, in["t"], 0, 2).va;
        else if (q == "h_dry") got = state(P, in["t"], 0, 2).ha * 1000;
        else if (q == "p_std_atm") got = AtmPressure(in["z"]) * 1000;
        else FAIL() << "unknown check " << q;
        std::stringstream tol(row[4]);
        std::string kind;
        double limit;
        tol >> kind >> limit;
        // Any tolerance kind other than "rel" is taken as absolute.
        const double dev = kind == "rel" ? std::fabs(got / expected - 1) : std::fabs(got - expected);
        EXPECT_LE(dev, limit) << q << " " << row[1] << ": got " << got << ", expected " << expected;
        // Deviations are ranked as a fraction of their own tolerance, so the printed worst is 1.0
        // exactly at a limit.
        if (dev / limit > worst) {
            worst = dev / limit;
            worstLine = q + " " + row[1];
        }
    }
    std::cout << "largest deviation: " << worst << " of its tolerance (" << worstLine << ")\n";
}

// Each grid row is solved from dry bulb and rh (mode 3). Columns used: 0 pressure in Pa, 1 t, 2
// rh, 3 W, 4 h in J/kg, 5 wet bulb, 6 dew point, 8 humid volume, 10 specific heat.
TEST(Psychro, TracksTheRealGasGridAt101325) {
    double wMax = 0, hMax = 0, wbMax = 0, tdMax = 0, vMax = 0, cpMax = 0;
    for (const auto& c : readCsv("coolprop_sat_101325.csv")) {
        const double P = std::stod(c[0]) / 1000, t = std::stod(c[1]), rh = std::stod(c[2]);
        const AirStateRec r = state(P, t, rh, 3);
        ASSERT_EQ(lastStatus, 0) << t << " " << rh;
        const double W = std::stod(c[3]), h = std::stod(c[4]), wb = std::stod(c[5]), td = std::stod(c[6]);
        const double vHumid = std::stod(c[8]), cpHumid = std::stod(c[10]);
        const double eW = std::fabs(r.wa / W - 1);
        // The enthalpy band is the larger of 50 J/kg and 0.2 % of |h|. At h = 100000 J/kg the band
        // is 200 J/kg, and near h = 0 it stays at 50 J/kg.
        const double eh = std::fabs(r.ha * 1000 - h) / std::max(50.0, 2e-3 * std::fabs(h));
        EXPECT_LE(eW, 1e-3) << "W at " << t << " °C, rh " << rh;
        EXPECT_LE(eh, 1.0) << "h at " << t << " °C, rh " << rh << ": " << r.ha * 1000 << " vs " << h;
        EXPECT_NEAR(r.wb, wb, 0.01) << "wet bulb at " << t << " °C, rh " << rh;
        EXPECT_NEAR(r.td, td, 0.01) << "dew point at " << t << " °C, rh " << rh;
        // Density is compared as its inverse against the reference humid volume.
        EXPECT_NEAR(1 / r.ro / vHumid, 1.0, 2e-4) << "density at " << t << " °C, rh " << rh;
        EXPECT_NEAR(r.cp * 1000 / cpHumid, 1.0, 3e-3) << "specific heat at " << t << " °C, rh " << rh;
        wMax = std::max(wMax, eW);
        // The reported enthalpy error is relative to |h|, dividing by 1 when h is 0. It is a
        // different measure from the eh that is checked.
        hMax = std::max(hMax, std::fabs(r.ha * 1000 - h) / std::fabs(h == 0 ? 1 : h));
        wbMax = std::max(wbMax, std::fabs(r.wb - wb));
        tdMax = std::max(tdMax, std::fabs(r.td - td));
        vMax = std::max(vMax, std::fabs(1 / r.ro / vHumid - 1));
        cpMax = std::max(cpMax, std::fabs(r.cp * 1000 / cpHumid - 1));
    }
    std::cout << "grid: W rel " << wMax << ", h rel " << hMax << ", wb " << wbMax << " K, td " << tdMax
              << " K, v rel " << vMax << ", cp rel " << cpMax << "\n";
}

// The enhancement factor carries the saturated humidity ratio across the
// pressure range, not only at one atmosphere: the ideal-gas ratio without it
// is always further from ours than the small factor allows.
TEST(Psychro, SaturationFollowsPressure) {
    for (double P : {60.0, 80.0, 101.325, 130.0}) {
        for (double t : {-30.0, 0.0, 20.0, 45.0}) {
            // Dry bulb equal to wet bulb in mode 0 is saturation, so rh, dew point and wet bulb
            // must all equal t.
            const AirStateRec r = state(P, t, t, 0);
            const double pws = PureSaturationPressure(t);
            // The ideal-gas saturated ratio, with P and the pure saturation pressure both in kPa.
            // The library's ratio must exceed it by more than nothing and less than 1 %.
            const double ideal = 0.621945 * pws / (P - pws);
            EXPECT_GT(r.wa, ideal) << P << " " << t;
            EXPECT_LT(r.wa / ideal - 1, 0.01) << P << " " << t;
            EXPECT_NEAR(r.rh, 1.0, 1e-12);
            EXPECT_NEAR(r.td, t, 1e-9);
            EXPECT_NEAR(r.wb, t, 1e-9);
        }
    }
}

TEST(Psychro, OutOfDomainAndImpossiblePairsReportAndStayFinite) {
    // Out-of-range pressures (50, 140, 0) and temperatures (160, -70) are each reported. So are an
    // rh above 1 or below 0, a wet bulb or dew point above the dry bulb, and a vapour pressure the
    // dry bulb cannot hold. Modes 6 and 27 are bad modes and a NaN is bad input; every record must
    // stay finite.
    const struct { double P, x1, x2; int mode; int32_t status; } cases[] = {
        {50, 25, 17, 0, psyPressureRange},
        {140, 25, 17, 0, psyPressureRange},
        {101.325, 160, 0.01, 2, psyTemperatureRange},
        {101.325, -70, 0.5, 3, psyTemperatureRange},
        {101.325, 25, 1.2, 3, psyImpossible},
        {101.325, 25, -0.1, 3, psyImpossible},
        {101.325, 20, 25, 0, psyImpossible},
        {101.325, 25, 30, 4, psyImpossible},
        {101.325, 25, 5, 5, psyImpossible},
        {101.325, 25, 17, 6, psyBadMode},
        {101.325, 25, 17, 27, psyBadMode},
        {101.325, std::nan(""), 17, 0, psyBadInput},
        {0, 25, 17, 0, psyPressureRange},
        {101.325, 20, 150, 29, psyImpossible},
    };
    for (const auto& c : cases) {
        AirStateRec r;
        EXPECT_EQ(SetState(r, c.P, c.x1, c.x2, c.mode), c.status) << c.P << " " << c.x1 << " " << c.x2 << " mode " << c.mode;
        EXPECT_TRUE(allFinite(r)) << c.P << " " << c.x1 << " " << c.x2 << " mode " << c.mode;
    }
    AirStateRec ok;
    // A valid call right after the failures still returns 0.
    EXPECT_EQ(SetState(ok, 101.325, 25, 17, 0), 0);
}

// A given value comes back as given, or the status says why not: never a
// silently different state, whatever the magnitude.
TEST(Psychro, AbsurdMagnitudesGetAStatusNotAnotherState) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const struct { double P, x1, x2; int mode; } named[] = {
        {101.325, 25, 1e300, 1}, {60, 1e308, 0.5, 19}, {101.325, 25, -1e300, 1}, {101.325, 1e300, 0.5, 3},
        {101.325, 25, 1e300, 2}, {101.325, 25, 1e300, 7}, {101.325, 17, 1e308, 10}, {101.325, -1e300, 17, 0},
        {1e308, 25, 17, 0}, {-1e300, 25, 17, 0}, {4.9e-324, 25, 17, 0}, {101.325, 25, inf, 3},
        {101.325, 25, -300, 4}, {101.325, 25, 1e-300, 7},
    };
    for (const auto& c : named) {
        // Each of these extreme pairs must give a nonzero status, and the record must still be all
        // finite.
        const AirStateRec r = state(c.P, c.x1, c.x2, c.mode);
        EXPECT_NE(lastStatus, 0) << c.P << " " << c.x1 << " " << c.x2 << " mode " << c.mode;
        EXPECT_TRUE(allFinite(r));
    }
    // Every mode, each value in either place beside a typical partner.
    const AirStateRec typical = state(101.325, 25, 17, 0);
    // Each modes row is {mode, slot of the first given field, slot of the second}. For example,
    // {7, 1, 9} means mode 7 takes db from slot 1 and ro from slot 9.
    const double* fields = &typical.pa;  // pa db wb ha wa rh td pv ps ro, in the modes' letter order
    const double values[] = {1e300, -1e300, 1e308, -1e308, 4.9e-324, -4.9e-324, 1e-310, 0.0, nan, inf, -inf};
    static const int modes[][3] = {{0, 1, 2}, {1, 1, 3}, {2, 1, 4}, {3, 1, 5}, {4, 1, 6}, {5, 1, 7}, {7, 1, 9},
                                   {8, 2, 3}, {9, 2, 4}, {10, 2, 5}, {11, 2, 6}, {12, 2, 7}, {13, 2, 8},
                                   {14, 2, 9}, {15, 3, 4}, {16, 3, 5}, {17, 3, 6}, {18, 3, 7}, {19, 3, 8},
                                   {25, 4, 5}, {26, 4, 8}, {28, 5, 6}, {29, 5, 7}, {30, 5, 8}, {31, 6, 8},
                                   {32, 7, 8}};
    for (const auto& m : modes) {
        for (int place = 0; place < 2; ++place) {
            for (double v : values) {
                // One given value is the extreme one, and its partner comes from the typical state
                // at 25 °C.
                const double x1 = place == 0 ? v : fields[m[1]], x2 = place == 1 ? v : fields[m[2]];
                const AirStateRec r = state(101.325, x1, x2, m[0]);
                const std::string where = "mode " + std::to_string(m[0]) + " (" + std::to_string(x1) + ", " +
                                          std::to_string(x2) + ")";
                ASSERT_TRUE(allFinite(r)) << where;
                // Refusing is allowed. If a call succeeds, both given values must come back within
                // 1e-9 times (1 + |x|).
                if (lastStatus != 0) continue;
                const double* got = &r.pa;
                EXPECT_NEAR(got[m[1]], x1, 1e-9 * (1 + std::fabs(x1))) << where;
                EXPECT_NEAR(got[m[2]], x2, 1e-9 * (1 + std::fabs(x2))) << where;
            }
        }
    }
}

TEST(Psychro, HeatCapacityAndAtmosphere) {
    // Two heat capacity points are checked to 5e-5. Altitude must invert AtmPressure from -500 to
    // 3000 m.
    EXPECT_NEAR(HeatCapacity(0), 4.2113, 5e-5);
    EXPECT_NEAR(HeatCapacity(6), 4.1994, 5e-5);
    for (double z : {-500.0, 0.0, 1500.0, 3000.0}) EXPECT_NEAR(Altitude(AtmPressure(z)), z, 1e-8);
    EXPECT_NEAR(AtmPressure(0), 101.325, 1e-12);
}

TEST(Psychro, ApparatusDewPointLiesOnTheCoilLine) {
    const double P = 101.325;
    const struct { double onDb, onWb, offDb, offWb; } cases[] = {
        {25, 17, 13, 12}, {27, 19.5, 12, 11}, {30, 22, 18, 16}, {24, 17, 14, 13.5}, {26, 18, 8, 7.5},
    };
    for (const auto& c : cases) {
        // Both states come from dry and wet bulb. The off-coil state must be the saturated point
        // plus bf of the way toward on-coil in both dry bulb and enthalpy. With sat at 10 °C, on
        // at 25 °C and bf 0.2, off is 10 + 0.2 × 15 = 13 °C.
        const AirStateRec on = state(P, c.onDb, c.onWb, 0), off = state(P, c.offDb, c.offWb, 0);
        double bf = -1;
        int32_t status = -1;
        const double adp = ApparatusDewPoint(on, off, bf, &status);
        ASSERT_EQ(status, 0) << c.offDb << "/" << c.offWb;
        const AirStateRec sat = state(P, adp, adp, 0);
        EXPECT_GT(bf, 0);
        EXPECT_LT(bf, 1);
        EXPECT_NEAR(off.db, sat.db + bf * (on.db - sat.db), 1e-9);
        EXPECT_NEAR(off.ha, sat.ha + bf * (on.ha - sat.ha), 1e-9);
        // It is the first crossing below the off-coil state: no saturated
        // point between the adp and the off-coil state lies on the line.
        for (double t = adp + 0.05; t < off.db; t += 0.05) {
            // line is the coil line's enthalpy at dry bulb t, extended from on through off. At t =
            // off.db, s is 0 and line is off.ha.
            const double s = (t - off.db) / (off.db - on.db);
            const double line = off.ha + s * (off.ha - on.ha);
            EXPECT_GT(state(P, t, t, 0).ha, line) << t;
        }
    }
}

TEST(Psychro, ApparatusDewPointOfAHopelessLineSaysSo) {
    const double P = 101.325;
    // On-coil is 25 °C at 50 % rh; off-coil is 0.2 K cooler with 4 g/kg less water. That line is
    // steep enough in dry bulb that it meets no saturated state.
    const AirStateRec on = state(P, 25, 0.5, 3);
    // Very low heat ratio: almost all latent.
    const AirStateRec off = state(P, 24.8, on.wa - 0.004, 2);
    double bf = 0.5;
    int32_t status = 0;
    ApparatusDewPoint(on, off, bf, &status);
    EXPECT_EQ(status, psyNoSaturation);
    // Identical states give no line at all.
    ApparatusDewPoint(on, on, bf, &status);
    EXPECT_NE(status, 0);
    // An off-coil state on the saturation curve is its own dew point.
    const AirStateRec sat = state(P, 11, 11, 0);
    // Called without a status pointer. A saturated off-coil state at 11 °C gives 11 °C back with a
    // bypass factor of 0.
    EXPECT_NEAR(ApparatusDewPoint(on, sat, bf), 11.0, 1e-9);
    EXPECT_EQ(bf, 0);
}

// No amount of water is below none: a given negative humidity ratio, relative
// humidity or vapour pressure is refused in every mode that takes it, however
// small, while exactly dry air stands.
TEST(Psychro, NegativeHumidityOfAnySizeIsRefused) {
    // Negative amounts from -1e-6 down to -1e-300 are tried. firstIsWater says whether x1 or x2 is
    // the water quantity, which is the one made negative while its partner stays fixed.
    const double tiny[] = {-1e-300, -1e-20, -1e-12, -1e-6};
    const struct { double P, x1, x2; int mode; bool firstIsWater; } pairs[] = {
        {101.325, 25, 0, pairDbWa, false}, {88.98, 30, 0, pairDbRh, false}, {101.325, 25, 0, pairDbPv, false},
        {101.325, 10, 0, pairWbWa, false}, {101.325, 10, 0, pairWbRh, false}, {101.325, 10, 0, pairWbPv, false},
        {101.325, 40, 0, pairHaWa, false}, {101.325, 40, 0, pairHaRh, false}, {101.325, 40, 0, pairHaPv, false},
        {101.325, 0, 0.5, pairWaRh, true},  {101.325, 0, 3.2, pairWaPs, true},  {101.325, 0, 10, pairRhTd, true},
        {101.325, 0, 1.0, pairRhPv, true},  {101.325, 0, 3.2, pairRhPs, true},  {101.325, 0, 3.2, pairPvPs, true},
    };
    for (const auto& p : pairs) {
        for (const double w : tiny) {
            AirStateRec r;
            const double x1 = p.firstIsWater ? w : p.x1, x2 = p.firstIsWater ? p.x2 : w;
            EXPECT_EQ(SetState(r, p.P, x1, x2, p.mode), psyImpossible) << "mode " << p.mode << " with " << w;
            EXPECT_TRUE(allFinite(r));
        }
    }
    AirStateRec dry;
    // An exact zero humidity ratio is accepted and kept at 0. So is -0.0, which compares equal to
    // zero even with its sign bit set.
    EXPECT_EQ(SetState(dry, 101.325, 25, 0.0, pairDbWa), psyOk);
    EXPECT_EQ(dry.wa, 0);
    EXPECT_EQ(SetState(dry, 101.325, 25, -0.0, pairDbWa), psyOk);
}

// The status travels with the call: a failed call does not touch the status
// of another.
TEST(Psychro, EachCallReturnsItsOwnStatus) {
    // The failing call runs first, so a shared status left over from it would show up in the good
    // call.
    AirStateRec bad, good;
    const int32_t badStatus = SetState(bad, 101.325, 25, 1.5, pairDbRh);
    const int32_t goodStatus = SetState(good, 101.325, 25, 17, pairDbWb);
    EXPECT_EQ(badStatus, psyImpossible);
    EXPECT_EQ(goodStatus, psyOk);
    int32_t status = -1;
    EXPECT_NEAR(WetBulb(101.325, 25, good.wa, pairDbWa, &status), 17, 1e-9);
    EXPECT_EQ(status, psyOk);
    // WetBulb does not take the dry bulb and dew point pair, so it reports a bad mode.
    WetBulb(101.325, 25, 0.5, pairDbTd, &status);
    EXPECT_EQ(status, psyBadMode);
    // A negative pressure is bad input for Altitude, while AtmPressure at zero altitude reports
    // success.
    Altitude(-1, &status);
    EXPECT_EQ(status, psyBadInput);
    AtmPressure(0, &status);
    EXPECT_EQ(status, psyOk);
    AirStateRec out;
    EXPECT_EQ(AirState(out, good, pairDbRh), psyOk);
    EXPECT_EQ(AirState(out, good, 6), psyBadMode);
}

// A pair whose lines nearly run together fixes the state poorly: the state is
// given (status 0) and flagged. Wet bulb and enthalpy near the wet-bulb line
// move the dry bulb by about 0.3 K for 0.01 kJ/kg; a density's last place
// moves the wet bulb of cold air by more than 0.1 K.
TEST(Psychro, FlagsPairsThatFixTheStatePoorly) {
    AirStateRec a, b;
    // A 0.01 kJ/kg step in enthalpy at a 17.9 °C wet bulb moves the dry bulb by more than 0.2 K.
    // Both results must carry the flag.
    ASSERT_EQ(SetState(a, 101.325, 17.9, 50.31, pairWbHa), psyOk);
    ASSERT_EQ(SetState(b, 101.325, 17.9, 50.32, pairWbHa), psyOk);
    EXPECT_GT(a.db - b.db, 0.2);
    EXPECT_NEAR(a.db, 30.2, 0.3);
    EXPECT_TRUE(IsIllConditioned(a, pairWbHa));
    EXPECT_TRUE(IsIllConditioned(b, pairWbHa));
    EXPECT_FALSE(IsIllConditioned(a, 6));  // no pair at all
    // Each case: the state of (P, db, rh), solved again from the mode's pair.
    const struct { double P, db, rh; int mode; bool ill; } cases[] = {
        {101.325, 25, 0.5, pairDbWb, false}, {101.325, 25, 0.5, pairDbRh, false}, {101.325, 30, 0.3, pairDbWa, false},
        {101.325, 24, 0.5, pairWbRh, false}, {101.325, 35, 0.4, pairHaWa, false}, {101.325, 30, 0.5, pairWbHa, true},
        {101.325, -20, 0.5, pairDbRo, true}, {70.0, 10, 0.5, pairDbRo, true},     {101.325, 30, 0.5, pairDbRo, false},
        {101.325, 25, 0.5, pairWbRo, false}, {70.0, -10, 0.5, pairWbRo, false},
    };
    for (const auto& c : cases) {
        // The base state comes from dry bulb and rh. Only pa, db, wb, ha, wa, rh and ro are copied
        // into a zeroed record, so each mode can read its pair only from those fields.
        const AirStateRec base = state(c.P, c.db, c.rh, pairDbRh);
        AirStateRec in{};
        in.pa = base.pa, in.db = base.db, in.wb = base.wb, in.ha = base.ha, in.wa = base.wa, in.rh = base.rh;
        in.ro = base.ro;
        AirStateRec r;
        ASSERT_EQ(AirState(r, in, c.mode), psyOk) << c.db << " " << c.rh << " mode " << c.mode;
        EXPECT_EQ(IsIllConditioned(r, c.mode), c.ill) << c.P << " kPa, " << c.db << " °C, rh " << c.rh << " mode "
                                                      << c.mode;
    }
}
