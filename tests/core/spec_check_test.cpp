// The one validity rule: impossible entries are refused with a message that
// names the value to change, upstream entries that lead to a problem are
// taken with the problem shown, and undefined quotients are never numbers.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <limits>
#include <sstream>

#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "same_spec.h"
#include "spec/spec_check.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/spec_report.h"
#include "spec_fixture.h"

using namespace velmora;
using velmora::test::BuiltInRefrigLib;
using velmora::test::FreshSpec;
using velmora::test::SameSpec;

namespace {

bool hasKind(const std::vector<SpecProblem>& ps, SpecProblemKind k) {
    for (const SpecProblem& p : ps)
        if (p.kind == k) return true;
    return false;
}

}  // namespace

// Every entry that asks for an impossible coil is refused, names the field to
// change and leaves the specification as it was.
TEST(SpecCheck, ImpossibleEntriesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        SpecField field;
        const char* text;
        SpecField named;    // the field the refusal names
        const char* words;  // part of the message
    };
    const Case cases[] = {
        {SpecField::OffCoil, "28", SpecField::OffCoil, "cannot warm"},
        {SpecField::OffCoil, "14/14", SpecField::OffCoil, "cannot add moisture"},
        {SpecField::OffCoil, "20/17", SpecField::OffCoil, "cannot add moisture"},
        {SpecField::ADP, "40", SpecField::ADP, "not below the on-coil dry bulb"},
        {SpecField::ADP, "25", SpecField::ADP, "cannot cool"},
        {SpecField::BF, "-1", SpecField::BF, "from 0 to 1"},
        {SpecField::BF, "1.5", SpecField::BF, "from 0 to 1"},
        {SpecField::BF, "1.0000001", SpecField::BF, "from 0 to 1"},
        {SpecField::FreshAir, "1.5", SpecField::FreshAir, "from 0 to 1"},
        {SpecField::FreshAir, "-1e-9", SpecField::FreshAir, "from 0 to 1"},
        {SpecField::AirFlow, "-5", SpecField::AirFlow, "from 0.001"},
        {SpecField::AirFlow, "0", SpecField::AirFlow, "from 0.001"},
        {SpecField::AirFlow, "1e-320", SpecField::AirFlow, "from 0.001"},
        {SpecField::AirFlow, "0.0009", SpecField::AirFlow, "from 0.001"},
        {SpecField::AirFlow, "1e12", SpecField::AirFlow, "to 1000"},
        {SpecField::AirFlow, "1000.001", SpecField::AirFlow, "to 1000"},
        {SpecField::TotalDuty, "0", SpecField::TotalDuty, "from 0.001"},
        {SpecField::TotalDuty, "-10", SpecField::TotalDuty, "from 0.001"},
        {SpecField::TotalDuty, "5000", SpecField::TotalDuty, "beyond saturation"},
        {SpecField::WaterIn, "-300", SpecField::WaterIn, "from -50 to 50"},
        {SpecField::Barometer, "150", SpecField::Barometer, "from 60 to 130"},
        {SpecField::Barometer, "59.99", SpecField::Barometer, "from 60 to 130"},
        {SpecField::OnCoil, "20/19", SpecField::OnCoil, "No real set point"},
    };
    for (const Case& c : cases) {
        Specification s = FreshSpec();
        const Specification before = s;
        try {
            ApplyFieldEdit(s, c.field, c.text);
            ADD_FAILURE() << SpecFieldKey(c.field) << "=" << c.text << " was taken";
        } catch (const EditRefused& e) {
            EXPECT_EQ(e.field, c.named) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.text << ": " << e.what();
        }
        EXPECT_TRUE(SameSpec(s, before)) << c.text;
    }
    // Numbers that are not finite never reach the specification.
    Specification s = FreshSpec();
    EXPECT_THROW(EditAirFlow(s, nan), EditRefused);
    EXPECT_THROW(EditBF(s, std::numeric_limits<double>::infinity()), EditRefused);
    EXPECT_THROW(EditTotalDuty(s, nan), EditRefused);
}

// The limits themselves are values a user may type.
TEST(SpecCheck, RangeLimitsAreAccepted) {
    struct Case {
        SpecField field;
        const char* text;
    };
    const Case cases[] = {{SpecField::FreshAir, "0"}, {SpecField::FreshAir, "1"}, {SpecField::BF, "0"},
                          {SpecField::BF, "1"},       {SpecField::AirFlow, "1000"}, {SpecField::AirFlow, "0.001"},
                          {SpecField::Barometer, "60"}, {SpecField::Barometer, "130"}, {SpecField::WaterIn, "-50"},
                          {SpecField::WaterIn, "1E+1"}, {SpecField::AirFlow, "1e-3"}};
    for (const Case& c : cases) {
        Specification s = FreshSpec();
        EXPECT_NO_THROW(ApplyFieldEdit(s, c.field, c.text)) << SpecFieldKey(c.field) << "=" << c.text;
    }
}

