// velmora-cli new, report and edit on real files.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;
namespace fs = std::filesystem;

namespace {

// Every command gets the repository's refrigerant data file appended as its data option.
class CliSpec : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    CliResult run(std::vector<std::string> args) {
        args.push_back("--refrigerant-data");
        args.push_back(std::string(VELMORA_TEST_DATA_DIR) + "/../../data/RefLib8.rdf");
        return RunCliWith(args);
    }
    std::string file(const char* name) const { return (dir / name).string(); }
};

}  // namespace

TEST_F(CliSpec, NewThenReportInEveryForm) {
    const std::string f = file("a.vmi");
    ASSERT_EQ(run({"new", f}).status, 0);
    // A new specification starts with a 32/21 ambient.
    EXPECT_NE(read(f).find("Temperature=32.00/21.00"), std::string::npos);

    const CliResult text = run({"report", f});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Velmora Specification\n====="), std::string::npos);
    EXPECT_NE(text.out.find("  Fresh Air"), std::string::npos);
    EXPECT_NE(text.out.find("12.0 %"), std::string::npos);

    const CliResult clip = run({"report", f, "--clipboard"});
    // Clipboard output uses CRLF line ends and starts with the title line.
    EXPECT_EQ(clip.out.rfind("Velmora Specification\r\nBarometer,101.325\r\n", 0), 0u);

    const CliResult json = run({"report", f, "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"Ambient\": {\"pa\": 101.325, \"db\": 32, \"wb\": 21,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Refrigerant\": \"R22\""), std::string::npos);
    EXPECT_NE(json.out.find("\"AirflowHeld\": true"), std::string::npos);
}

TEST_F(CliSpec, EditAppliesFieldsInOrderAsTheWindowDoes) {
    const std::string f = file("b.vmi"), out = file("c.vmi");
    ASSERT_EQ(run({"new", f}).status, 0);
    const std::string original = read(f);
    // An off-coil entry, then a duty: the airflow follows the duty.
    CliResult r = run({"edit", f, "--set", "OffCoil=14/12.5", "--set", "TotalDuty=100", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    // With -o, the source file stays unchanged.
    EXPECT_EQ(read(f), original);
    const std::string edited = read(out);
    EXPECT_NE(edited.find("Outlet Temperature=14.00/12.50"), std::string::npos);
    EXPECT_NE(edited.find("Total Duty=100.000"), std::string::npos);
    // The default 10.000 airflow must no longer be there.
    EXPECT_EQ(edited.find("Inlet Airflow=10.000"), std::string::npos) << "the airflow moved";
    // Saved back in place when no output is named. A winter ambient below the
    // ADP is taken; its problem goes to standard error and into the JSON.
    r = run({"edit", f, "--set", "FreshAir=0.5", "--set", "Ambient=-10/-12"});
    // The ambient below the apparatus dew point is saved, with a warning rather than a refusal.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("velmora-cli: warning: The apparatus dew point"), std::string::npos) << r.err;
    EXPECT_NE(read(f).find("Temperature=-10.00/-12.00"), std::string::npos);
    const CliResult json = run({"report", f, "--json"});
    EXPECT_NE(json.out.find("\"warnings\": [\"The apparatus dew point"), std::string::npos) << json.out;
    // An impossible coil is refused, and the file stays as it was.
    const std::string before = read(f);
    // An ADP of 40 °C above the on-coil dry bulb is refused, and the message names the entry that
    // caused it.
    r = run({"edit", f, "--set", "BF=0.2", "--set", "ADP=40"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ADP=40: The apparatus dew point (40.0 °C) is not below the on-coil dry bulb"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read(f), before);
}

TEST_F(CliSpec, ErrorsChangeNoFile) {
    const std::string f = file("d.vmi");
    ASSERT_EQ(run({"new", f}).status, 0);
    const std::string original = read(f);
    // The bad requests include a value out of range, a non-number, an off-coil state that would
    // warm the air, an entry with no value, an edit with no --set, a missing file, two output
    // forms at once, and new with no path.
    const std::vector<std::vector<std::string>> bad = {
        {"edit", f, "--set", "Humidity=3"},
        {"edit", f, "--set", "AirFlow=lots"},
        {"edit", f, "--set", "FreshAir=0.3", "--set", "OffCoil=24.9/15"},
        {"edit", f, "--set", "Barometer"},
        {"edit", f},
        {"report", file("missing.vmi")},
        {"report", f, "--json", "--clipboard"},
        {"new"},
    };
    for (const auto& args : bad) {
        const CliResult r = run(args);
        // run takes its copy of args, so args.back() is the test's own last argument, not the
        // appended data path.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_FALSE(r.err.empty()) << args.back();
        EXPECT_EQ(read(f), original) << args.back();
    }
    // The off-coil entry alone fails too, and the message quotes the entry as typed.
    const CliResult r = run({"edit", f, "--set", "OffCoil=24.9/15"});
    EXPECT_NE(r.err.find("OffCoil=24.9/15"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot warm the air"), std::string::npos) << r.err;
}

// An entry taken with a warning (a wet bulb above the dry bulb, made
// saturated) is said on standard error and among the JSON's "warnings".
TEST_F(CliSpec, AWarningOfTheFileReachesTheJson) {
    // The file gives a 20 °C dry bulb with a 30 °C wet bulb.
    const std::string f = write("wb.vmi", "[Ambient]\nTemperature=20/30\n");
    const CliResult json = run({"report", f, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.err.find("warning"), std::string::npos) << json.err;
    const size_t list = json.out.find("\"warnings\": [");
    ASSERT_NE(list, std::string::npos) << json.out;
    // 20/30 is searched for only after the start of the warnings list, not elsewhere in the JSON.
    EXPECT_NE(json.out.find("20/30", list), std::string::npos) << json.out.substr(list);
}
