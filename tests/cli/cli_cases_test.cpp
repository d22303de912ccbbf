// velmora-cli compare and sweep against the commands a user would otherwise
// run one by one.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <sstream>

#include "cli_run.h"
#include "json_check.h"

using velmora::test::CliResult;
using velmora::test::JsonCheck;
using velmora::test::RunCliWith;

namespace {

// The number text after "key": in json from position from on; empty when
// there is none.
std::string numberAfter(const std::string& json, const std::string& key, size_t from = 0) {
    // Searches for the quoted key followed by ": ", so "Qt" cannot match inside a longer key. The
    // first match at or after from wins, so callers narrow the search with from.
    const size_t k = json.find("\"" + key + "\": ", from);
    if (k == std::string::npos) return {};
    // Skips two quotes, the colon and the space after the key. E.g. for `"Qt": 20,` b lands on the
    // 2.
    const size_t b = k + key.size() + 4;
    // The number ends at the first comma, brace, bracket or newline. If there is none, the length
    // is npos - b and substr takes the rest.
    return json.substr(b, json.find_first_of(",}]\n", b) - b);
}

// A report's value by a sweep's key: "Qt", or a state's member "OffCoil.db".
std::string reportValue(const std::string& report, const std::string& key) {
    const size_t dot = key.find('.');
    if (dot == std::string::npos) return numberAfter(report, key);
    // Finds the state's object first and searches for the member only after it. E.g. "OffCoil.db"
    // skips any "db" belonging to an earlier state such as OnCoil.
    const size_t state = report.find("\"" + key.substr(0, dot) + "\": {");
    return state == std::string::npos ? std::string() : numberAfter(report, key.substr(dot + 1), state);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Drops a trailing carriage return so that CRLF output compares the same as LF.
    for (std::string l; std::getline(in, l);) out.push_back(l.empty() || l.back() != '\r' ? l : l.substr(0, l.size() - 1));
    return out;
}

// The cells of one CSV line (quoted cells with doubled quotes).
std::vector<std::string> csvCells(const std::string& line) {
    // Starts with one empty cell, so an empty line yields one empty cell and a trailing comma
    // yields an extra empty cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote is one literal quote, so "a""b" reads as a"b. The quotes
        // around a cell are dropped.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += '"', ++i;
        else if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

struct Case_ {
    std::vector<std::string> args;
    const char* says;
};

class CliCases : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    CliResult run(std::vector<std::string> args) {
        // The refrigerant data option is appended after the test's own arguments.
        args.push_back("--refrigerant-data");
        args.push_back(std::string(VELMORA_TEST_DATA_DIR) + "/../../data/RefLib8.rdf");
        return RunCliWith(args);
    }
    std::string job(const char* name, std::vector<std::string> sets = {}) {
        const std::string f = path(name);
        // job runs new, then one edit carrying every --set. A failure is recorded, but the path is
        // still returned.
        EXPECT_EQ(run({"new", f}).status, 0);
        if (sets.empty()) return f;
        std::vector<std::string> edit = {"edit", f};
        for (const std::string& s : sets) edit.insert(edit.end(), {"--set", s});
        const CliResult r = run(edit);
        EXPECT_EQ(r.status, 0) << r.err;
        return f;
    }
};

}  // namespace

