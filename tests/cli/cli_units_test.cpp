// --units ip: the report, psy, the calculators and the pipe table in IP,
// checked against conversions done here by hand from NIST SP 811 factors.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <cmath>
#include <map>
#include <sstream>

#include "cli_run.h"
#include "json_check.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;

namespace {

const std::string kData = std::string(VELMORA_TEST_DATA_DIR) + "/../../data/";
const std::string kRefrig = kData + "RefLib8.rdf";

// SP 811: one of each unit in SI.
constexpr double kCfm = 4.719474e-4;     // m³/s
constexpr double kMbh = 0.2930711;       // kW
constexpr double kGpm = 6.309020e-5;     // m³/s
constexpr double kInHg = 3.386389;       // kPa, mercury at 32 °F
constexpr double kTon = 3.516853;        // kW, 12 000 Btu/h
constexpr double kLbPerHour = 1.259979e-4;  // kg/s
constexpr double kKgPerM3Water = 1000;   // the program takes 1 kg of water as 1 l

double fahrenheit(double c) { return c * 1.8 + 32; }

// "  Caption   value unit" lines of the report: caption -> (value, unit).
// The caption ends at the first run of two spaces; a caption seen before
// gets " 2" (the second of a pair, such as a duty in MBh and in tons).
std::map<std::string, std::pair<std::string, std::string>> reportRows(const std::string& text) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
        const size_t gap = line.find("  ", 2);
        if (gap == std::string::npos) continue;
        std::string caption = line.substr(2, gap - 2);
        std::istringstream rest(line.substr(gap));
        std::string value, unit;
        rest >> value;
        std::getline(rest, unit);
        if (!unit.empty() && unit[0] == ' ') unit.erase(0, 1);
        if (rows.count(caption)) caption += " 2";
        if (!rows.count(caption)) rows[caption] = {value, unit};
    }
    return rows;
}

double number(const std::string& json, const std::string& key) {
    const auto p = json.find("\"" + key + "\": ");
    return p == std::string::npos ? NAN : std::stod(json.substr(p + key.size() + 4));
}

class CliUnits : public ::testing::Test, protected velmora::test::TestFolder {};

}  // namespace

