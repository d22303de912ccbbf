// The program's own air-state routines: text to state, validation, guarded
// arithmetic and the pair selector.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/divide.h"
#include "common/errors.h"
#include "psy/air_state.h"
#include "units/unit_system.h"

using namespace velmora;

namespace {
const double P = 101.325;
}

TEST(AirState, StateFromText) {
    AirStateRec s;
    SetStateFromText("25/17", s, P, 0.5);
    EXPECT_DOUBLE_EQ(s.db, 25);
    EXPECT_DOUBLE_EQ(s.wb, 17);
    SetStateFromText("25/30", s, P, 0.5);
    EXPECT_DOUBLE_EQ(s.wb, 25);
    EXPECT_NEAR(s.rh, 1, 1e-12);
    // A dry bulb outside the library's span is refused, not moved to the limit.
    for (const char* text : {"120/20", "-80/-90", "1e308/1e308", "99.5"})
        EXPECT_THROW(SetStateFromText(text, s, P, 0.5), ConversionError) << text;
    SetStateFromText("25/-40", s, P, 0.5);
    EXPECT_NEAR(s.wb, WetBulb(P, 25, 0.01, 3), 1e-12);
    EXPECT_NEAR(s.rh, 0.01, 1e-9);
    SetStateFromText("25", s, P, 0.5);
    EXPECT_NEAR(s.rh, 0.5, 1e-9);
    SetStateFromText(" 28 ", s, P, 0.4);
    EXPECT_NEAR(s.rh, 0.4, 1e-9);
    const AirStateRec before = s;
    EXPECT_THROW(SetStateFromText("abc", s, P, 0.5), ConversionError);
    for (const char* text : {"25/", "30/3,5", "5,5", "25/17x", "0x19/17", "inf/17", "25/nan"})
        EXPECT_THROW(SetStateFromText(text, s, P, 0.5), ConversionError) << text;
    EXPECT_EQ(s.db, before.db);
}

// Text typed in °F is read in °F, and what is said of it quotes °F.
TEST(AirState, StateFromTextInAnotherUnit) {
    const int fahrenheit = SystemUnitsIndex(UnitSystem::IP, utTemperature, kCelsiusUnit);
    AirStateRec s;
    EXPECT_EQ(SetStateFromText("86/68", s, P, 0.5, nullptr, fahrenheit), "");
    EXPECT_NEAR(s.db, 30, 1e-12);
    EXPECT_NEAR(s.wb, 20, 1e-12);
    EXPECT_EQ(SetStateFromText("86/100", s, P, 0.5, nullptr, fahrenheit),
              "The wet bulb is above the dry bulb: the saturated state at 86.0 °F is used.");
    // The limits of a typed dry bulb, -60 and 99 °C, on both sides of each.
    const struct Case {
        const char* text;
        bool taken;
    } cases[] = {{"-76/-80", true}, {"-76.1", false}, {"210.2/70", true}, {"210.3/70", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.taken) {
            EXPECT_NO_THROW(SetStateFromText(c.text, s, P, 0.5, nullptr, fahrenheit));
            continue;
        }
        try {
            SetStateFromText(c.text, s, P, 0.5, nullptr, fahrenheit);
            ADD_FAILURE() << "taken";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find("must lie from -76 to 210.2 °F"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("°C"), std::string::npos) << e.what();
        }
    }
}

TEST(AirState, ValidateMessagesInOrder) {
    AirStateRec ok;
    SetState(ok, P, 25, 17, 0);
    EXPECT_EQ(Validate(ok, psyOk), "");
    auto with = [&](auto change) {
        AirStateRec s = ok;
        change(s);
        return Validate(s, psyOk);
    };
    EXPECT_EQ(with([](AirStateRec& s) { s.db = 100; s.wb = 100; }), "Dry bulb too high...");
    EXPECT_EQ(with([](AirStateRec& s) { s.wb = 100; }), "Wet bulb too high...");
    EXPECT_EQ(with([](AirStateRec& s) { s.db = std::nan(""); }), "Dry bulb too low...");
    EXPECT_EQ(with([](AirStateRec& s) { s.wb = -61; }), "Wet bulb too low...");
    EXPECT_EQ(with([](AirStateRec& s) { s.wb = s.db + 0.05; }), "");
    EXPECT_EQ(with([](AirStateRec& s) { s.wb = s.db + 0.2; }), "Wet Bulb > Dry Bulb °C...");
    EXPECT_EQ(with([](AirStateRec& s) { s.rh = 1.005; }), "");
    EXPECT_EQ(with([](AirStateRec& s) { s.rh = -0.005; }), "");
    EXPECT_EQ(with([](AirStateRec& s) { s.rh = 1.02; }), "High Relative Humidity...");
    EXPECT_EQ(with([](AirStateRec& s) { s.rh = -0.02; }), "Low Relative Humidity...");
    EXPECT_EQ(with([](AirStateRec& s) { s.wa = -0.000005; }), "");
    EXPECT_EQ(with([](AirStateRec& s) { s.wa = -0.00002; }), "Absolute Humidity < 0 g/kg...");
    // In IP the units named are IP's.
    AirStateRec wet = ok, negative = ok;
    wet.wb = wet.db + 0.2;
    negative.wa = -0.00002;
    EXPECT_EQ(Validate(wet, psyOk, UnitSystem::IP), "Wet Bulb > Dry Bulb °F...");
    EXPECT_EQ(Validate(negative, psyOk, UnitSystem::IP), "Absolute Humidity < 0 gr/lb...");
    AirStateRec bad;
    const int32_t status = SetState(bad, 50, 25, 17, 0);  // pressure out of range: only the status says so
    EXPECT_EQ(Validate(bad, status), "Bad data...");
}

