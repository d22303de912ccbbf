// Refrigerant library: the built-in R22, the data file rules, and the shipped
// data file against the reference tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "refrig/refrig_lib.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name, const std::string& content) const {
        const auto p = path_ / name;
        std::ofstream(p) << content;
        return p.string();
    }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

const char* kR22Lists =
    "dp=21.39916,-2103.23,254.0905\nbp=21.39916,-2103.23,254.0905\nlh=200005.4,1169.513,1.346602,0.01149432\n"
    "vh=251040.6,373.4119,-1.685585,-0.01689365,154002.2\nlv=0.0007803834,2.02297e-06,1.027511e-08,1.380161e-10\n";

std::string shippedFile() { return std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"; }

// One row of a reference saturation table.
struct TableRow {
    double T, pBubble, pDew, hLiq, hVap, vLiq, vVap;  // °C, kPa, kJ/kg, m³/kg
};

std::vector<TableRow> readTable(const std::string& name) {
    std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/refrigerants/" + name + ".csv");
    std::vector<TableRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::vector<double> c;
        for (std::string cell; std::getline(ss, cell, ',');) c.push_back(cell.empty() ? NAN : std::stod(cell));
        rows.push_back({c[0], c[1] / 1000, c[2] / 1000, c[3] / 1000, c[4] / 1000, c[5], c[6]});
    }
    return rows;
}

// Linear interpolation of column y against the increasing column x.
double interpolate(const std::vector<TableRow>& rows, double TableRow::*x, double TableRow::*y, double at) {
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].*x < at) continue;
        const TableRow &a = rows[i - 1], &b = rows[i];
        return a.*y + (b.*y - a.*y) * (at - a.*x) / (b.*x - a.*x);
    }
    return NAN;
}

}  // namespace

TEST(Refrig, BuiltInR22WithoutADataFile) {
    const RefrigLib lib("/nonexistent/RefLib8.rdf");
    EXPECT_TRUE(lib.RefrigNames().empty());
    const Refrigerant& r = lib.Fluid("R22");
    EXPECT_EQ(&r, &lib.BuiltIn());
    EXPECT_EQ(r.Name(), "R22");
    EXPECT_EQ(r.FullName(), "R22 (chlorodifluoromethane, CHClF2)");
    EXPECT_NEAR(r.SatPressure(6), 604.8, 0.05);
    EXPECT_NEAR(r.SatPressure(0), 499.657, 0.001);
    EXPECT_NEAR(r.SatPressure(-40.8), 102.6, 0.05);
    EXPECT_NEAR(r.LatentHeat(0), 205.0374, 1e-9);
    EXPECT_NEAR(r.LiqVolume(0), 0.00078, 1e-6);
    EXPECT_EQ(r.CritTemp(), 96.1);
    EXPECT_EQ(r.CritPressure(), 4990);
    EXPECT_EQ(r.BoilTemp(), -40.8);
    EXPECT_FALSE(r.Glides());
    EXPECT_EQ(r.Glide(500), 0);
    EXPECT_NEAR(r.SuperheatEnthalpy(5, 5), r.VapEnthalpy(5), 1e-12);
    for (double T = -60; T <= 60; T += 7.5) EXPECT_NEAR(r.DewTemp(r.SatPressure(T)), T, 1e-9) << T;
    // No file: any other name is unknown, and a specification computes on R22.
    EXPECT_THROW(lib.Fluid("R134a"), CalcError);
    EXPECT_EQ(&lib.FluidOrR22("R134a"), &lib.BuiltIn());
    EXPECT_EQ(lib.ResolvedName("R134a"), "R22");
}

TEST(Refrig, ArithmeticFailuresAreErrors) {
    const RefrigLib lib("");  // the fluid lives as long as its library
    const Refrigerant& r = lib.BuiltIn();
    EXPECT_THROW(r.DewTemp(0), CalcError);
    EXPECT_THROW(r.DewTemp(-5), CalcError);
    EXPECT_THROW(r.SatPressure(-254.0905), CalcError);
    EXPECT_THROW(r.VapVolume(-273.15), CalcError);
}

