// velmora-cli report --csv and --html: the same numbers as --json and as the
// text report, in every row; the files are written safely.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;

namespace {

class CliReportExport : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    CliResult run(std::vector<std::string> args) {
        args.push_back("--refrigerant-data");
        args.push_back(std::string(VELMORA_TEST_DATA_DIR) + "/../../data/RefLib8.rdf");
        return RunCliWith(args);
    }
};

// A number of the JSON: the top-level entry key, or field of the object key.
double jsonNumber(const std::string& json, const std::string& key, const std::string& field = {}) {
    size_t at = json.find("\n  \"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return NAN;
    at += key.size() + 6;
    if (!field.empty()) {
        at = json.find("\"" + field + "\": ", at);
        at += field.size() + 4;
    }
    if (json.compare(at, 4, "null") == 0) return NAN;
    return std::strtod(json.c_str() + at, nullptr);
}

// The largest difference rounding to the shown decimals can make.
double shownTolerance(const std::string& text) {
    const size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

void expectShown(const std::string& shown, double json, const std::string& what) {
    if (std::isnan(json)) {
        EXPECT_EQ(shown, "—") << what;
        return;
    }
    EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), json, shownTolerance(shown)) << what << " shown as " << shown;
}

std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') rows.back().back() += text[++i];
            else if (c == '"') quoted = false;
            else rows.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    rows.pop_back();  // after the last line end
    return rows;
}

struct JsonOf {
    const char* key;    // top-level entry
    const char* field;  // field of an object, or empty
    double scale;       // shown = json × scale (+ offset)
    double offset;
};

// Every numeric row of the schedule and where its number sits in the JSON.
const std::map<std::string, JsonOf> kScheduleJson = {
    {"SiteAltitude", {"SiteAltitude", "", 1, 0}}, {"BP", {"BP", "", 1, 0}},
    {"Qai", {"Qai", "", 1, 0}},                   {"Qao", {"Qao", "", 1, 0}},
    {"ma", {"ma", "", 1, 0}},                     {"DryAirMassFlow", {"DryAirMassFlow", "", 1, 0}},
    {"FreshAir", {"FreshAir", "", 100, 0}},       {"Qt", {"Qt", "", 1, 0}},
    {"Qs", {"Qs", "", 1, 0}},                     {"Ql", {"Ql", "", 1, 0}},
    {"SHR", {"SHR", "", 1, 0}},                   {"ADP", {"ADP", "db", 1, 0}},
    {"BF", {"BF", "", 100, 0}},                   {"ContactFactor", {"BF", "", -100, 100}},
    {"Condensate", {"Condensate", "", 1, 0}},     {"Twi", {"Twi", "", 1, 0}},
    {"Two", {"Two", "", 1, 0}},                   {"cpw", {"cpw", "", 1, 0}},
    {"mw", {"mw", "", 1, 0}},                     {"Suction", {"Suction", "", 1, 0}},
    {"SuctionPressure", {"SuctionPressure", "", 1, 0}},
    {"BubbleTemperature", {"SuctionState", "bubbleTemperature", 1, 0}},
    {"Glide", {"SuctionState", "glide", 1, 0}},
};
// The text report's lines and their JSON numbers.
const std::map<std::string, JsonOf> kTextJson = {
    {"Pressure", {"BP", "", 1, 0}},          {"Altitude", {"SiteAltitude", "", 1, 0}},
    {"Inlet AirFlow", {"Qai", "", 1, 0}},    {"Outlet AirFlow", {"Qao", "", 1, 0}},
    {"Fresh Air", {"FreshAir", "", 100, 0}}, {"Water In", {"Twi", "", 1, 0}},
    {"Water Out", {"Two", "", 1, 0}},        {"Heat Capacity", {"cpw", "", 1, 0}},
    {"Apparatus Dewpoint", {"ADP", "db", 1, 0}}, {"Bypass Factor", {"BF", "", 100, 0}},
    {"Sensible Heat Ratio", {"SHR", "", 1, 0}},  {"Total Duty", {"Qt", "", 1, 0}},
    {"Sensible Duty", {"Qs", "", 1, 0}},     {"Latent Duty", {"Ql", "", 1, 0}},
    {"Condensate", {"Condensate", "", 1, 0}}, {"Suction Pressure", {"SuctionPressure", "", 1, 0}},
};
// The air states' columns: shown = json × first + second.
using StateScale = std::map<std::string, std::pair<double, double>>;
const StateScale kStateScale = {{"db", {1, 0}},    {"wb", {1, 0}}, {"td", {1, 0}}, {"rh", {100, 0}},
                                {"wa", {1000, 0}}, {"ha", {1, 0}}, {"va", {1, 0}}, {"ro", {1, 0}}};