TEST(AirState, Plausibility) {
    AirStateRec s;
    SetState(s, P, 25, 17, 0);
    EXPECT_TRUE(IsPlausible(s));
    s.rh = 1.0001;
    EXPECT_FALSE(IsPlausible(s));
    s.rh = std::nan("");
    EXPECT_FALSE(IsPlausible(s));
    SetState(s, P, 20, 21, 0);
    EXPECT_FALSE(IsPlausible(s));
}

// A quotient without a value is no number at all, never a stand-in limit.
TEST(AirState, GuardedArithmetic) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double n, d;
    };
    for (const Case c : {Case{5, 0}, Case{-5, 0}, Case{0, 0}, Case{-0.0, 0}, Case{1e300, -1e-300},
                         Case{-1e300, -1e-300}, Case{inf, 2}, Case{1, nan}, Case{nan, 1}}) {
        EXPECT_FALSE(Divide(c.n, c.d)) << c.n << "/" << c.d;
        EXPECT_THROW(Divide(c.n, c.d, "no quotient..."), CalcError) << c.n << "/" << c.d;
    }
    EXPECT_EQ(Divide(6, 3), 2);
    EXPECT_EQ(Divide(-6, 3, "no quotient..."), -2);
    EXPECT_EQ(Divide(0, -3), 0);
    EXPECT_EQ(Clamp(0, 1.5, 1), 1);
    EXPECT_EQ(Clamp(0, -0.2, 1), 0);
    EXPECT_EQ(Clamp(0, 0.3, 1), 0.3);
}

TEST(AirState, SaturationHumidityRatioFormula) {
    EXPECT_NEAR(SaturationHumidityRatio(20, P), 0.0147, 0.0001);
    // 40 and 90 belong to the lower rows, 0 and -40 to the upper rows.
    auto es = [](double A, double B, double C, double t) { return A * std::exp(B * t / (t + C)); };
    auto w = [&](double e) { return 0.6219773790951638 * 1.0039 * e / (P - 1.0039 * e); };
    EXPECT_DOUBLE_EQ(SaturationHumidityRatio(40, P), w(es(0.61084581, 17.33014, 238.14596, 40)));
    EXPECT_DOUBLE_EQ(SaturationHumidityRatio(90, P), w(es(0.60102187, 16.908548, 229.68175, 90)));
    EXPECT_DOUBLE_EQ(SaturationHumidityRatio(0, P), w(es(0.61084581, 17.33014, 238.14596, 0)));
    EXPECT_DOUBLE_EQ(SaturationHumidityRatio(-40, P), w(es(0.61117891, 22.382872, 271.76805, -40)));
    EXPECT_EQ(SaturationHumidityRatio(100, 1.0039 * es(0.61077082, 16.809769, 228.70585, 100)), 0.01);
}

TEST(AirState, PairText) {
    AirStateRec s;
    SetState(s, P, 25, 17, 0);
    EXPECT_EQ(FormatDbWb(s, "%0.1f"), "25.0/17.0");
    EXPECT_EQ(FormatDbWb(s, "%0.2f"), "25.00/17.00");
    EXPECT_EQ(FormatPair("%0.3f", 1.5, -2), "1.500/-2.000");
}

TEST(AirState, PairSelectorFollowsTheOrderOfEntries) {
    AirCombin c;
    EXPECT_EQ(c.Known, "tb");
    EXPECT_EQ(c.Mode, 0);
    const struct { int index; const char* known; int mode; } steps[] = {
        {5, "ftb", 3}, {6, "dftb", 28}, {4, "wdftb", 25}, {2, "bwdft", 9}, {3, "hbwdft", 8}, {9, "rhbwdft", 14}};
    for (const auto& s : steps) {
        c.Choose(static_cast<unsigned char>(s.index));
        EXPECT_EQ(c.Known, s.known);
        EXPECT_EQ(c.Mode, s.mode) << s.known;
    }
    // p, c and z never pair: with p newest the search falls back to older letters.
    c.Choose(0);
    EXPECT_EQ(c.Known, "prhbwdft");
    EXPECT_EQ(c.Mode, 14);
    EXPECT_EQ(AirPairMode('w', 'd'), -1);
    EXPECT_EQ(AirPairMode('s', 't'), -1);
    EXPECT_EQ(AirPairMode('r', 'h'), -1);
    EXPECT_EQ(AirPairMode('s', 'v'), 32);
}

TEST(AirState, SolveStateValidates) {
    AirStateRec s;
    SetState(s, P, 25, 17, 0);
    AirStateRec in = s;
    in.rh = 0.3;
    SolveState(in, 3);
    EXPECT_NEAR(in.rh, 0.3, 1e-12);
    EXPECT_NEAR(in.db, 25, 1e-12);
    AirStateRec bad = s;
    bad.rh = -0.5;
    try {
        SolveState(bad, 3);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_STREQ(e.what(), "Low Relative Humidity...");
    }
    EXPECT_NEAR(bad.rh, -0.5, 1e-12);  // the new state stays
    AirStateRec keep = s;
    EXPECT_THROW(SolveState(keep, 6), CalcError);
    EXPECT_EQ(keep.db, s.db);
}
