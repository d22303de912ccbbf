// The refrigerant data file as it may come: missing, empty, binary, UTF-16,
// not a regular file, too large, with repeats or with bad lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "refrig/refrig_lib.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Each key holds a comma-separated coefficient list. The tests below expect R22 at 0 °C to give
// 499.657 kPa and a latent heat of 205.0374 when these lists are the ones used.
const char* kR22Lists =
    "dp=21.39916,-2103.23,254.0905\nbp=21.39916,-2103.23,254.0905\nlh=200005.4,1169.513,1.346602,0.01149432\n"
    "vh=251040.6,373.4119,-1.685585,-0.01689365,154002.2\nlv=0.0007803834,2.02297e-06,1.027511e-08,1.380161e-10\n"
    "sh=0.002846625,6.958993e-07,1.108134e-05,-5.134816e-08,1.497383e-07,-7.479003e-10\n"
    "vv=-11.92094,2418.916,1.009912,0.000931342,-1.615272e-05,-2.761813e-07\n";

class RefrigDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so each test gets its own
        // folder. remove_all first clears anything left by an earlier run with the same id.
        dir = fs::temp_directory_path() / ("velmora-rdf-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned. Binary mode keeps \r\n and NUL bytes unchanged.
        std::ofstream((dir / name).string(), std::ios::binary) << content;
        return (dir / name).string();
    }
    fs::path dir;
};

// Pairs each byte with a zero high byte, so ASCII input becomes UTF-16 little-endian. The optional
// FF FE prefix is the byte-order mark, so detection is tested both with and without it.
std::string utf16le(const std::string& ascii, bool bom) {
    std::string o = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char c : ascii) {
        o += c;
        o += '\0';
    }
    return o;
}

}  // namespace

// A data file that cannot serve leaves the built-in R22 and says why.
TEST_F(RefrigDataFile, AnUnusableDataFileLeavesR22AndSaysWhy) {
    const std::string body = std::string("[R134a]\nRNumber=R134a\n") + kR22Lists;
    // The pipe, the folder and the sparse file are paths that exist but are not usable regular
    // files.
    ASSERT_EQ(::mkfifo((dir / "pipe.rdf").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.rdf");
    {
        std::ofstream((dir / "huge.rdf").string());
        // Extends the empty file to 100 MiB without writing data, so the size limit is reached
        // without filling the disk.
        fs::resize_file(dir / "huge.rdf", 100u * 1024 * 1024);  // sparse
    }
    // Each pair is a path and a fragment its status must contain. blank.rdf shows that a file
    // holding only whitespace counts as empty.
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "missing.rdf").string(), "is missing"},
        {file("empty.rdf", ""), "is empty"},
        {file("blank.rdf", "\n  \r\n"), "is empty"},
        {file("binary.rdf", std::string("\x7f" "ELF\x02\x01\x01\0\0\0[R22]\n", 16)), "is not a text file"},
        {file("utf16.rdf", utf16le(body, true)), "is UTF-16 text"},
        {file("utf16-nobom.rdf", utf16le(body, false)), "is UTF-16 text"},
        {file("prose.rdf", "Refrigerants are listed elsewhere.\n"), "holds no refrigerants"},
        {(dir / "pipe.rdf").string(), "cannot be read (it is a named pipe"},
        {(dir / "folder.rdf").string(), "cannot be read (it is a folder"},
        {(dir / "huge.rdf").string(), "cannot be read (it is too large"},
    };
    // For every case, no file refrigerants are listed and R22 resolves to the built-in object
    // itself, checked by address. It still gives about 604.8 kPa at 6 °C.
    for (const auto& [path, why] : cases) {
        const RefrigLib lib(path);
        EXPECT_TRUE(lib.RefrigNames().empty()) << path;
        EXPECT_EQ(&lib.Fluid("R22"), &lib.BuiltIn());
        EXPECT_NEAR(lib.Fluid("R22").SatPressure(6), 604.8, 0.05);
        const std::string& status = lib.DataFileStatus();
        // rfind from position 0 matches only at the start, so the message must begin with the
        // sentence naming the path.
        EXPECT_EQ(status.rfind("The refrigerant data file " + path + " ", 0), 0u) << status;
        EXPECT_NE(status.find(why), std::string::npos) << status;
        EXPECT_NE(status.find("only the built-in R22 is available..."), std::string::npos) << status;
    }
    // An empty path and a good file both give an empty status, so only an unusable named file
    // produces a message.
    EXPECT_TRUE(RefrigLib("").DataFileStatus().empty()) << "no data file named: nothing to say";
    EXPECT_TRUE(RefrigLib(file("good.rdf", body)).DataFileStatus().empty());
}