// The same in IP, from the definitions of the units (NIST SP 811): 1 ft =
// 0.3048 m, 1 lb = 0.45359237 kg, 1 Btu = 1.05505585262 kJ, 1 US gal =
// 3.785411784 l, 1 inHg (32 °F) = 3.386389 kPa, 1 psi = 6.894757 kPa.
constexpr double kFt = 0.3048, kLb = 0.45359237, kBtu = 1.05505585262, kGal = 3.785411784e-3;
constexpr double kCubicFoot = kFt * kFt * kFt;
constexpr double kBtuPerLb = kBtu / kLb;  // kJ/kg
constexpr double kHour = 3600;
// The IP enthalpy datum: dry air at 0 °F, so 0 °C dry air holds 0.240 Btu/lb·°F × 32 °F.
constexpr double kIpDatum = 0.240 * 32;
const std::map<std::string, JsonOf> kIpScheduleJson = {
    {"SiteAltitude", {"SiteAltitude", "", 1 / kFt, 0}},
    {"BP", {"BP", "", 1 / 3.386389, 0}},
    {"Qai", {"Qai", "", 60 / kCubicFoot, 0}},
    {"Qao", {"Qao", "", 60 / kCubicFoot, 0}},
    {"ma", {"ma", "", kHour / kLb, 0}},
    {"DryAirMassFlow", {"DryAirMassFlow", "", kHour / kLb, 0}},
    {"FreshAir", {"FreshAir", "", 100, 0}},
    {"Qt", {"Qt", "", kHour / kBtu / 1000, 0}},
    {"QtTons", {"Qt", "", kHour / kBtu / 12000, 0}},
    {"Qs", {"Qs", "", kHour / kBtu / 1000, 0}},
    {"Ql", {"Ql", "", kHour / kBtu / 1000, 0}},
    {"SHR", {"SHR", "", 1, 0}},
    {"ADP", {"ADP", "db", 1.8, 32}},
    {"BF", {"BF", "", 100, 0}},
    {"ContactFactor", {"BF", "", -100, 100}},
    {"Condensate", {"Condensate", "", kHour / kLb, 0}},
    {"Twi", {"Twi", "", 1.8, 32}},
    {"Two", {"Two", "", 1.8, 32}},
    {"cpw", {"cpw", "", 1 / 4.1868, 0}},
    // One litre of water is taken as one kilogram.
    {"mw", {"mw", "", 60e-3 / kGal, 0}},
    {"Suction", {"Suction", "", 1.8, 32}},
    {"SuctionPressure", {"SuctionPressure", "", 1 / 6.894757, 0}},
    {"BubbleTemperature", {"SuctionState", "bubbleTemperature", 1.8, 32}},
    {"Glide", {"SuctionState", "glide", 1.8, 0}},
};
const StateScale kIpStateScale = {{"db", {1.8, 32}},   {"wb", {1.8, 32}},
                                  {"td", {1.8, 32}},   {"rh", {100, 0}},
                                  {"wa", {7000, 0}},   {"ha", {1 / kBtuPerLb, kIpDatum}},
                                  {"va", {kLb / kCubicFoot, 0}}, {"ro", {kCubicFoot / kLb, 0}}};

// Every number of the CSV against the JSON, converted; how many were checked.
int expectCsvHoldsTheJson(const std::string& csv, const std::string& json,
                          const std::map<std::string, JsonOf>& schedule, const StateScale& states) {
    int numbers = 0;
    bool inStates = false;
    for (const auto& row : parseCsv(csv)) {
        if (row.size() >= 2 && row[0] == "Point") {
            inStates = true;
            continue;
        }
        if (row.size() == 1 && row[0].empty()) inStates = false;
        if (inStates) {
            static const char* keys[] = {"db", "wb", "td", "rh", "wa", "ha", "va", "ro"};
            EXPECT_EQ(row.size(), 2 + std::size(keys));
            if (row.size() != 2 + std::size(keys)) return numbers;
            for (size_t i = 0; i < std::size(keys); ++i, ++numbers) {
                const auto [scale, offset] = states.at(keys[i]);
                expectShown(row[2 + i], jsonNumber(json, row[1], keys[i]) * scale + offset, row[1] + "." + keys[i]);
            }
        } else if (row.size() == 5 && row[0] != "Section") {
            const auto it = schedule.find(row[1]);
            if (it == schedule.end()) {
                EXPECT_TRUE(std::isnan(std::strtod(row[3].c_str(), nullptr)) || row[4].empty() ||
                            row[1] == "PipeSize")
                    << "a number with no JSON counterpart: " << row[1];
                continue;
            }
            const JsonOf& j = it->second;
            expectShown(row[3], jsonNumber(json, j.key, j.field) * j.scale + j.offset, row[1]);
            ++numbers;
        }
    }
    return numbers;
}

}  // namespace

