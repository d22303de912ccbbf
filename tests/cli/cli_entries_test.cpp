// velmora-cli takes values as the window does and writes only what it may:
// the number rule, option-like words, "-o -", calculators' outputs, races of
// new, data files of the wrong kind and text echoed from input.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;
using velmora::test::SpawnCli;
using velmora::test::WaitForExit;
namespace fs = std::filesystem;

namespace {

const std::string kDataFile = std::string(VELMORA_TEST_DATA_DIR) + "/../../data/RefLib8.rdf";

class CliEntries : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    void SetUp() override {
        spec = path("job.vmi");
        ASSERT_EQ(run({"new", spec}).status, 0);
        notes = write("notes.txt", "my notes\n");
    }
    CliResult run(std::vector<std::string> args) {
        args.push_back("--refrigerant-data");
        args.push_back(kDataFile);
        return RunCliWith(args);
    }
    std::string spec, notes;
};

}  // namespace

// --set refuses, with the field named, what the window refuses: commas that
// are not thousands, junk, and values outside the range (never clamped).
TEST_F(CliEntries, SetFollowsTheNumberAndRangeRules) {
    const std::string before = read(spec);
    const struct {
        const char* set;
        const char* says;
    } refused[] = {
        {"BF=5,5", "BF"},       {"BF=1.5", "from 0 to 1"},           {"AirFlow=1e-320", "from 0.001 to 1000"},
        {"AirFlow=1e308", "Airflow"}, {"Barometer=95kPa", "Barometer"}, {"Ambient=30/3,5", "Ambient"},
        {"Ambient=25/", "Ambient"},    {"Barometer=0x65", "Barometer"},  {"WaterIn=nan", "Water"},
    };
    for (const auto& c : refused) {
        const CliResult r = run({"edit", spec, "--set", c.set});
        EXPECT_EQ(r.status, 2) << c.set;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.set << ": " << r.err;
        EXPECT_EQ(read(spec), before) << c.set;
    }
    const CliResult grouped = run({"edit", spec, "--set", "AirFlow=1,000"});
    EXPECT_EQ(grouped.status, 0) << grouped.err;
    EXPECT_NE(read(spec).find("Inlet Airflow=1000.000"), std::string::npos) << read(spec);
}

// A word that looks like an option is never a value; "-o -" is standard
// output where the output is text.
TEST_F(CliEntries, OptionLikeWordsAreNoValues) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"edit", spec, "--set", "BF=0.2", "-o", "--altitude"},
          {"report", spec, "--pdf", "-x"}, {"water", "--flow", "20", "-o", "-"}, {"duty", "--total", "-q"},
          {"water", "--spec", "--set", "BF=0.2"}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args.back();
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename() == "job.vmi" || e.path().filename() == "notes.txt") << e.path();

    const std::string before = read(spec);
    const CliResult r = run({"edit", spec, "--set", "BF=0.2", "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("BF=0.200"), std::string::npos) << r.out;
    EXPECT_EQ(read(spec), before);
}

// The calculators' -o is held to the rules of edit -o.
TEST_F(CliEntries, CalculatorsWriteOnlySpecifications) {
    for (const char* cmd : {"water", "airflow", "duty"}) {
        std::vector<std::string> args{cmd, "-o", notes};
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << cmd;
        EXPECT_NE(r.err.find("is not a Velmora specification"), std::string::npos) << r.err;
        EXPECT_EQ(read(notes), "my notes\n");
    }
}

// water -o FILE beside edit FILE: the lock is held from read to write, so
// both land, every round.
TEST_F(CliEntries, CalculatorOutputBesideEditLosesNothing) {
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(run({"new", spec, "--force"}).status, 0);
        const pid_t a = SpawnCli({"edit", spec, "--set", "BF=0.2", "--refrigerant-data", kDataFile});
        const pid_t b = SpawnCli({"water", "--spec", spec, "--inlet", "7", "-o", spec, "--refrigerant-data", kDataFile});
        EXPECT_EQ(WaitForExit(a), 0);
        EXPECT_EQ(WaitForExit(b), 0);
        const std::string text = read(spec);
        EXPECT_NE(text.find("BF=0.200"), std::string::npos) << "round " << round << "\n" << text;
        EXPECT_NE(text.find("Supply Temperature=7.000"), std::string::npos) << "round " << round << "\n" << text;
    }
}

// Four new of one name at once: exactly one creates it.
TEST_F(CliEntries, ParallelNewCreatesOnce) {
    constexpr int kRounds = 5, kRacers = 4;
    const std::string target = path("race.vmi");
    for (int round = 0; round < kRounds; ++round) {
        fs::remove(target);
        std::vector<pid_t> racers;
        for (int i = 0; i < kRacers; ++i) racers.push_back(SpawnCli({"new", target, "--refrigerant-data", kDataFile}));
        int won = 0;
        for (pid_t p : racers) won += WaitForExit(p) == 0;
        EXPECT_EQ(won, 1) << "round " << round;
    }
}

// A data file of another kind is an error naming it, not a warning.
TEST_F(CliEntries, DataFilesOfTheWrongKindAreErrors) {
    const CliResult refrig = RunCliWith({"refrig", "R22", "--temp", "5", "--refrigerant-data", spec});
    EXPECT_EQ(refrig.status, 2);
    EXPECT_NE(refrig.err.find(spec), std::string::npos) << refrig.err;
    const CliResult pipe = run({"pipe", "3.5", "--pipe-table", spec});
    EXPECT_EQ(pipe.status, 2);
    EXPECT_NE(pipe.err.find("is not a pipe table"), std::string::npos) << pipe.err;
    const std::string bad = write("bad.rdf", "[R410A]\nTCrit=nan\n");
    const CliResult nan = RunCliWith({"refrig", "R410A", "--temp", "5", "--refrigerant-data", bad});
    EXPECT_EQ(nan.status, 2);
    EXPECT_NE(nan.err.find("TCrit"), std::string::npos) << nan.err;
}

// Echoed input is quoted as a CSV field and its control characters escaped.
TEST_F(CliEntries, EchoedInputCannotAddColumnsOrEscapes) {
    const CliResult r = RunCliWith({"psy", "--batch"}, "1 2 3 4,=cmd|x\n1 2 3 \x1b[31mred\n");
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.rfind("error,\"", 0), 0u) << first;
    EXPECT_EQ(second.find('\x1b'), std::string::npos) << second;
    EXPECT_NE(second.find("\\x1B"), std::string::npos) << second;
}