TEST_F(CliUnits, ReportInIpMatchesHandConversions) {
    const std::string f = (dir / "job.vmi").string();
    ASSERT_EQ(RunCliWith({"new", f}).status, 0);
    const CliResult json = RunCliWith({"report", f, "--json", "--refrigerant-data", kRefrig});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(velmora::test::JsonCheck(json.out).Valid());
    EXPECT_NE(json.out.find("\"units\": {\"BP\": \"kPa\""), std::string::npos);
    const CliResult ip = RunCliWith({"report", f, "--units", "ip", "--refrigerant-data", kRefrig});
    ASSERT_EQ(ip.status, 0) << ip.err;
    auto rows = reportRows(ip.out);
    const auto near = [&](const std::string& caption, double expected, double tolerance, const std::string& unit) {
        ASSERT_TRUE(rows.count(caption)) << caption << "\n" << ip.out;
        EXPECT_NEAR(std::stod(rows[caption].first), expected, tolerance) << caption;
        EXPECT_EQ(rows[caption].second, unit) << caption;
    };
    near("Barometric pressure", number(json.out, "BP") / kInHg, 0.0005, "inHg");
    near("On-coil airflow", number(json.out, "Qai") / kCfm, 0.5, "cfm");
    near("Moist-air mass flow", number(json.out, "ma") / kLbPerHour, 0.5, "lb/h");
    near("Total duty", number(json.out, "Qt") / kMbh, 0.005, "MBh");
    near("Total duty 2", number(json.out, "Qt") / kTon, 0.005, "tons");
    near("Water in", fahrenheit(number(json.out, "Twi")), 0.05, "°F");
    near("Water flow", number(json.out, "mw") / kKgPerM3Water / kGpm, 0.05, "US gpm");
    near("Apparatus dew point", fahrenheit(9), 0.05, "°F");
    // The outdoor state's dry and wet bulb, 32/21 °C, come first in the air states.
    near("Dry bulb", 89.6, 0.05, "°F");
    near("Wet bulb", 69.8, 0.05, "°F");
    EXPECT_EQ(rows["Bypass factor"].second, "%");
    for (const char* si : {"kPa", "°C", "m³/s", "kW", "kg/s", "kJ/kg", "g/kg", "l/s"})
        EXPECT_EQ(ip.out.find(std::string(" ") + si), std::string::npos) << si << "\n" << ip.out;
    // SI stays the default, and only si and ip are systems.
    EXPECT_EQ(RunCliWith({"report", f, "--units", "si", "--refrigerant-data", kRefrig}).out,
              RunCliWith({"report", f, "--refrigerant-data", kRefrig}).out);
    for (const char* bad : {"metric", "", "IPS"}) {
        const CliResult r = RunCliWith({"report", f, "--units", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("neither si nor ip"), std::string::npos) << r.err;
    }
    EXPECT_EQ(RunCliWith({"report", f, "--units"}).status, 2);
    EXPECT_EQ(RunCliWith({"edit", f, "--set", "ADP=9", "--units", "ip"}).status, 2);
}

// psy takes and gives IP: the state typed in °F and psia is the SI state,
// and its enthalpy reads on the 0 °F datum.
TEST_F(CliUnits, PsyInIpIsTheSameState) {
    const CliResult si = RunCliWith({"psy", "--csv", "101.325", "23.8888888888889", "0.5", "tf"});
    const CliResult ip = RunCliWith({"psy", "--units", "ip", "--csv", "14.6959487755", "75", "0.5", "tf"});
    ASSERT_EQ(si.status, 0) << si.err;
    ASSERT_EQ(ip.status, 0) << ip.err;
    auto fields = [](const std::string& csv) {
        std::vector<double> v;
        std::stringstream ss(csv);
        for (std::string x; std::getline(ss, x, ',');) v.push_back(std::stod(x));
        return v;
    };
    const auto s = fields(si.out), i = fields(ip.out);
    ASSERT_EQ(s.size(), i.size());
    EXPECT_NEAR(i[1], 75, 1e-9);                          // db °F
    EXPECT_NEAR(i[2], fahrenheit(s[2]), 1e-6);            // wb
    EXPECT_NEAR(i[3], s[3] / 2.326 + 7.68, 1e-6);         // h, Btu/lb on the IP datum
    EXPECT_NEAR(i[4], s[4] * 7000, 1e-6);                 // gr/lb
    EXPECT_NEAR(i[5], s[5], 1e-12);                       // rh
    EXPECT_NEAR(i[14], s[14] / 0.3048, 1e-6);             // altitude ft
    const CliResult table = RunCliWith({"psy", "14.696", "75", "0.5", "tf", "--units", "ip"});
    EXPECT_NE(table.out.find("Dry Bulb              75.00  °F"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("gr/lb"), std::string::npos);
    EXPECT_EQ(table.out.find("kPa"), std::string::npos);
    // Batch lines in IP too; a bad system is refused.
    const CliResult batch = RunCliWith({"psy", "--batch", "--units", "ip"}, "14.6959487755 75 0.5 tf\n");
    EXPECT_EQ(batch.out, ip.out);
    EXPECT_EQ(RunCliWith({"psy", "--units", "kelvin", "14.7", "75", "0.5", "tf"}).status, 2);
}

TEST_F(CliUnits, CalculatorsTypeAndPrintIp) {
    CliResult r = RunCliWith({"water", "--refrigerant-data", kRefrig, "--pipe-table", kData + "SteelPipe.ini", "--units",
                              "ip", "--flow", "100", "--inlet", "44", "--outlet", "54"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" 100.0  usgpm\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 44.0  °F\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Pipe Size, NPS"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" MBh\n"), std::string::npos) << r.out;
    // Limits are told in the unit typed.
    r = RunCliWith({"water", "--refrigerant-data", kRefrig, "--units", "ip", "--inlet", "250"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("between 32.0 and 212.0 °F"), std::string::npos) << r.err;
    r = RunCliWith({"duty", "--refrigerant-data", kRefrig, "--units", "ip", "--total", "120", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(std::stod(r.out.substr(r.out.find("\"Qt\": ") + 6)), 120 * kMbh, 120 * kMbh * 1e-6);  // JSON stays SI
    r = RunCliWith({"pipe", "--pipe-table", kData + "SteelPipe.ini", "--units", "ip", "100"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("inch"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("l/s"), std::string::npos) << r.out;
}

// The climate summary in IP: the same design values, in °F, gr/lb, Btu/lb
// and ft, rounded after the conversion.
TEST_F(CliUnits, ClimateInIp) {
    const std::string f = std::string(VELMORA_TEST_DATA_DIR) + "/weather/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw";
    const CliResult si = RunCliWith({"climate", f}), ip = RunCliWith({"climate", f, "--units", "ip"});
    ASSERT_EQ(ip.status, 0) << ip.err;
    auto firstValue = [](const std::string& text, const std::string& caption) {
        const auto p = text.find(caption);
        return p == std::string::npos ? NAN : std::stod(text.substr(text.find_first_not_of(' ', p + caption.size())));
    };
    EXPECT_NEAR(firstValue(ip.out, "Cooling 0.4 %"), fahrenheit(firstValue(si.out, "Cooling 0.4 %")), 0.1);
    EXPECT_NEAR(firstValue(ip.out, "Altitude"), firstValue(si.out, "Altitude") / 0.3048, 0.5);
    for (const char* unit : {"°F", "gr/lb", "Btu/lb", " ft"}) EXPECT_NE(ip.out.find(unit), std::string::npos) << unit;
    for (const char* unit : {"°C", "g/kg", "kJ/kg", " m\n"}) EXPECT_EQ(ip.out.find(unit), std::string::npos) << unit;
}

// compare and sweep in IP: the same jobs, each number converted, the unit
// column in IP; a sweep's FROM and TO are typed in IP; the JSON stays SI.
TEST_F(CliUnits, CompareAndSweepInIp) {
    const std::string a = (dir / "a.vmi").string(), b = (dir / "b.vmi").string();
    ASSERT_EQ(RunCliWith({"new", a}).status, 0);
    ASSERT_EQ(RunCliWith({"new", b}).status, 0);
    ASSERT_EQ(RunCliWith({"edit", b, "--set", "AirFlow=12"}).status, 0);
    const CliResult json = RunCliWith({"compare", a, b, "--json", "--refrigerant-data", kRefrig});
    EXPECT_EQ(RunCliWith({"compare", a, b, "--json", "--units", "ip", "--refrigerant-data", kRefrig}).out, json.out);
    const CliResult ip = RunCliWith({"compare", a, b, "--csv", "--units", "ip", "--refrigerant-data", kRefrig});
    ASSERT_EQ(ip.status, 0) << ip.err;
    std::map<std::string, std::vector<std::string>> rows;  // caption -> cells
    std::istringstream lines(ip.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');)
            cells.push_back(f.size() >= 2 && f.front() == '"' ? f.substr(1, f.size() - 2) : f);
        if (!cells.empty()) rows[cells[0]] = cells;
    }
    const struct Row {
        const char* caption;
        const char* unit;
        double a, b;  // the SI values, converted by hand
    } expected[] = {
        {"Inlet airflow", "cfm", 10 / kCfm, 12 / kCfm},
        {"Barometer", "inHg", 101.325 / kInHg, 101.325 / kInHg},
        {"Ambient dry bulb", "°F", fahrenheit(32), fahrenheit(32)},
    };
    for (const Row& r : expected) {
        ASSERT_TRUE(rows.count(r.caption)) << r.caption << "\n" << ip.out;
        const auto& c = rows[r.caption];
        ASSERT_GE(c.size(), 5u);
        EXPECT_EQ(c[1], r.unit) << r.caption;
        EXPECT_NEAR(std::stod(c[2]), r.a, 1e-6 * std::max(1.0, r.a)) << r.caption;
        EXPECT_NEAR(std::stod(c[3]), r.b, 1e-6 * std::max(1.0, r.b)) << r.caption;
        EXPECT_NEAR(std::stod(c[4]), r.b - r.a, 1e-6 * std::max(1.0, r.b)) << r.caption << ": a difference has no datum";
    }
    const std::vector<std::string> duty = rows["Total duty"];
    ASSERT_GE(duty.size(), 4u);
    EXPECT_EQ(duty[1], "MBh");
    const size_t qt = json.out.find("[", json.out.find("\"values\"", json.out.find("\"key\": \"Qt\"")));
    ASSERT_NE(qt, std::string::npos) << json.out;
    const double qtMbh = std::stod(json.out.substr(qt + 1)) / kMbh;
    EXPECT_NEAR(std::stod(duty[2]), qtMbh, 1e-6 * qtMbh);

    // A sweep of the apparatus dew point from 45 to 55 °F.
    const CliResult sweep = RunCliWith({"sweep", a, "ADP", "45", "55", "3", "--csv", "--units", "ip", "--refrigerant-data", kRefrig});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(sweep.out.rfind("Step,\"ADP (°F)\",\"Set (SI)\"", 0), 0u) << sweep.out;
    EXPECT_NE(sweep.out.find("\n1,45,"), std::string::npos) << sweep.out;
    EXPECT_NE(sweep.out.find("\n3,55,"), std::string::npos) << sweep.out;
    const CliResult sweepJson = RunCliWith({"sweep", a, "ADP", "45", "55", "3", "--json", "--units", "ip", "--refrigerant-data", kRefrig});
    EXPECT_NE(sweepJson.out.find("\"from\": 7.22222222222"), std::string::npos) << sweepJson.out.substr(0, 200);
    EXPECT_NE(RunCliWith({"sweep", a, "ADP", "45", "55", "3", "--units", "metric"}).status, 0);
}
