// velmora-cli location: the table, JSON, the default folder, bad arguments
// and missing or damaged databases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "json_check.h"

using velmora::test::CliResult;
using velmora::test::JsonCheck;
using velmora::test::RunCliWith;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(VELMORA_TEST_DATA_DIR) + "/../../data";

CliResult run(std::vector<std::string> args, const std::string& dir = kData) {
    if (!dir.empty()) {
        args.push_back("--locations-dir");
        args.push_back(dir);
    }
    return RunCliWith(args);
}

}  // namespace

TEST(CliLocation, TableListsMatchingPlacesWithDesignValues) {
    const CliResult r = run({"location", "phoenix"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header.rfind("Place", 0), 0u);
    for (const char* c : {"Database", "Region", "Altitude m", "Cooling db/wb °C", "Heating °C"})
        EXPECT_NE(header.find(c), std::string::npos) << c;
    EXPECT_NE(r.out.find("Phoenix Sky Harbor Intl Airport  USA       Arizona         339         42.8/21.3         3.9\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Phoenix Goodyear Airport         USA       Arizona         295               n/a         n/a\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n4 places\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("typical year"), std::string::npos);
}

TEST(CliLocation, JsonIsValidWithNullForMissingValues) {
    const CliResult r = run({"location", "SKY HARBOR", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    JsonCheck j(r.out);
    EXPECT_TRUE(j.Valid()) << r.out;
    EXPECT_EQ(j.objects, 2);
    EXPECT_NE(r.out.find("\"name\": \"Phoenix Sky Harbor Intl Airport\", \"database\": \"USA\", \"region\": \"Arizona\", "
                         "\"latitude\": 33.428, \"longitude\": -112.004, \"time_zone\": -7, \"altitude_m\": 339.2, "
                         "\"cooling_db_C\": 42.8, \"cooling_wb_C\": 21.3, \"heating_db_C\": 3.9"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"region\": \"Minnesota\""), std::string::npos);
    EXPECT_NE(r.out.find("\"cooling_db_C\": null"), std::string::npos);
    EXPECT_EQ(r.out.find("nan"), std::string::npos);

    const CliResult none = run({"location", "no such place", "--json"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "[]\n");
    EXPECT_TRUE(JsonCheck(none.out).Valid());
}

TEST(CliLocation, BadUsageAndMissingOrDamagedDatabases) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"location"}, {"location", ""}, {"location", "a", "b"}, {"location", "--bogus", "a"}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("velmora-cli: "), std::string::npos);
    }
    EXPECT_EQ(run({"location", "a", "--locations-dir"}, "").status, 2);

    const CliResult none = run({"location", "zzqx"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.empty());
    EXPECT_NE(none.err.find("no place name contains \"zzqx\""), std::string::npos);

    const fs::path dir = fs::temp_directory_path() / ("velmora-cli-loc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const CliResult missing = run({"location", "a"}, dir.string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Regions.idx is missing"), std::string::npos) << missing.err;
    fs::copy_file(kData + "/Regions.idx", dir / "Regions.idx");
    EXPECT_NE(run({"location", "a"}, dir.string()).err.find("+All.wdb is missing"), std::string::npos);
    std::ofstream(dir / "+All.wdb", std::ios::binary) << std::string(85, 'x');
    const CliResult damaged = run({"location", "a"}, dir.string());
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("+All.wdb is not a locations file"), std::string::npos) << damaged.err;
    fs::remove_all(dir);
}

TEST(CliLocation, ProgramFindsTheDatabaseBesideItsFolder) {
    FILE* p = ::popen((std::string("'") + VELMORA_CLI_PATH + "' location 'harbor intl' 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;
    EXPECT_NE(out.find("Phoenix Sky Harbor Intl Airport"), std::string::npos) << out;
}