TEST(Refrig, FileRulesForSectionsListsAndNames) {
    TempDir dir;
    const std::string path = dir.file("RefLib8.rdf",
        std::string("; comment\n[r717]\nRNumber=R717\nChemicalName=ammonia\nFormula=H3N\nTCrit=132.25\n") + kR22Lists +
        "\n[Bare]\nRNumber=Bare\ndp=20,-2000,250\n"
        "\n[Alias]\nRNumber=OtherName\nChemicalName=alias\n" + kR22Lists +
        "\n[NoNumber]\nChemicalName=nameless\n" + kR22Lists +
        "\n[Blend]\nRNumber=Blend\nChemicalName=R-32/125 blend\nFormula=\n" + kR22Lists +
        "\n[Short]\nRNumber=Short\ndp=1,2\n"
        "\n[Bad]\nRNumber=Bad\ndp=21.4, x ,254\n");
    const RefrigLib lib(path);
    EXPECT_EQ(lib.RefrigNames(), (std::vector<std::string>{"Alias", "Bad", "Bare", "Blend", "NoNumber", "r717", "Short"}));
    EXPECT_EQ(&lib.Fluid("R22"), &lib.BuiltIn());  // the file lacks R22: the built-in serves

    const Refrigerant& ammonia = lib.Fluid("R717");  // sections match without regard to case
    EXPECT_EQ(ammonia.Name(), "R717");
    EXPECT_EQ(ammonia.CritTemp(), 132.25);
    EXPECT_EQ(ammonia.BoilTemp(), -40.8);  // a missing scalar keeps the built-in value
    EXPECT_EQ(lib.ResolvedName("R717"), "r717");

    const Refrigerant& bare = lib.Fluid("Bare");  // only RNumber and dp: other lists are zeros
    EXPECT_EQ(bare.CritTemp(), 96.1);
    EXPECT_EQ(bare.CritPressure(), 4990);
    EXPECT_EQ(bare.LiqVolume(10), 0);
    EXPECT_EQ(bare.LatentHeat(10), 0);
    EXPECT_EQ(bare.VapVolume(10), 0);
    EXPECT_NEAR(bare.SatPressure(0), std::exp(20 - 2000.0 / 250) / 1000, 1e-9);

    // An older file's blend without a formula reads without a dangling comma.
    EXPECT_EQ(lib.Fluid("Blend").FullName(), "Blend (R-32/125 blend)");
    EXPECT_EQ(lib.Fluid("Alias").Name(), "OtherName");
    EXPECT_EQ(lib.Fluid("NoNumber").Name(), "R22");
    EXPECT_EQ(lib.Fluid("NoNumber").Data().ChemicalName, "nameless");

    // A malformed list fails the operations that use it, once they are used;
    // the rest of the refrigerant still serves.
    const Refrigerant& shortList = lib.Fluid("Short");
    EXPECT_EQ(shortList.Name(), "Short");
    EXPECT_THROW(shortList.SatPressure(0), ConversionError);
    EXPECT_EQ(shortList.LiqVolume(10), 0);
    try {
        lib.Fluid("Bad").DewTemp(500);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("list dp"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lib.Fluid("Bad").ListProblems().size(), 1u);
    EXPECT_THROW(lib.Fluid("Missing"), CalcError);
}

TEST(Refrig, TheDataFileIsReadOnceWhenTheLibraryIsCreated) {
    TempDir dir;
    const std::string body = std::string("[R717]\nRNumber=R717\nTCrit=132.25\n") + kR22Lists +
                             "[Alias]\nRNumber=OtherName\nTCrit=50\n" + kR22Lists;
    const std::string path = dir.file("RefLib8.rdf", body);
    const RefrigLib lib(path);
    const Refrigerant& before = lib.Fluid("R717");
    dir.file("RefLib8.rdf", std::string("[R717]\nRNumber=R717\nTCrit=1\n") + kR22Lists +
                                "[Alias]\nRNumber=OtherName\nTCrit=51\n" + kR22Lists);
    EXPECT_EQ(&lib.Fluid("r717"), &before);
    EXPECT_EQ(lib.Fluid("r717").CritTemp(), 132.25);
    EXPECT_EQ(lib.Fluid("Alias").CritTemp(), 50);
    // Looking up one refrigerant leaves every other as it was.
    EXPECT_EQ(lib.FluidOrR22("Missing").CritTemp(), 96.1);
    EXPECT_EQ(lib.Fluid("R717").CritTemp(), 132.25);
}

// A file written before the reduced-temperature forms loads with its classic
// forms; a section that has them uses them, and each list stands alone.
TEST(Refrig, ReducedFormsTakeOverWhereASectionHasThem) {
    TempDir dir;
    const std::string reduced = "TCrit=50\ndpx=14,-7,1,-2,-3\n";
    const RefrigLib lib(dir.file("RefLib8.rdf", std::string("[Classic]\nRNumber=Classic\n") + kR22Lists +
                                                    "[Reduced]\nRNumber=Reduced\n" + kR22Lists + reduced +
                                                    "[BadReduced]\nRNumber=BadReduced\n" + kR22Lists + "dpx=1,2\n"));
    const Refrigerant& classic = lib.Fluid("Classic");
    EXPECT_NEAR(classic.SatPressure(0), 499.657, 0.001);
    const Refrigerant& r = lib.Fluid("Reduced");
    const double tk = 273.15, tck = 323.15, th = 1 - tk / tck;
    const double lnp = 14 + tck / tk * (-7 * th + 1 * std::pow(th, 1.5) - 2 * std::pow(th, 2.5) - 3 * std::pow(th, 5));
    EXPECT_NEAR(r.SatPressure(0), std::exp(lnp) / 1000, 1e-9);
    EXPECT_NEAR(r.DewTemp(r.SatPressure(-20)), -20, 1e-8);
    EXPECT_NEAR(r.BubbleTemp(500), classic.BubbleTemp(500), 1e-12);  // bp stays classic
    EXPECT_TRUE(r.Glides());
    // The reduced forms end at the critical point, with a reason.
    EXPECT_THROW(r.SatPressure(50), CalcError);
    EXPECT_THROW(r.DewTemp(r.SatPressure(49.9) * 1.5), CalcError);
    EXPECT_THROW(lib.Fluid("BadReduced").SatPressure(0), ConversionError);
}

// The shipped data file against the reference tables of every refrigerant,
// over -40 °C (or the table's start) to the lower of 60 °C and Tc - 10 K:
// saturation pressures within 0.5 %, the latent heat at constant pressure
// within 0.5 % or 1 kJ/kg.
TEST(Refrig, ShippedDataFileMatchesTheTables) {
    const RefrigLib lib(shippedFile());
    ASSERT_EQ(lib.RefrigNames().size(), 24u);
    for (const std::string& name : lib.RefrigNames()) {
        const Refrigerant& r = lib.Fluid(name);
        EXPECT_EQ(r.Name(), name);
        EXPECT_TRUE(r.ListProblems().empty()) << name;
        EXPECT_EQ(r.FullName().find(", )"), std::string::npos) << r.FullName();
        const auto rows = readTable(name);
        ASSERT_GT(rows.size(), 50u) << name;
        const double lo = std::max(-40.0, rows.front().T), hi = std::min(60.0, r.CritTemp() - 10);
        EXPECT_LE(r.Data().TMin, lo) << name;
        EXPECT_GE(r.Data().TMax, hi) << name;
        int checked = 0;
        for (const TableRow& row : rows) {
            if (row.T < lo || row.T > hi) continue;
            ++checked;
            EXPECT_NEAR(r.SatPressure(row.T) / row.pDew, 1, 0.005) << name << " dew pressure at " << row.T;
            EXPECT_NEAR(r.BubblePressure(row.T) / row.pBubble, 1, 0.005) << name << " bubble pressure at " << row.T;
            EXPECT_NEAR(r.DewTemp(row.pDew), row.T, 0.05) << name;
            EXPECT_NEAR(r.BubbleTemp(row.pBubble), row.T, 0.05) << name;
            // The liquid at its bubble point at the dew-point pressure of T.
            const double liquid = interpolate(rows, &TableRow::pBubble, &TableRow::hLiq, row.pDew);
            if (std::isnan(liquid)) continue;  // that bubble point lies below the table
            const double latent = row.hVap - liquid;
            EXPECT_NEAR(r.LatentHeat(row.T), latent, std::max(0.005 * latent, 1.0)) << name << " latent heat at " << row.T;
            EXPECT_NEAR(r.LiqVolume(row.T) / row.vLiq, 1, 0.01) << name << " liquid volume at " << row.T;
            EXPECT_NEAR(r.VapVolume(row.T) / row.vVap, 1, 0.01) << name << " vapour volume at " << row.T;
            EXPECT_TRUE(r.InFittedRange(row.T));
        }
        EXPECT_GT(checked, 60) << name;
    }
}

// Points where the earlier fits were furthest off, and the blends' latent
// heat at constant pressure against the tables.
TEST(Refrig, CondensingRangeAndBlendLatentHeat) {
    const RefrigLib lib(shippedFile());
    struct Case {
        const char* name;
        double T;
        double pressure;  // kPa, dew point
        double latent;    // kJ/kg at constant pressure (0: not checked)
    } const cases[] = {
        {"R410A", 60, 3834.4, 0},
        {"R32", 60, 3933.2, 0},
        {"R407C", 0, 0, 218.3},
        {"R134a", 0, 292.8, 198.6},
    };
    for (const Case& c : cases) {
        const Refrigerant& r = lib.Fluid(c.name);
        if (c.pressure > 0) {
            EXPECT_NEAR(r.SatPressure(c.T) / c.pressure, 1, 0.001) << c.name << " at " << c.T;
        }
        if (c.latent > 0) {
            EXPECT_NEAR(r.LatentHeat(c.T), c.latent, 0.2) << c.name << " at " << c.T;
        }
    }
    // A blend's latent heat at constant pressure is larger than the
    // difference of one table row, whose liquid is at a higher pressure.
    const Refrigerant& r407c = lib.Fluid("R407C");
    EXPECT_GT(r407c.LatentHeat(0) - (r407c.VapEnthalpy(0) - r407c.LiqEnthalpy(0)), 8);
    EXPECT_NEAR(r407c.Glide(r407c.SatPressure(0)), 0 - r407c.BubbleTemp(r407c.SatPressure(0)), 1e-9);
    EXPECT_GT(r407c.Glide(r407c.SatPressure(0)), 4);
    EXPECT_EQ(lib.Fluid("R410A").FullName(), "R410A (R-32/125 blend, 50/50 % by mass)");
}

// Outside the range the data hold, values are still computed but flagged.
TEST(Refrig, OutsideTheFittedRangeIsSaid) {
    const RefrigLib lib(shippedFile());
    const Refrigerant& r = lib.Fluid("R410A");
    EXPECT_TRUE(r.RangeWarning(20).empty());
    EXPECT_FALSE(r.InFittedRange(69.5));
    const std::string w = r.RangeWarning(69.5);
    EXPECT_NE(w.find("R410A"), std::string::npos) << w;
    EXPECT_NE(w.find("extrapolated"), std::string::npos) << w;
    EXPECT_FALSE(r.RangeWarning(-70).empty());
    // In IP the temperatures are in °F: 69.5 °C is 157.1 °F.
    const std::string ip = r.RangeWarning(69.5, UnitSystem::IP);
    EXPECT_NE(ip.find("values at 157.1 °F are extrapolated"), std::string::npos) << ip;
    EXPECT_EQ(ip.find("°C"), std::string::npos) << ip;
    EXPECT_THROW(r.SatPressure(75), CalcError);  // above the critical point: no saturation at all
}
