// velmora-cli keeps files safe: what new and edit may save over, concurrent
// edits, warnings on load, and batch lines that are too long.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;
using velmora::test::SpawnCli;
using velmora::test::StandardError;
using velmora::test::WaitForExit;
namespace fs = std::filesystem;

namespace {

// The refrigerant data file lives two levels above the test data folder; run uses it unless a test
// passes another.
const std::string kDataFile = std::string(VELMORA_TEST_DATA_DIR) + "/../../data/RefLib8.rdf";

// TestFolder provides the dir, path, write and read helpers used by every test here.
class CliSafety : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    // args is taken by value, so appending the data option leaves the caller's list unchanged.
    // data can be swapped for a missing or malformed file to test the warnings.
    CliResult run(std::vector<std::string> args, const std::string& input = "", const std::string& data = kDataFile) {
        // psy gets no data option, and args must not be empty.
        if (args[0] != "psy") {
            args.push_back("--refrigerant-data");
            args.push_back(data);
        }
        return RunCliWith(args, input);
    }
};

}  // namespace

// new and edit -o refuse every target that is not theirs to replace, with a
// message that says why, and leave it as it was.
TEST_F(CliSafety, NewAndEditRefuseTargetsTheyMustNotReplace) {
    const std::string spec = path("spec.vmi");
    ASSERT_EQ(run({"new", spec}).status, 0);
    // The explicit length of 10 keeps the embedded zero byte, which would otherwise end the
    // string.
    const std::string photo = write("photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
    const std::string notes = write("notes.txt", "Milk\nEggs\n");
    ASSERT_EQ(::mkfifo(path("pipe.vmi").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.vmi");
    // The link points at gone.vmi, which is never made, so it dangles.
    ASSERT_EQ(::symlink(path("gone.vmi").c_str(), path("dangling.vmi").c_str()), 0);
    struct Case {
        std::string target;
        const char* message;
    };
    const Case cases[] = {
        {photo, "is not a Velmora specification"},
        {notes, "is not a Velmora specification"},
        {path("pipe.vmi"), "it is a named pipe"},
        {path("folder.vmi"), "it is a folder"},
        {path("dangling.vmi"), "which does not exist"},
        {path("no/such/folder/x.vmi"), "the folder does not exist"},
    };
    for (const Case& c : cases) {
        // Only regular files can be snapshot; the pipe, folder, link and missing path are checked
        // by kind afterwards.
        const std::string before = fs::is_regular_file(c.target) ? read(c.target) : "";
        // Each target is tried three ways, and --force must not override these refusals.
        for (const auto& args : {std::vector<std::string>{"new", c.target},
                                 std::vector<std::string>{"new", c.target, "--force"},
                                 std::vector<std::string>{"edit", spec, "--set", "BF=0.2", "-o", c.target}}) {
            const CliResult r = run(args);
            EXPECT_EQ(r.status, 2) << c.target << " " << args[0];
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            // The message must give the real reason, not a generic missing-file one.
            EXPECT_EQ(r.err.find("no such file"), std::string::npos) << r.err;
        }
        if (fs::is_regular_file(c.target)) {
            EXPECT_EQ(read(c.target), before);
        }
    }
    // The pipe and the link are still there as they were, not replaced by regular files.
    EXPECT_TRUE(fs::is_fifo(path("pipe.vmi")));
    EXPECT_TRUE(fs::is_symlink(path("dangling.vmi")));
    // Reading them is refused too, without hanging on the pipe.
    for (const char* name : {"pipe.vmi", "folder.vmi", "dangling.vmi"}) {
        // report must also refuse these with status 2 rather than block on opening the pipe.
        const CliResult r = run({"report", path(name)});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find("no such file"), std::string::npos) << r.err;
    }
}

TEST_F(CliSafety, NewOverASpecificationNeedsForce) {
    const std::string spec = path("job.vmi");
    ASSERT_EQ(run({"new", spec}).status, 0);
    ASSERT_EQ(run({"edit", spec, "--set", "BF=0.2"}).status, 0);
    const CliResult refused = run({"new", spec});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("already exists: use --force"), std::string::npos) << refused.err;
    // The refused new left the edited value in place; only --force restores the new
    // specification's BF=0.150.
    EXPECT_NE(read(spec).find("BF=0.200"), std::string::npos);
    EXPECT_EQ(run({"new", spec, "--force"}).status, 0);
    EXPECT_NE(read(spec).find("BF=0.150"), std::string::npos);
    // edit -o saves over an existing specification.
    const std::string other = path("other.vmi");
    ASSERT_EQ(run({"new", other}).status, 0);
    // A specification may be saved over by edit -o without --force.
    EXPECT_EQ(run({"edit", spec, "--set", "BF=0.3", "-o", other}).status, 0);
    EXPECT_NE(read(other).find("BF=0.300"), std::string::npos);
    EXPECT_NE(velmora::cli::HelpText().find("--force"), std::string::npos);
}

// Two programs editing one file at once: both edits land, every time.
TEST_F(CliSafety, ConcurrentEditsBothLand) {
    // A lost update may not show on every try, so the race is repeated ten times.
    constexpr int kRounds = 10;
    const std::string spec = path("shared.vmi");
    for (int round = 0; round < kRounds; ++round) {
        // --force resets the file at the start of each round.
        ASSERT_EQ(run({"new", spec, "--force"}).status, 0);
        // Standard error is kept so a failing edit's message shows in the test log.
        const pid_t a = SpawnCli({"edit", spec, "--set", "BF=0.2", "--refrigerant-data", kDataFile}, StandardError::Kept);
        const pid_t b = SpawnCli({"edit", spec, "--set", "FreshAir=0.3", "--refrigerant-data", kDataFile}, StandardError::Kept);
        // Both processes are waited for before the file is read.
        EXPECT_EQ(WaitForExit(a), 0);
        EXPECT_EQ(WaitForExit(b), 0);
        const std::string text = read(spec);
        EXPECT_NE(text.find("BF=0.200"), std::string::npos) << "round " << round << "\n" << text;
        // The FreshAir entry is saved under the key Fraction.
        EXPECT_NE(text.find("Fraction=0.300"), std::string::npos) << "round " << round << "\n" << text;
    }
    // Nothing but the specification is left in the folder after the edits.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "shared.vmi");
}

TEST_F(CliSafety, WarningsOnLoadAndTheNameKeptOnSave) {
    // An unknown refrigerant is a warning, not an error: the edit still succeeds and saves.
    const std::string spec = write("r999.vmi", "[Refrigerant]\nType=R999\nSuction=4\n");
    CliResult r = run({"edit", spec, "--set", "BF=0.2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("velmora-cli: warning: " + spec + ": unknown refrigerant R999"), std::string::npos) << r.err;
    // The unknown name is saved back as it was read.
    EXPECT_NE(read(spec).find("Type=R999"), std::string::npos);

    // No data file: said once, and R134a is kept too.
    const std::string r134a = write("r134a.vmi", "[Refrigerant]\nType=R134a\n");
    // The third argument of run replaces the data file with one that does not exist.
    r = run({"report", r134a}, "", path("missing.rdf"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("velmora-cli: warning: The refrigerant data file " + path("missing.rdf") + " is missing"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("unknown refrigerant R134a"), std::string::npos) << r.err;

    // Bad lists break nothing that does not use them: R22's kv, which no
    // calculation needs, and R134a's dp, which a report of a file does not.
    const std::string data = write("bad.rdf", "[R22]\nRNumber=R22\nkv=1\n[R134a]\nRNumber=R134a\ndp=1,2\n");
    r = run({"report", r134a}, "", data);
    EXPECT_EQ(r.status, 0) << r.err;
    // Neither malformed list may cause even a warning here.
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Even a bad list of R22 itself, which every new specification starts
    // from, leaves the other refrigerants' files readable.
    const std::string badR22 = write("bad-r22.rdf", "[R22]\nRNumber=R22\ndp=21.4,x,254\n[R134a]\nRNumber=R134a\n");
    r = run({"report", r134a, "--json"}, "", badR22);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"Refrigerant\": \"R134a\""), std::string::npos) << r.out;
}

TEST_F(CliSafety, BatchLinesTooLongGetAShortError) {
    // A 1 << 20 = 1,048,576-character token.
    const std::string longToken(1 << 20, '7');
    // Four lines: valid, a line over a megabyte, one with a 3000-character token, and a valid one
    // with no final newline.
    const std::string input = "101.325 25 17 0\n" + longToken + " 25 17 0\n90 " + std::string(3000, 'x') +
                              " 17 0\n101.325 25 0.5 3";
    // Bad lines do not change the exit status; each input line gets exactly one output line.
    const CliResult r = run({"psy", "--batch"}, input);
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> out;
    for (std::string l; std::getline(lines, l);) out.push_back(l);
    ASSERT_EQ(out.size(), 4u);
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_EQ(out[0].rfind("101.325,25,17,", 0), 0u);
    EXPECT_EQ(out[1].rfind("error,line too long", 0), 0u) << out[1].substr(0, 80);
    EXPECT_EQ(out[2].rfind("error,X1 'xxx", 0), 0u) << out[2].substr(0, 80);
    EXPECT_EQ(out[3].rfind("101.325,25,", 0), 0u);
    // Under 200 characters each, so neither long input is echoed in full.
    for (const auto& l : out) EXPECT_LT(l.size(), 200u) << l.substr(0, 80);
}

// edit keeps numbers within the window's field ranges, so that what it saves
// loads back.
TEST_F(CliSafety, EditRefusesNumbersOutsideTheFieldsRanges) {
    const std::string spec = path("range.vmi");
    ASSERT_EQ(run({"new", spec}).status, 0);
    const std::string before = read(spec);
    // BF=1e308 is too large; the other two lie outside their field ranges. None may change the
    // file.
    for (const char* set : {"BF=1e308", "FreshAir=-3", "Barometer=500"}) {
        const CliResult r = run({"edit", spec, "--set", set});
        EXPECT_EQ(r.status, 2) << set;
        EXPECT_TRUE(r.err.find("must lie") != std::string::npos || r.err.find("too large") != std::string::npos)
            << r.err;
        EXPECT_EQ(read(spec), before) << set;
    }
}