TEST_F(CliReportExport, CsvAndTextHoldTheNumbersOfTheJson) {
    const struct Job {
        const char* name;
        const char* content;
    } jobs[] = {
        {"water.vmi", "[Project]\nName=Tower \"A\", block 2\nComments=line one\\nline, two\n"
                      "[Ambient]\nTemperature=33.5/24.2\n[Coil]\nInlet AirFlow=4.2\n"},
        {"dx.vmi", "[Coil]\nCoil Type=Direct Expansion\n[Water]\nSupply Temperature=4.5\n"
                   "[Refrigerant]\nType=R407C\n"},
        {"winter.vmi", "[Ambient]\nTemperature=-10/-12\n[Fresh Air]\nFraction=0.5\n"},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        const std::string f = write(job.name, job.content);
        const CliResult json = run({"report", f, "--json"});
        const CliResult csv = run({"report", f, "--csv", "-"});
        const CliResult text = run({"report", f});
        ASSERT_EQ(json.status, 0) << json.err;
        ASSERT_EQ(csv.status, 0) << csv.err;
        EXPECT_GE(expectCsvHoldsTheJson(csv.out, json.out, kScheduleJson, kStateScale), 50) << csv.out;
        // In IP, the same numbers converted; the JSON stays SI.
        const CliResult ip = run({"report", f, "--csv", "-", "--units", "ip"});
        ASSERT_EQ(ip.status, 0) << ip.err;
        EXPECT_EQ(run({"report", f, "--json", "--units", "ip"}).out, json.out);
        EXPECT_GE(expectCsvHoldsTheJson(ip.out, json.out, kIpScheduleJson, kIpStateScale), 50) << ip.out;
        for (const char* si : {"(°C)", "(kPa)", "(m³/s)", "(kg/s)", ",kW", "(g/kg)", "(kJ/kg)", ",l/s"})
            EXPECT_EQ(ip.out.find(si), std::string::npos) << si;
        // The same numbers in the text report.
        std::istringstream lines(text.out);
        int textNumbers = 0;
        for (std::string line; std::getline(lines, line);) {
            for (const auto& [label, j] : kTextJson) {
                if (line.rfind("  " + label + "  ", 0) != 0) continue;
                std::istringstream words(line.substr(label.size() + 2));
                std::string shown;
                words >> shown;
                expectShown(shown, jsonNumber(json.out, j.key, j.field) * j.scale + j.offset, label);
                ++textNumbers;
            }
        }
        EXPECT_GE(textNumbers, 12) << text.out;
    }
}

TEST_F(CliReportExport, HtmlAndCsvFilesAreWrittenWholeAndNeverOverASpecification) {
    const std::string f = write("job.vmi", "[Project]\nName=<Tower> & Co\n[Coil]\nInlet AirFlow=4.2\n");
    const std::string html = path("job.html"), csv = path("job.csv");
    ASSERT_EQ(run({"report", f, "--html", html}).status, 0);
    ASSERT_EQ(run({"report", f, "--csv", csv}).status, 0);
    const std::string page = read(html);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("&lt;Tower&gt; &amp; Co"), std::string::npos) << "the project's text is escaped";
    EXPECT_NE(page.find("Total duty"), std::string::npos);
    EXPECT_EQ(read(csv), run({"report", f, "--csv", "-"}).out);

    const std::string before = read(f);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"report", f, "--html", f},
                                                 std::vector<std::string>{"report", f, "--csv", f},
                                                 std::vector<std::string>{"report", f, "--csv", "-", "--json"},
                                                 std::vector<std::string>{"report", f, "--html"},
                                                 std::vector<std::string>{"edit", f, "--csv", csv}}) {
        const CliResult r = run(args);
        EXPECT_NE(r.status, 0) << args.back();
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(read(f), before);
    EXPECT_NE(run({"report", f, "--csv", path("no/such/folder/x.csv")}).status, 0);
}