// Text a user types that is no number is a conversion error, never a zero.
TEST(SpecCheck, TextThatIsNoNumberChangesNothing) {
    struct Case {
        SpecField field;
        const char* text;
    };
    const Case cases[] = {{SpecField::AirFlow, ""},      {SpecField::AirFlow, "abc"},  {SpecField::TotalDuty, " "},
                          {SpecField::Ambient, ""},      {SpecField::Ambient, "25/"},  {SpecField::Ambient, "/17"},
                          {SpecField::OffCoil, "abc"},   {SpecField::SetPoint, "2x"}, {SpecField::BF, "0.1.2"}};
    for (const Case& c : cases) {
        Specification s = FreshSpec();
        const Specification before = s;
        EXPECT_THROW(ApplyFieldEdit(s, c.field, c.text), ConversionError) << "'" << c.text << "'";
        EXPECT_TRUE(SameSpec(s, before)) << "'" << c.text << "'";
    }
}

// Saturated states pass; the tolerance of the real-state test sits at its
// boundary, not far from it.
TEST(SpecCheck, RealStateBoundaries) {
    for (const char* text : {"12/12", "9/9", "25/30", "0/0", "-5/-5"}) {
        Specification s = FreshSpec();
        EXPECT_NO_THROW(EditSetPoint(s, text)) << text;
        EXPECT_EQ(WhyNotReal(s.SetPoint), "") << text;
    }
    AirStateRec st;
    SetState(st, 101.325, 20, 20, 0);
    struct Case {
        double dwb, drh, dwa;
        bool real;
    };
    const Case cases[] = {{0, 0, 0, true},         {0.5 * kTempTolerance, 0, 0, true},
                          {2 * kTempTolerance, 0, 0, false}, {0, 0.5 * kRhTolerance, 0, true},
                          {0, 2 * kRhTolerance, 0, false},   {0, 0, -0.5 * kHumidityTolerance, true},
                          {0, 0, -2 * kHumidityTolerance, false}};
    for (const Case& c : cases) {
        AirStateRec x = st;
        x.wb += c.dwb;
        x.rh += c.drh;
        x.wa = c.dwa == 0 ? x.wa : c.dwa;
        EXPECT_EQ(WhyNotReal(x).empty(), c.real) << c.dwb << " " << c.drh << " " << c.dwa;
    }
    AirStateRec bad = st;
    bad.ro = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(WhyNotReal(bad), "");
}

// An entry upstream of the coil is taken even when it leaves the coil
// impossible; the problem is reported, it does not block other edits, and
// fixing it clears it.
TEST(SpecCheck, UpstreamEntriesAreTakenWithTheirProblems) {
    Specification s = FreshSpec();
    EditFreshAir(s, 0.5);
    const EditOutcome r = EditAmbient(s, "-10/-12");  // winter air below the ADP
    EXPECT_DOUBLE_EQ(s.Ambient.db, -10);
    ASSERT_TRUE(hasKind(r.problems, SpecProblemKind::ADPAboveDryBulb));
    EXPECT_LT(s.OnCoil.db, s.ADP.db);
    EXPECT_NO_THROW(EditBF(s, 0.2));  // the problem was there before the edit
    EXPECT_TRUE(hasKind(CheckSpecification(s), SpecProblemKind::ADPAboveDryBulb));
    const EditOutcome fixed = EditADP(s, s.OnCoil.td - 2);
    EXPECT_FALSE(hasKind(fixed.problems, SpecProblemKind::ADPAboveDryBulb));
    // The report leads with the problem and the JSON carries it.
    Specification w = FreshSpec();
    EditFreshAir(w, 0.5);
    EditAmbient(w, "-10/-12");
    const auto lines = BuildReportLines(w, BuiltInRefrigLib(), "Velmora");
    EXPECT_EQ(lines[3].text.rfind(kWarningPrefix, 0), 0u);
    EXPECT_NE(SpecificationJson(w, BuiltInRefrigLib()).find("\"warnings\": [\"The apparatus dew point"), std::string::npos);
}

// A coil that does no work has undefined quotients: dashes and nulls, never
// a stand-in number, and the messages name the real cause.
TEST(SpecCheck, UndefinedQuotientsAreNoNumbers) {
    Specification s = FreshSpec();
    const EditOutcome r = EditBF(s, 1);
    EXPECT_FALSE(s.SHR);
    ASSERT_TRUE(hasKind(r.problems, SpecProblemKind::Undefined));
    EXPECT_EQ(s.Qt, 0);
    bool dash = false;
    for (const ReportLine& l : BuildReportLines(s, BuiltInRefrigLib(), "Velmora")) {
        EXPECT_EQ(l.text.find("170000"), std::string::npos) << l.text;
        dash = dash || l.text == std::string("Sensible Heat Ratio\t") + kUndefinedText + "\t ";
    }
    EXPECT_TRUE(dash);
    const std::string json = SpecificationJson(s, BuiltInRefrigLib());
    EXPECT_NE(json.find("\"SHR\": null"), std::string::npos) << json;
    for (const char* bad : {"inf", "INF", "nan", "NAN", "e+308"}) EXPECT_EQ(json.find(bad), std::string::npos) << bad;
    try {
        EditTotalDuty(s, 100);
        FAIL();
    } catch (const EditRefused& e) {
        EXPECT_EQ(e.field, SpecField::BF);
        EXPECT_EQ(std::string(e.what()).find("mass flow is zero"), std::string::npos) << e.what();
    }
    // Equal water temperatures: an undefined water flow, reported.
    Specification w = FreshSpec();
    w.Two = w.Twi;
    w.CalcDuties();
    EXPECT_FALSE(w.mw);
    EXPECT_TRUE(hasKind(CheckSpecification(w), SpecProblemKind::Undefined));
    EXPECT_NE(SpecificationJson(w, BuiltInRefrigLib()).find("\"mw\": null"), std::string::npos);
}