TEST_F(RefrigDataFile, RepeatedSectionsAndKeysTheFirstWins) {
    // [r22] repeats [R22] without regard to case, and R717 repeats dp. The later occurrences are
    // the ones expected to be ignored.
    const std::string path = file("dup.rdf", std::string("[R22]\nRNumber=R22\nTCrit=96.1\nTCrit=1\n") + kR22Lists +
                                                 "[r22]\nRNumber=R22\ndp=0,0,0\nTBoil=5\n"
                                                 "[R717]\nRNumber=R717\ndp=20,-2000,250\ndp=0,0,0\n");
    const RefrigLib lib(path);
    EXPECT_EQ(lib.RefrigNames(), (std::vector<std::string>{"R22", "R717"}));
    const Refrigerant& r22 = lib.Fluid("R22");
    EXPECT_NE(&r22, &lib.BuiltIn());
    // The repeated zero dp list would give exp(0)/1000 = 0.001 kPa, far from 499.657.
    EXPECT_NEAR(r22.SatPressure(0), 499.657, 0.001) << "not the repeated section's zero list";
    EXPECT_EQ(r22.CritTemp(), 96.1);
    // The first R22 section has no TBoil, and the repeat's TBoil=5 is not taken, so the built-in
    // -40.8 remains.
    EXPECT_EQ(r22.BoilTemp(), -40.8);
    // With dp=20,-2000,250 at 0 °C this is exp(20 - 8)/1000, about 162.75 kPa.
    EXPECT_NEAR(lib.Fluid("R717").SatPressure(0), std::exp(20 - 2000.0 / 250) / 1000, 1e-9);
}

// A list that does not convert fails only the operations that use it, and
// only for the refrigerant that has it.
TEST_F(RefrigDataFile, ABadListFailsOnlyWhereItIsUsed) {
    // Broken's bad lv and short sh precede kR22Lists, and the first key wins, so the later good
    // lists are not used.
    const std::string path = file("bad.rdf", std::string("[R22]\nRNumber=R22\nkv=1\n") + kR22Lists +
                                                 "[R717]\nRNumber=R717\n" + kR22Lists + "[Broken]\nRNumber=Broken\nlv=0.0007,x\nsh=1,2\n" +
                                                 kR22Lists);  // the first lv and sh count
    const RefrigLib lib(path);
    const Refrigerant& r22 = lib.Fluid("R22");  // its held-only list kv is bad
    EXPECT_NEAR(r22.SatPressure(0), 499.657, 0.001);
    EXPECT_NEAR(r22.LatentHeat(0), 205.0374, 1e-9);
    EXPECT_EQ(r22.ListProblems().size(), 1u);
    EXPECT_TRUE(lib.Fluid("R717").ListProblems().empty());
    const Refrigerant& broken = lib.Fluid("Broken");
    EXPECT_NEAR(broken.SatPressure(0), 499.657, 0.001);
    EXPECT_NEAR(broken.LatentHeat(0), 205.0374, 1e-9);
    // Pairs an operation with the list name that its ConversionError message must mention.
    struct Use {
        const char* list;
        std::function<double()> op;
    };
    const Use uses[] = {
        {"list lv", [&] { return broken.LiqVolume(0); }},
        {"list sh", [&] { return broken.SuperheatEnthalpy(0, 10); }},
    };
    for (const Use& u : uses) {
        try {
            u.op();
            // Reached only when the operation returned instead of throwing.
            ADD_FAILURE() << u.list;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(u.list), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
        }
    }
}
