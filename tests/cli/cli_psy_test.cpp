// velmora-cli psy: the table, one CSV line, batch input and bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;

TEST(CliPsy, PrintsTheStateAsATable) {
    const CliResult r = RunCliWith({"psy", "101.325", "25", "17", "0"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Dry Bulb"), std::string::npos);
    EXPECT_NE(r.out.find("25.00  °C"), std::string::npos);
    EXPECT_NE(r.out.find("Status         0 (ok)"), std::string::npos);
    for (const char* line : {"gr/lb", "Spec Volume", "Deg Saturation", "Altitude                0.0  m"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

namespace {
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream ss(line);
    for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
    return f;
}
}  // namespace

TEST(CliPsy, CsvLinesKeepTheirColumnsAndAppendTheDerivedOnes) {
    const CliResult one = RunCliWith({"psy", "101.325", "25", "0.5", "3", "--csv"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out.rfind("101.325,25,", 0), 0u) << one.out;
    const std::vector<std::string> f = fields(one.out.substr(0, one.out.size() - 1));
    ASSERT_EQ(f.size(), 16u) << one.out;
    EXPECT_EQ(f[5], "0.5");
    EXPECT_EQ(f[11], "0");  // the status stays the twelfth column
    EXPECT_NEAR(std::stod(f[12]), 0.858, 0.001);  // specific volume, m3/kg dry air
    EXPECT_NEAR(std::stod(f[13]), 0.4922, 0.001);  // degree of saturation
    EXPECT_NEAR(std::stod(f[14]), 0, 0.01);        // altitude of 101.325 kPa
    EXPECT_EQ(f[15], "0");                         // cond: the pair fixes the state well

    // The tool's letters name the same pair, in either order.
    EXPECT_EQ(RunCliWith({"psy", "101.325", "25", "0.5", "tf", "--csv"}).out, one.out);
    EXPECT_EQ(RunCliWith({"psy", "101.325", "0.5", "25", "ft", "--csv"}).out, one.out);
    // The pressure from an altitude.
    const CliResult high = RunCliWith({"psy", "--altitude", "1500", "25", "17", "tb", "--csv"});
    EXPECT_EQ(high.status, 0);
    EXPECT_NEAR(std::stod(fields(high.out)[0]), 84.556, 0.001);
    EXPECT_NEAR(std::stod(fields(high.out)[14]), 1500, 1e-6);

    const CliResult b = RunCliWith({"psy", "--batch"}, "101.325 25 0.5 3\n\nabc 1 2 3\n101.325 25 17 6\n90\t30 20 0\n101.325 25 1.5 3\n");
    EXPECT_EQ(b.status, 0);
    std::istringstream lines(b.out);
    std::vector<std::string> l;
    for (std::string s; std::getline(lines, s);) l.push_back(s);
    ASSERT_EQ(l.size(), 6u) << b.out;
    EXPECT_EQ(l[0], one.out.substr(0, one.out.size() - 1));
    EXPECT_EQ(l[1].rfind("error,", 0), 0u);
    EXPECT_EQ(l[2].rfind("error,P 'abc'", 0), 0u);
    EXPECT_EQ(l[3].rfind("error,MODE 6", 0), 0u);
    EXPECT_EQ(l[4].rfind("90,30,20,", 0), 0u);
    EXPECT_EQ(fields(l[4])[11], "0");
    EXPECT_NE(fields(l[5])[11], "0") << "supersaturated input must carry a status";
}

TEST(CliPsy, GivenValuesComeBackOrTheStatusSaysWhyNot) {
    const struct { const char* line; const char* start; bool ok; } rows[] = {
        {"101.325 10 0.5 0", "101.325,10,0.5,", true},  // a water bulb above an ice-bulb root
        {"101.325 25 1e300 1", "101.325,25,", false},
        {"60 1e308 0.5 19", "60,", false},
    };
    std::string input;
    for (const auto& r : rows) input += std::string(r.line) + "\n";
    const CliResult b = RunCliWith({"psy", "--batch"}, input);
    std::istringstream lines(b.out);
    for (const auto& r : rows) {
        std::string l;
        ASSERT_TRUE(std::getline(lines, l)) << b.out;
        EXPECT_EQ(l.rfind(r.start, 0), 0u) << l;
        EXPECT_EQ(fields(l)[11] == "0", r.ok) << l;  // the status column
    }
}

// Wet bulb and enthalpy near the wet-bulb line: a step of 0.01 kJ/kg moves the
// dry bulb by about 0.3 K. The state stands (status 0) and is flagged.
TEST(CliPsy, IllConditionedPairsAreFlaggedNotRefused) {
    const CliResult b = RunCliWith({"psy", "--batch"}, "101.325 17.9 50.31 8\n101.325 17.9 50.32 8\n101.325 25 17 0\n");
    std::istringstream lines(b.out);
    std::vector<std::vector<std::string>> rows;
    for (std::string l; std::getline(lines, l);) rows.push_back(fields(l));
    ASSERT_EQ(rows.size(), 3u) << b.out;
    for (const auto& f : rows) ASSERT_EQ(f.size(), 16u) << b.out;
    EXPECT_NEAR(std::stod(rows[0][1]), 30.2, 0.3);
    EXPECT_NEAR(std::stod(rows[1][1]), 29.9, 0.3);
    EXPECT_GT(std::stod(rows[0][1]) - std::stod(rows[1][1]), 0.2);
    EXPECT_EQ(rows[0][11], "0");
    EXPECT_EQ(rows[0][15], "1");
    EXPECT_EQ(rows[1][15], "1");
    EXPECT_EQ(rows[2][15], "0");

    const CliResult table = RunCliWith({"psy", "101.325", "17.9", "50.31", "8"});
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("Status         0 (ok)"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("ill-conditioned"), std::string::npos) << table.out;
    EXPECT_NE(table.err.find("warning:"), std::string::npos);
    EXPECT_TRUE(RunCliWith({"psy", "101.325", "25", "17", "0"}).err.empty());

    const CliResult json = RunCliWith({"psy", "101.325", "17.9", "50.31", "bh", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"illConditioned\": true"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"status\": 0"), std::string::npos) << json.out;
    const CliResult good = RunCliWith({"psy", "101.325", "25", "17", "0", "--json"});
    EXPECT_NE(good.out.find("\"illConditioned\": false"), std::string::npos) << good.out;
    EXPECT_EQ(RunCliWith({"psy", "101.325", "25", "17", "0", "--json", "--csv"}).status, 2);
}

// A negative amount of water is no air state, however small.
TEST(CliPsy, NegativeHumidityOfAnySizeIsRefused) {
    const CliResult b = RunCliWith({"psy", "--batch"}, "88.98 30 -1e-20 3\n101.325 25 -1e-12 2\n101.325 25 0 2\n");
    std::istringstream lines(b.out);
    std::vector<std::string> statuses;
    for (std::string l; std::getline(lines, l);) statuses.push_back(fields(l)[11]);
    EXPECT_EQ(statuses, (std::vector<std::string>{"4", "4", "0"})) << b.out;
}

TEST(CliPsy, BadArgumentsExitWithStatusTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"psy"}, {"psy", "101.325", "25", "17"}, {"psy", "101.325", "x", "17", "0"},
             {"psy", "101.325", "25", "17", "2.5"}, {"psy", "101.325", "25", "17", "40"},
             {"psy", "--frobnicate", "1", "2", "3", "0"}, {"nonsense"}, {"psy", "101.325", "25", "17", "tt"},
             {"psy", "101.325", "25", "17", "wd"}, {"psy", "--altitude", "25", "17", "0"},
             {"psy", "--altitude", "high", "25", "17", "0"}, {"psy", "101.325", "25", "17", "0", "--altitude"}}) {
        const CliResult r = RunCliWith(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
}