// What a typed entry became, when it was not taken as it stands.
// A dry bulb outside the span is refused, naming it; a wet bulb above the
// dry bulb is still made saturated, with a note.
TEST(SpecCheck, OutOfSpanRefusedSaturationNoted) {
    Specification s = FreshSpec();
    const Specification before = s;
    try {
        EditAmbient(s, "200/300");
        ADD_FAILURE() << "200 °C was taken";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("from -60 to 99"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(SameSpec(s, before));
    EXPECT_EQ(EditAmbient(s, "30/20").note, "");
    EXPECT_NE(EditSetPoint(s, "25/30").note.find("saturated"), std::string::npos);
}

// A drag that would make the coil impossible leaves the point where it was
// and says why; an upstream drag is taken with its problems.
TEST(SpecCheck, DragsStopAtTheLastValidPosition) {
    Specification s = FreshSpec();
    const Specification before = s;
    const DragOutcome adp = DragPoint(s, "adp", 25, 0.0201);  // saturated above the on-coil dry bulb
    EXPECT_FALSE(adp.moved);
    EXPECT_NE(adp.reason.find("dew point"), std::string::npos) << adp.reason;
    EXPECT_NE(adp.reason.find("dry bulb"), std::string::npos) << adp.reason;
    EXPECT_TRUE(SameSpec(s, before));
    EditFreshAir(s, 0.8);
    const DragOutcome oa = DragPoint(s, "OA", 1, 0.0012);
    EXPECT_TRUE(oa.moved);
    EXPECT_TRUE(hasKind(oa.problems, SpecProblemKind::ADPAboveDryBulb));
}

// A refused edit can be said again in IP: the check's problem as the check
// says it there, a range in the IP unit; in SI it is the message thrown.
TEST(SpecCheck, ARefusalIsSaidInTheUnitSystem) {
    const struct Case {
        const char* what;
        std::function<void(Specification&)> edit;
        const char* ip;  // a part of the IP message
    } cases[] = {
        {"ADP above the on-coil dry bulb", [](Specification& s) { EditADP(s, 26); }, "(78.8 °F) is not below"},
        {"ADP out of range", [](Specification& s) { EditADP(s, 300); }, "(572.0 °F) must lie"},
        {"warm off coil", [](Specification& s) { EditOffCoil(s, "30/20"); }, "The off-coil dry bulb (86.0 °F)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Specification s = FreshSpec();
        try {
            c.edit(s);
            ADD_FAILURE() << "taken";
        } catch (const EditRefused& e) {
            EXPECT_EQ(RefusalText(e, UnitSystem::SI), e.what());
            const std::string ip = RefusalText(e, UnitSystem::IP);
            EXPECT_NE(ip.find(c.ip), std::string::npos) << ip;
            EXPECT_EQ(ip.find("°C"), std::string::npos) << ip;
        }
    }
}

// A drag's limits are said in the unit system the chart shows.
TEST(SpecCheck, DragLimitsAreSaidInTheUnitSystem) {
    Specification s = FreshSpec();
    EXPECT_EQ(DragPoint(s, "OA", 55, 0.01, UnitSystem::IP).reason, "Points are dragged between 32 °F and 122 °F dry bulb.");
    EXPECT_EQ(DragPoint(s, "adp", 36, 0.03, UnitSystem::IP).reason, "The apparatus dew point is dragged below 95 °F.");
    EXPECT_EQ(DragPoint(s, "OA", 55, 0.01).reason, "Points are dragged between 0 °C and 50 °C dry bulb.");
}

// Warnings in the report are wrapped to its width like every other line.
TEST(SpecCheck, ReportWarningLinesFitTheReportWidth) {
    constexpr size_t kReportWidth = 80;
    Specification s = FreshSpec();
    EditFreshAir(s, 0.5);
    EditAmbient(s, "-10/-12");  // a winter ambient: the on-coil air below the ADP, long warnings
    ASSERT_FALSE(CheckSpecification(s).empty());
    const std::string text = ReportPlainText(BuildReportLines(s, BuiltInRefrigLib(), "Velmora"));
    ASSERT_NE(text.find(CheckSpecification(s)[0].message.substr(0, 20)), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t chars = 0;
        for (char c : line) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(chars, kReportWidth) << line;
    }
}
