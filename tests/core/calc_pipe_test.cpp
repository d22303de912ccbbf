// The pipe table: the shipped file, the choice of a size for a flow at its
// boundaries, and the strict reading of malformed files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "calc/pipe_flow.h"
#include "calc/nominal_pipe_size.h"
#include "calc/pipe_table.h"
#include "common/errors.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

std::string shippedTable() { return std::string(VELMORA_SOURCE_DIR) + "/data/SteelPipe.ini"; }

// Sizes out of order on purpose: the choice goes by file order and "mf".
const char* kFixture =
    "; test table\n"
    "[small]\nmf=1\n"
    "[tight]\nmf=1.005\n"
    "[no limit]\nnps=1\n"
    "[bad limit]\nmf=\n"
    "[big]\nMF = 4 \n"
    "[twin]\nmf=4\n"
    "[last]\n";

std::string chosen(const PipeTable& t, double mw) {
    const auto i = t.Choose(mw);
    return i ? t.Sizes()[*i].name : "(none)";
}

}  // namespace

TEST(PipeTable, ShippedTableLoads) {
    const PipeTable t = PipeTable::Load(shippedTable());
    ASSERT_EQ(t.Sizes().size(), 19u);
    EXPECT_EQ(t.Sizes().front().name, "15");
    EXPECT_EQ(t.Sizes().back().name, "600");
    double previous = 0;
    for (size_t i = 0; i < t.Sizes().size(); ++i) {
        const PipeSize& p = t.Sizes()[i];
        ASSERT_TRUE(p.mf && p.insideDiameter) << p.name;
        EXPECT_GT(*p.mf, previous) << p.name;  // a larger pipe carries more
        previous = *p.mf;
        EXPECT_EQ(t.Choose(*p.mf), i) << p.name;
    }
    EXPECT_EQ(chosen(t, 3.5), "65");
}

TEST(PipeTable, ChoiceAtTheBoundaries) {
    const PipeTable t = PipeTable::Parse(kFixture, "fixture");
    ASSERT_EQ(t.Sizes().size(), 7u);  // sizes without a usable limit are still listed
    EXPECT_FALSE(t.Sizes()[2].mf);
    EXPECT_FALSE(t.Sizes()[3].mf);
    struct Case { double mw; const char* size; };
    const Case cases[] = {
        {1, "small"},          // exactly at the limit
        {1.0101, "small"},     // 1 is still above 99 % of the flow
        {1.0102, "tight"},     // no longer
        {1.005, "tight"},      // an exact limit wins over a smaller size that would pass
        {1.02, "big"},         // sizes without a usable limit are passed over
        {3, "big"},            // a tie keeps the earlier size
        {4, "big"},
        {4.0404, "big"},
        {4.0405, "last"},      // above every limit: the last size, limit or not
        {1e300, "last"},
        {0, "small"},          // no flow: the smallest limit
        {-2, "small"},
        {std::numeric_limits<double>::quiet_NaN(), "last"},
    };
    for (const Case& k : cases) EXPECT_EQ(chosen(t, k.mw), k.size) << k.mw;
    EXPECT_EQ(chosen(PipeTable::Parse("", "empty"), 1), "(none)");
}

TEST(PipeTable, MissingFileIsAnEmptyTable) {
    EXPECT_TRUE(PipeTable::Load("/nonexistent/SteelPipe.ini").Empty());
    EXPECT_THROW(PipeTable::Load("/"), FileError);
}

