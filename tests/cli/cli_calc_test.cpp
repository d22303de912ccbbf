// velmora-cli duty, airflow, water, pipe and refrig: what they print, what
// they write with -o, and bad input.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;
namespace fs = std::filesystem;

namespace {

// The shipped data folder, reached two levels up from the test data directory.
const std::string kData = std::string(VELMORA_TEST_DATA_DIR) + "/../../data/";

class CliCalc : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    // The shipped data files, unless the test names its own; given first, so
    // that a trailing option without its value stays the last argument.
    static CliResult run(std::vector<std::string> args) {
        // Matches only a whole argument equal to the option, so the test's own data file replaces
        // the default only when given as a separate argument.
        const auto has = [&](const char* o) { return std::find(args.begin(), args.end(), o) != args.end(); };
        // Inserts after args[0], so args must not be empty and the subcommand stays first. E.g.
        // {"duty","--total"} becomes {"duty","--refrigerant-data",path,"--total"}, so the
        // value-less option is still last.
        if (!has("--refrigerant-data")) args.insert(args.begin() + 1, {"--refrigerant-data", kData + "RefLib8.rdf"});
        // Only water and pipe get the default pipe table, and only when the test names none.
        if ((args[0] == "water" || args[0] == "pipe") && !has("--pipe-table"))
            args.insert(args.begin() + 1, {"--pipe-table", kData + "SteelPipe.ini"});
        return RunCliWith(args);
    }
    std::string file(const char* name, const std::string& content = "") const {
        const fs::path p = dir / name;
        // Empty content writes nothing and only returns the path. The temporary stream closes at
        // the end of the statement, so the file is complete before the path is used.
        if (!content.empty()) std::ofstream(p) << content;
        return p.string();
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

}  // namespace

TEST_F(CliCalc, DutyAppliesTheEditsInOrder) {
    // Options apply in the order given. A total of 20 then a sensible duty of 14 gives SHR 14/20 =
    // 0.7, with the sensible duty held.
    CliResult r = run({"duty", "--total", "20", "--sensible", "14", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"Qs\": 14, \"Qt\": 20, \"SHR\": 0.7, \"held\": \"sensible\", \"units\": {\"Qs\": \"kW\", \"Qt\": \"kW\", "
              "\"SHR\": \"fraction\"}}\n");
    // A sensible duty of 10 with an SHR of 0.4 gives a total of 10 / 0.4 = 25 kW.
    r = run({"duty", "--sensible", "10", "--shr", "0.4"});
    EXPECT_TRUE(has(r.out, "Total Duty                  25.000  kW\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Held Duty                 sensible\n")) << r.out;
}

TEST_F(CliCalc, AirflowKeepsTheFaceAreaOfTheSpecification) {
    // The new specification: 10 m³/s through a face sized for 2.5 m/s.
    const CliResult r = run({"airflow", "--velocity", "3", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The face area 10 / 2.5 = 4 m² is held, so 3 m/s gives 4 × 3 = 12 m³/s.
    EXPECT_TRUE(has(r.out, "{\"Qai\": 12, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"faceArea\": 4, \"units\": {")) << r.out;
}

TEST_F(CliCalc, WaterShowsTheSignedDutyAndThePipe) {
    CliResult r = run({"water", "--inlet", "6", "--outlet", "12", "--flow", "6"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Water warmed from 6 to 12 °C shows the duty with a negative sign.
    EXPECT_TRUE(has(r.out, "Duty = -151.179 kW\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Pipe Size, mm                   80\n")) << r.out;
    // With a pipe table that does not exist, the JSON is expected to carry a null pipe in place of
    // a size.
    r = run({"water", "--inlet", "6", "--outlet", "12", "--flow", "6", "--json", "--pipe-table", "/nonexistent"});
    EXPECT_TRUE(has(r.out, "\"modifyDuty\": true, \"pipe\": null, \"units\": {")) << r.out;
}

TEST_F(CliCalc, PipeSizesAFlow) {
    struct Case { const char* flow; const char* json; };
    // The 65 mm row holds 4.65. So 4.69 stays at 65 within 1 % (4.65 × 1.01 = 4.6965), while 4.8
    // moves up to 80.
    const Case cases[] = {
        {"3.5", "\"size\": \"65\", \"mf\": 4.65, "},
        {"4.65", "\"size\": \"65\""},                      // exactly at the limit
        {"4.69", "\"size\": \"65\""},                      // within 1 %
        {"4.8", "\"size\": \"80\""},
        {"900", "\"size\": \"600\", \"mf\": 821, "},       // above every size
    };
    for (const Case& k : cases) {
        const CliResult r = run({"pipe", k.flow, "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, k.json)) << k.flow << ": " << r.out;
        // Only the 900 case, beyond the largest size, may set aboveTable.
        EXPECT_EQ(has(r.out, "\"aboveTable\": true"), std::string(k.flow) == "900") << r.out;
    }
    EXPECT_TRUE(has(run({"pipe", "3.5"}).out, "Pipe Size, mm                   65\n"));
    // rfind at position 0 checks that the listing starts with the 15 mm entry.
    EXPECT_EQ(run({"pipe", "--list", "--json"}).out.rfind("[{\"size\": \"15\", \"mf\": 0.113, ", 0), 0u);
}

TEST_F(CliCalc, RefrigListsAndReadsOut) {
    CliResult r = run({"refrig"});
    EXPECT_TRUE(has(r.out, "\nR134a\n")) << r.out;
    // The R22 read-out is still expected to succeed when the refrigerant data path does not exist.
    r = run({"refrig", "R22", "--temp", "6", "--refrigerant-data", "/nonexistent"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Abs. Pressure               604.79  kPa\n")) << r.out;
    EXPECT_TRUE(has(r.out, "\nR22 (chlorodifluoromethane, CHClF2)\n\nCritical Temperature = 96.1 °C\n")) << r.out;
    // A property that cannot be computed is null, and the error is named.
    const std::string rx = file("rx.rdf", "[RX]\nRNumber=RX\ndp=21.39916,-2103.23,254.0905\n");
    r = run({"refrig", "rx", "--json", "--refrigerant-data", rx});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"refrigerant\": \"RX\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"liquidDensity\": null, \"latentHeat\": null, \"error\": \"Error reading this refrigerant...\", \"units\": {"))
        << r.out;
    r = run({"refrig", "rx", "--refrigerant-data", rx});
    // The text form prints the error after the property lines in place of values.
    EXPECT_TRUE(has(r.out, "m³/kg\n\nError reading this refrigerant...\n")) << r.out;
}

TEST_F(CliCalc, AcceptWritesTheSpecificationOrNothing) {
    // Both names start as bare paths. new writes f, and g is created only by the -o write.
    const std::string f = file("a.vmi"), g = file("b.vmi");
    ASSERT_EQ(run({"new", f}).status, 0);
    CliResult r = run({"water", "--spec", f, "--flow", "20", "-o", g});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(read(g), "\nFlow=20.000\n")) << read(g);
    EXPECT_TRUE(has(read(g), "\nTotal Duty=503.93")) << read(g);  // 20 l/s × 4.1994 × 6 K
    // Reads and writes g in one run, so -o may name the spec file itself.
    r = run({"refrig", "R134a", "--spec", g, "--temp", "3", "--direct-expansion", "-o", g});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(read(g), "Type=R134a")) << read(g);
    EXPECT_TRUE(has(read(g), "Suction=3.000")) << read(g);
    EXPECT_TRUE(has(read(g), "Coil Type=Direct Expansion")) << read(g);
    // A smaller total at the same sensible duty has a ratio above 1: refused
    // for that reason, and the file stays as it was.
    const std::string before = read(f);
    // Writes back to the spec file it reads, so a refusal must leave f untouched. The copy taken
    // first checks this.
    r = run({"duty", "--spec", f, "--total", "100", "-o", f});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(has(r.err, "above 1: the sensible duty is part of the total duty")) << r.err;
    EXPECT_EQ(read(f), before);
}

// A suction state never changes a chilled-water job's water side: it is
// refused, unless --direct-expansion makes the coil a refrigerant coil.
TEST_F(CliCalc, ASuctionStateOnAChilledWaterJobNeedsTheSwitch) {
    const std::string d = file("d.vmi"), dx = file("dx.vmi");
    ASSERT_EQ(run({"new", d}).status, 0);
    const std::string water = read(d);
    // The refusal must also mean that dx is never created.
    CliResult r = run({"refrig", "R410A", "--temp", "5", "--spec", d, "-o", dx});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "has a chilled-water coil: its water side stays as it is")) << r.err;
    EXPECT_TRUE(has(r.err, "--direct-expansion")) << r.err;
    EXPECT_FALSE(std::ifstream(dx).good()) << "nothing written";
    EXPECT_EQ(read(d), water);

    // The same run with --direct-expansion is accepted and turns the coil into a refrigerant coil.
    r = run({"refrig", "R410A", "--temp", "5", "--spec", d, "--direct-expansion", "-o", dx});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string job = read(dx);
    EXPECT_TRUE(has(job, "Coil Type=Direct Expansion")) << job;
    EXPECT_TRUE(has(job, "\nType=R410A\n")) << job;
    EXPECT_TRUE(has(job, "\nSuction=5.000\n")) << job;
    EXPECT_TRUE(has(job, "\nPressure=933.")) << job;  // R410A's dew-point pressure at 5 °C
    // Reopened, the job reports that suction state, dew and bubble named.
    r = run({"report", dx, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"SuctionState\": {\"refrigerant\": \"R410A\", \"dewTemperature\": 5, "
                           "\"dewPressure\": 933.")) << r.out;
    EXPECT_TRUE(has(r.out, "\"bubbleTemperature\": 4.89")) << r.out;
    r = run({"report", dx});
    EXPECT_TRUE(has(r.out, "Suction (dew point)")) << r.out;
    EXPECT_TRUE(has(r.out, "Bubble Point")) << r.out;
    // The switch alone, without a file to write, is a mistake.
    EXPECT_EQ(run({"refrig", "R410A", "--direct-expansion"}).status, 2);
}

// A blend's read-out names its dew and bubble points; the latent heat is at
// constant pressure; outside the data's range a warning goes with the values.
TEST_F(CliCalc, RefrigBlendsSayDewAndBubble) {
    // For a blend the given temperature is the dew point, and the bubble point lies below it.
    CliResult r = run({"refrig", "R407C", "--temp", "0", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"dewTemperature\": 0, \"dewPressure\": ")) << r.out;
    // The JSON is checked only for a prefix of the bubble temperature, while the text shows it to
    // one decimal. That is why the two expectations read -6.2 and -6.3.
    EXPECT_TRUE(has(r.out, "\"bubbleTemperature\": -6.2")) << r.out;
    EXPECT_TRUE(has(r.out, "\"latentHeat\": 218.")) << r.out;
    EXPECT_TRUE(has(r.out, "\"outsideFittedRange\": false, \"warning\": null")) << r.out;
    r = run({"refrig", "R407C", "--temp", "0"});
    EXPECT_TRUE(has(r.out, "Temperature (dew)")) << r.out;
    EXPECT_TRUE(has(r.out, "Bubble Point (liquid) = -6.3")) << r.out;
    EXPECT_TRUE(has(r.out, "(bubble to dew point)")) << r.out;
    // 70 °C is beyond R410A's fitted range. The JSON flags it and a warning goes to stderr.
    r = run({"refrig", "R410A", "--temp", "70", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"outsideFittedRange\": true")) << r.out;
    EXPECT_TRUE(has(r.err, "extrapolated")) << r.err;
    // In IP the warning speaks °F, on both streams (160 °F is 71.1 °C).
    r = run({"refrig", "R410A", "--temp", "160", "--units", "ip"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.err, "values at 160.0 °F are extrapolated")) << r.err;
    EXPECT_TRUE(has(r.out, "values at 160.0 °F are extrapolated")) << r.out;
    EXPECT_FALSE(has(r.err, "°C")) << r.err;
    EXPECT_FALSE(has(run({"refrig", "R410A"}).out, ", )")) << "every blend names its composition";
}

TEST_F(CliCalc, BadInputExitsWithStatusTwo) {
    // The third line opens "[20" without a closing bracket.
    const std::string badTable = file("bad.ini", "[15]\nmf=1\n[20\n");
    struct Case { std::vector<std::string> args; const char* message; };
    // Each bad input with part of its message. Every case must exit with 2, print nothing to
    // stdout and name the problem on stderr.
    const Case cases[] = {
        {{"duty", "--total", "abc"}, "--total 'abc' is not a number"},
        {{"duty", "--total", ""}, "--total '' is not a number"},
        {{"duty", "--total", "1e308"}, "the total duty must lie between 0.0001 and 1000 kW"},
        {{"duty", "--sensible", "-5"}, "the sensible duty must lie between"},
        {{"duty", "--sensible", "10", "--shr", "0"}, "The sensible heat ratio is zero"},
        {{"duty", "--total"}, "--total needs a value"},
        {{"duty", "--bogus"}, "unknown option '--bogus' for duty"},
        {{"duty", "20"}, "unexpected argument '20'"},
        {{"duty", "--spec", "/nonexistent.vmi"}, "cannot open /nonexistent.vmi"},
        {{"duty", "--set", "Humidity=3"}, "is not FIELD=VALUE"},
        {{"airflow", "--mass", "-1"}, "the air mass flow must lie between 0.001 and 100000 kg/s"},
        {{"airflow", "--velocity=abc"}, "--velocity 'abc' is not a number"},
        {{"water", "--flow", "-3"}, "the water flow must be greater than 0"},
        {{"water", "--inlet", "25/"}, "--inlet '25/' is not a number"},
        {{"water", "--hold-duty", "--outlet", "6"}, "inlet and outlet temperatures are equal"},
        {{"pipe"}, "pipe needs a water flow in l/s"},
        {{"pipe", "0"}, "the water flow must be greater than 0"},
        {{"pipe", "-2"}, "the water flow must be greater than 0"},
        {{"pipe", "1e308"}, "at most 100000 l/s"},
        {{"pipe", "abc"}, "flow 'abc' is not a number"},
        {{"pipe", "1", "--pipe-table", "/nonexistent"}, "no pipe table at /nonexistent"},
        {{"pipe", "1", "--pipe-table", badTable}, "line 3 opens a section without closing it"},
        {{"refrig", "Rxyz"}, "unknown refrigerant 'Rxyz'"},
        {{"refrig", "R22", "--temp", "1e308"}, "the saturation temperature of R22 must lie between"},
        {{"refrig", "R22", "--pressure", "0"}, "must be greater than 0"},
        {{"refrig", "--list", "R22"}, "refrig --list takes no refrigerant"},
        {{"refrig", "--list", "--refrigerant-data", "/nonexistent"}, "no refrigerant data file at /nonexistent"},
    };
    for (const Case& k : cases) {
        const CliResult r = run(k.args);
        EXPECT_EQ(r.status, 2) << k.args[0] << " " << k.message;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(has(r.err, k.message)) << r.err;
    }
}

TEST_F(CliCalc, HelpNamesTheCalculators) {
    const std::string help = run({"--help"}).out;
    // The help text must name every calculator and the pipe-table option.
    for (const char* c : {"velmora-cli duty", "velmora-cli airflow", "velmora-cli water", "velmora-cli pipe",
                          "velmora-cli refrig", "--pipe-table FILE"})
        EXPECT_TRUE(has(help, c)) << c;
}