TEST_F(CliCases, SweepStepsMatchSeparateEditsAndReports) {
    const std::string base = job("base.vmi", {"FreshAir=0.2", "WaterDT=7"});
    const std::string before = read(base);
    const CliResult sweep = run({"sweep", base, "ADP", "6", "12", "7", "--json"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_TRUE(JsonCheck(sweep.out).Valid()) << sweep.out;
    // The sweep must leave its input file unchanged.
    EXPECT_EQ(read(base), before);  // the swept file is not changed
    const char* keys[] = {"BP", "Ambient.db", "Ambient.wb", "FreshAir", "Qai", "ADP.db", "BF", "Twi", "Qt", "Qs",
                          "Ql", "SHR", "Qao", "ma", "OnCoil.db", "OnCoil.wa", "OffCoil.db", "OffCoil.wb",
                          "OffCoil.wa", "OffCoil.rh", "Condensate", "mw", "Two", "SuctionPressure"};
    size_t at = 0;
    for (int adp = 6; adp <= 12; ++adp) {
        // Steps count from 1, so ADP 6 is step 1 and ADP 12 is step 7. Searching on from the last
        // match keeps the steps in order.
        at = sweep.out.find("{\"step\": " + std::to_string(adp - 5) + ",", at);
        ASSERT_NE(at, std::string::npos) << adp;
        const std::string step = sweep.out.substr(at, sweep.out.find('\n', at) - at);
        EXPECT_NE(step.find("\"refused\": false"), std::string::npos) << step;
        const std::string edited = path(("adp" + std::to_string(adp) + ".vmi").c_str());
        // Each step is compared with a separate edit and report at the same ADP, key by key, as
        // text. Both must print each number identically.
        ASSERT_EQ(run({"edit", base, "--set", "ADP=" + std::to_string(adp), "-o", edited}).status, 0);
        const CliResult report = run({"report", edited, "--json"});
        for (const char* key : keys) {
            const std::string want = reportValue(report.out, key);
            ASSERT_FALSE(want.empty()) << key;
            EXPECT_EQ(numberAfter(step, key), want) << "ADP " << adp << ", " << key;
        }
    }
}

TEST_F(CliCases, AnAmbientSweepStepIsTheEditOfItsText) {
    const std::string base = job("base.vmi");
    const CliResult sweep = run({"sweep", base, "Ambient", "28", "36", "3", "--json"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    // 3 steps from 28 to 36 give 28, 32 and 36, so step 3 is the last.
    const size_t last = sweep.out.find("{\"step\": 3,");
    // The 8 characters skipped are "set": plus a space and the value's opening quote.
    const std::string set = sweep.out.substr(sweep.out.find("\"set\": \"", last) + 8);
    const std::string text = set.substr(0, set.find('"'));
    // The set text begins with the dry bulb 36, then a slash and the rest of the ambient.
    EXPECT_EQ(text.rfind("36/", 0), 0u) << text;
    const std::string edited = path("hot.vmi");
    ASSERT_EQ(run({"edit", base, "--set", "Ambient=" + text, "-o", edited}).status, 0);
    const std::string report = run({"report", edited, "--json"}).out;
    for (const char* key : {"Qt", "Qs", "OnCoil.db", "OffCoil.wa"})
        EXPECT_EQ(numberAfter(sweep.out, key, last), reportValue(report, key)) << key;
    // The ambient's humidity ratio is that of the file at every step.
    const std::string wa = reportValue(run({"report", base, "--json"}).out, "Ambient.wa");
    // Only the first 8 characters are compared.
    EXPECT_EQ(reportValue(report, "Ambient.wa").substr(0, 8), wa.substr(0, 8));
}

TEST_F(CliCases, RefusedStepsCarryTheReasonInEveryForm) {
    const std::string base = job("base.vmi");
    // 4 steps from 20 to 26 give 20, 22, 24 and 26, and the last is refused. The lower-case "adp"
    // is accepted as the field name.
    const CliResult json = run({"sweep", base, "adp", "20", "26", "4", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"step\": 4, \"value\": 26, \"set\": \"26\", \"refused\": true, \"reason\": \"The "),
              std::string::npos)
        << json.out;
    const CliResult csv = run({"sweep", base, "ADP", "20", "26", "4", "--csv"});
    const auto rows = lines(csv.out);
    // One header row and four step rows.
    ASSERT_EQ(rows.size(), 5u);
    // Column 3 holds ok or refused, and column 4 holds the reason.
    EXPECT_EQ(csvCells(rows[1])[3], "ok");
    const auto refused = csvCells(rows[4]);
    EXPECT_EQ(refused[3], "refused");
    EXPECT_NE(refused[4].find("dew point"), std::string::npos) << rows[4];
    // A refused row keeps as many cells as the header.
    EXPECT_EQ(refused.size(), csvCells(rows[0]).size());
}

TEST_F(CliCases, CompareCsvAgreesWithTheJson) {
    const std::string a = job("a.vmi");
    // The name holds a comma and quotes, so the CSV must quote it for csvCells to read it back
    // whole.
    const std::string b = job("plant, \"b\".vmi", {"ADP=7", "WaterDT=5"});
    const std::string c = job("c.vmi", {"FreshAir=0.3"});
    const CliResult json = run({"compare", a, b, c, "--reference", b, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck(json.out).Valid()) << json.out;
    const CliResult csv = run({"compare", a, b, c, "--reference", b, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = lines(csv.out);
    const auto head = csvCells(rows[0]);
    ASSERT_EQ(head.size(), 9u) << rows[0];  // caption, unit, 3 values, 2 × (Δ, Δ%)
    // With b as reference, its value column comes second, in cell 3.
    EXPECT_EQ(head[3], b);
    int checked = 0;
    // The first three rows are not compared against the JSON.
    for (size_t i = 3; i < rows.size(); ++i) {
        const auto cells = csvCells(rows[i]);
        const size_t at = json.out.find("\"caption\": \"" + cells[0] + "\"");
        ASSERT_NE(at, std::string::npos) << cells[0];
        const std::string entry = json.out.substr(at, json.out.find('\n', at) - at);
        std::string values = "[" + cells[2] + ", " + cells[3] + ", " + cells[4] + "]";
        // The JSON gives the reference's own difference as 0. The Δ% cells 6 and 8 are not checked
        // here.
        std::string diffs = "[" + cells[5] + ", 0, " + cells[7] + "]";
        EXPECT_NE(entry.find("\"values\": " + values), std::string::npos) << entry << "\n" << rows[i];
        EXPECT_NE(entry.find("\"difference\": " + diffs), std::string::npos) << entry << "\n" << rows[i];
        ++checked;
    }
    // Every row after the first three matched a JSON entry.
    EXPECT_EQ(checked + 3, static_cast<int>(rows.size()));
    // The reference's own column has no difference; B's ADP is 2 K below A's.
    EXPECT_NE(json.out.find("\"key\": \"ADP.db\", \"caption\": \"Apparatus dew point\", \"unit\": \"°C\", \"input\": "
                            "true, \"values\": [9, 7, 9], \"difference\": [2, 0, 2]"),
              std::string::npos)
        << json.out;
}

TEST_F(CliCases, BadArgumentsAreNamed) {
    const std::string f = job("a.vmi");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"sweep", f, "ADP", "6", "12", "0"}, "step count 0"},
        {{"sweep", f, "ADP", "abc", "12", "7"}, "FROM 'abc' is not a number"},
        {{"sweep", f, "Colour", "6", "12", "7"}, "no field 'Colour'"},
        {{"sweep", f, "ADP", "6", "12"}, "sweep needs FILE FIELD FROM TO N"},
        {{"sweep", f, "ADP", "6", "12", "7", "--json", "--csv"}, "choose one of"},
        {{"sweep", path("none.vmi"), "ADP", "6", "12", "7"}, "no such file"},
        {{"compare", f}, "two or more"},
        {{"compare", f, f, "--reference"}, "--reference needs a value"},
        {{"compare", f, f, "--reference", "--json"}, "--reference needs a value"},
        {{"compare", f, f, "--reference", path("other.vmi")}, "is not one of the files compared"},
        {{"compare", f, f, "--sideways"}, "unknown option '--sideways'"},
        {{"edit", f, "--set", "WaterDT=0"}, "WaterDT=0: The water temperature rise"},
        {{"edit", f, "--set", "Water=5"}, "WaterDT, Suction"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // A negative value is a value, not an option.
    const CliResult cold = run({"sweep", f, "Suction", "-10", "0", "3", "--csv"});
    EXPECT_EQ(cold.status, 0) << cold.err;
    // The CSV row reads step 1, value -10, set text -10, ok.
    EXPECT_NE(cold.out.find("\n1,-10,-10,ok,"), std::string::npos) << cold.out;
}

TEST_F(CliCases, APercentileStepIsTheEditOfTheYearsDesignAmbient) {
    const std::string base = job("base.vmi");
    const std::string year = std::string(VELMORA_TEST_DATA_DIR) + "/weather/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw";
    // 5 steps from 0.4 to 2 give the percentiles 0.4, 0.8, 1.2, 1.6 and 2.
    const CliResult sweep = run({"sweep", base, "DesignPercentile", "0.4", "2", "5", "--weather", year, "--json"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_TRUE(JsonCheck(sweep.out).Valid()) << sweep.out;
    // The first and last steps, each against the edit of the ambient it set.
    for (const int step : {1, 5}) {
        const size_t at = sweep.out.find("{\"step\": " + std::to_string(step) + ",");
        ASSERT_NE(at, std::string::npos);
        const std::string set = sweep.out.substr(sweep.out.find("\"set\": \"", at) + 8);
        const std::string text = set.substr(0, set.find('"'));
        const std::string edited = path(("day" + std::to_string(step) + ".vmi").c_str());
        // The ambient text a percentile step set is edited into the file, and the report must
        // match the sweep.
        ASSERT_EQ(run({"edit", base, "--set", "Ambient=" + text, "-o", edited}).status, 0);
        const std::string report = run({"report", edited, "--json"}).out;
        for (const char* key : {"Ambient.db", "Ambient.wb", "Qt", "SHR", "OffCoil.db", "mw"})
            EXPECT_EQ(numberAfter(sweep.out, key, at), reportValue(report, key)) << step << " " << key;
    }
    // Without the year, or with a percentile that is none, the reason is given.
    const Case_ cases[] = {
        {{"sweep", base, "DesignPercentile", "0.4", "2", "5"}, "needs the weather year: give --weather"},
        {{"sweep", base, "DesignPercentile", "0", "2", "5", "--weather", year}, "'0' is not a design percentile"},
        {{"sweep", base, "DesignPercentile", "0.4", "100", "5", "--weather", year}, "'100' is not a design percentile"},
        {{"sweep", base, "DesignPercentile", "-1", "2", "5", "--weather", year}, "'-1' is not a design percentile"},
        {{"sweep", base, "DesignPercentile", "abc", "2", "5", "--weather", year}, "'abc' is not a number"},
        {{"sweep", base, "DesignPercentile", "0.4", "2", "5", "--weather"}, "--weather needs a value"},
        {{"sweep", base, "ADP", "6", "12", "7", "--weather", year}, "--weather is for a sweep of DesignPercentile"},
        {{"compare", base, base, "--weather", year}, "unknown option '--weather'"},
    };
    for (const Case_& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(CliCases, ASuctionStepBetweenRoundValuesSurvivesTheFile) {
    const std::string base = job("base.vmi");
    const CliResult sweep = run({"sweep", base, "Suction", "-10", "0", "4", "--json"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    // 4 steps from -10 to 0 are 10/3 apart, so step 2 is not a round value. The text the sweep
    // printed must survive the edit and report unchanged, suction pressure included.
    const size_t step = sweep.out.find("{\"step\": 2,");
    const std::string set = sweep.out.substr(sweep.out.find("\"set\": \"", step) + 8);
    const std::string text = set.substr(0, set.find('"'));  // -6.666...
    const std::string edited = path("cold.vmi");
    ASSERT_EQ(run({"edit", base, "--set", "Suction=" + text, "-o", edited}).status, 0);
    const std::string report = run({"report", edited, "--json"}).out;
    EXPECT_EQ(numberAfter(sweep.out, "Suction", step), numberAfter(report, "Suction")) << text;
    EXPECT_EQ(numberAfter(sweep.out, "SuctionPressure", step), numberAfter(report, "SuctionPressure"));
}