TEST(PipeTable, MalformedFilesNameTheLine) {
    struct Case { std::string text; const char* message; };
    const Case cases[] = {
        {"[15]\nmf=1\n[20\nmf=2\n", "line 3 opens a section without closing it"},
        {"[15]\nmf=1\ngarbage\n", "line 3 is not a [size], a key=value entry or a comment"},
        {"[15]\nmf=1\n[15]\nmf=2\n", "line 3 repeats the size [15]"},
        {"[15]\nmf=1\nMF=2\n", "line 3 repeats the key \"mf\""},
        {"mf=1\n[15]\n", "line 1 has an entry before the first [size]"},
        {"[15]\n=1\n", "line 2 has a value without a key"},
        {"[ ]\n", "line 1 names no pipe size"},
        {"[a]b]\n", "line 1 has a bracket inside the size name"},
        {std::string("[15]\nmf=1\0\n", 11), "line 2 holds a NUL byte"},
        {"[15]\nmf=\xff\n", "line 2 is not UTF-8 text"},
        {"[15]\nmf=\xC3\n", "line 2 is not UTF-8 text"},  // truncated sequence
        {"[15]\n" + std::string(PipeTable::kMaxFileBytes, ';'), "too large"},
    };
    for (const Case& k : cases) {
        try {
            PipeTable::Parse(k.text, "T.ini");
            ADD_FAILURE() << "no error for: " << k.text.substr(0, 40);
        } catch (const FileError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(k.message), std::string::npos) << m;
            EXPECT_EQ(m.rfind("The pipe table T.ini ", 0), 0u) << m;
            EXPECT_EQ(m.substr(m.size() - 3), "...") << m;
        }
    }
    std::string many;
    for (size_t i = 0; i <= PipeTable::kMaxSizes; ++i) many += "[" + std::to_string(i) + "]\n";
    EXPECT_THROW(PipeTable::Parse(many, "T.ini"), FileError);
    // A byte-order mark, CR LF line ends, comments and blanks are fine.
    const PipeTable t = PipeTable::Parse("\xEF\xBB\xBF; c\r\n# c\r\n\r\n[15]\r\nmf=0.5\r\n", "T.ini");
    ASSERT_EQ(t.Sizes().size(), 1u);
    EXPECT_EQ(t.Sizes()[0].mf, 0.5);
}

TEST(PipeTable, LoadReadsTheFileAsParseDoes) {
    const fs::path p = fs::temp_directory_path() / ("velmora-pipe-" + std::to_string(::getpid()) + ".ini");
    std::ofstream(p) << kFixture;
    const PipeTable t = PipeTable::Load(p.string());
    EXPECT_EQ(t.Sizes().size(), 7u);
    std::ofstream(p) << "[15]\n[20\n";
    EXPECT_THROW(PipeTable::Load(p.string()), FileError);
    fs::remove(p);
}

// Water in a steel pipe: the viscosity of water, Poiseuille's law in laminar
// flow, a hand-worked turbulent case, and no answer for flows that are none.
TEST(PipeFlow, LaminarTurbulentAndRefused) {
    EXPECT_NEAR(WaterViscosity(20), 1.002e-3, 0.01e-3);
    EXPECT_NEAR(WaterViscosity(6), 1.47e-3, 0.02e-3);

    // 0.01 l/s in a 50 mm bore at 20 °C: laminar, dp/L = 32 mu v / D².
    const auto laminar = WaterInPipe(0.01, 50, 20);
    ASSERT_TRUE(laminar);
    EXPECT_LT(laminar->reynolds, 2300);
    EXPECT_NEAR(laminar->pressureDrop, 32 * WaterViscosity(20) * laminar->velocity / (0.05 * 0.05), 1e-12);

    // 2 l/s in a 52.5 mm bore at 10 °C: 0.924 m/s, Re ≈ 37 000, f ≈ 0.0249
    // (Swamee–Jain, e = 0.045 mm), about 202 Pa/m.
    const auto turbulent = WaterInPipe(2, 52.5, 10);
    ASSERT_TRUE(turbulent);
    EXPECT_NEAR(turbulent->velocity, 0.924, 0.001);
    EXPECT_NEAR(turbulent->reynolds, 37100, 300);
    EXPECT_NEAR(turbulent->pressureDrop, 202, 3);

    for (double flow : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(WaterInPipe(flow, 50, 10)) << flow;
    EXPECT_FALSE(WaterInPipe(1, 0, 10));
    EXPECT_FALSE(WaterInPipe(1, 50, NAN));
}

// The inch size: from the table's own "nps", else the DN of the name; the
// shipped table's "nps" agrees with the DN of every size.
TEST(PipeTable, InchSizes) {
    const PipeTable shipped = PipeTable::Load(shippedTable());
    for (const PipeSize& p : shipped.Sizes()) EXPECT_EQ(p.nps, NominalPipeSizeOfDn(p.name)) << p.name;
    const PipeTable t = PipeTable::Parse("[40]\nmf=1\n[ 125 ]\n[small]\n[no limit]\nnps= 3/8 \n[7]\n", "fixture");
    const char* expected[] = {"1-1/2", "5", "", "3/8", ""};
    for (std::size_t i = 0; i < t.Sizes().size(); ++i) EXPECT_EQ(t.Sizes()[i].nps, expected[i]) << t.Sizes()[i].name;
    EXPECT_EQ(NominalPipeSizeOfDn("400"), "16");
    EXPECT_EQ(NominalPipeSizeOfDn("40.0"), "");
}
