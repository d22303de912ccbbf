// The refrigerant selection calculator: temperature and pressure following
// each other, the choice of refrigerant, and the nine-line read-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "calc/refrig_calc.h"
#include "common/errors.h"
#include "refrig/refrig_lib.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

std::string shippedData() { return std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"; }

}  // namespace

TEST(RefrigCalc, BuiltInR22ReadOut) {
    const RefrigLib lib("");
    RefrigCalc c;
    c.Init(lib, 6.0);
    EXPECT_EQ(c.Temperature(), 6.0);
    EXPECT_NEAR(c.Pressure(), 604.8, 0.05);
    const std::vector<std::string> lines = c.Readout(lib);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "R22 (chlorodifluoromethane, CHClF2)");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Critical Temperature = 96.1 °C");
    EXPECT_EQ(lines[3], "Critical Pressure = 4990 kPa");
    EXPECT_EQ(lines[4], "Boiling Point (at 1atm) = -40.8 °C");
    EXPECT_EQ(lines[5], "Temperature Glide = 0.0 °C");
    EXPECT_EQ(lines[6].rfind("Vapor Specific Volume = 0.0", 0), 0u) << lines[6];
    EXPECT_EQ(lines[7].rfind("Liquid Density = 12", 0), 0u) << lines[7];
    EXPECT_EQ(lines[8].rfind("Latent Heat = 20", 0), 0u) << lines[8];
    EXPECT_NE(lines[8].find(" kJ/kg"), std::string::npos);
}

TEST(RefrigCalc, TemperatureAndPressureFollowEachOther) {
    const RefrigLib lib("");
    RefrigCalc c;
    c.Init(lib, 6.0);
    c.EditPressure(lib, 400);
    EXPECT_NEAR(c.Temperature(), lib.BuiltIn().DewTemp(400), 1e-12);
    const double t = c.Temperature();
    c.EditTemperature(lib, t);
    EXPECT_NEAR(c.Pressure(), 400, 1e-9);
    // Failures leave both values as they were.
    for (double p : {0.0, -5.0}) {
        EXPECT_THROW(c.EditPressure(lib, p), CalcError);
        EXPECT_EQ(c.Temperature(), t);
    }
    EXPECT_THROW(c.EditTemperature(lib, -254.0905), CalcError);  // T = -dp2 divides by zero
    EXPECT_EQ(c.Temperature(), t);
}

TEST(RefrigCalc, ChoosingARefrigerantKeepsTheTemperature) {
    const RefrigLib lib(shippedData());
    RefrigCalc c;
    c.Init(lib, 6.0);
    const double r22 = c.Pressure();
    c.SelectRefrigerant(lib, "r410a");
    EXPECT_EQ(c.RefrigerantName(), "R410A");  // as the library lists it
    EXPECT_EQ(c.Temperature(), 6.0);
    EXPECT_NEAR(c.Pressure(), lib.Fluid("R410A").SatPressure(6), 1e-9);
    EXPECT_GT(c.Pressure(), r22 * 1.4);
    // A blend's read-out says its dew and bubble points at that pressure.
    const std::vector<std::string> lines = c.Readout(lib);
    EXPECT_EQ(lines[0], "R410A (R-32/125 blend, 50/50 % by mass)");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[6], "Dew Point (vapour) = 6.0 °C at the pressure above");
    EXPECT_EQ(lines[7].rfind("Bubble Point (liquid) = 5.9 °C", 0), 0u) << lines[7];
    EXPECT_NE(lines[10].find("(bubble to dew point)"), std::string::npos) << lines[10];
    // A name the library lacks computes on R22, as a specification does.
    c.SelectRefrigerant(lib, "R999");
    EXPECT_EQ(c.RefrigerantName(), "R22");
    EXPECT_NEAR(c.Pressure(), r22, 0.5);
}

TEST(RefrigCalc, ABlendsLatentHeatIsAtConstantPressure) {
    const RefrigLib lib(shippedData());
    RefrigCalc c;
    c.Init(lib, "R407C", 0);
    const RefrigProperties props = c.Properties(lib);
    double latent = 0, glide = 0, bubble = 0;
    for (const RefrigProperty& p : props.values) {
        if (std::string(p.key) == "latentHeat") latent = p.value;
        if (std::string(p.key) == "glide") glide = p.value;
        if (std::string(p.key) == "bubbleTemperature") bubble = p.value;
    }
    EXPECT_NEAR(latent, 218.3, 0.2);  // the table's, bubble to dew at the dew-point pressure of 0 °C
    EXPECT_NEAR(bubble, -glide, 1e-9);
    EXPECT_GT(glide, 5);
    EXPECT_TRUE(props.rangeWarning.empty());
}

TEST(RefrigCalc, AStateOutsideTheDataIsFlagged) {
    const RefrigLib lib(shippedData());
    RefrigCalc c;
    c.Init(lib, "R410A", 69.5);
    const std::vector<std::string> lines = c.Readout(lib);
    EXPECT_NE(lines.back().find("extrapolated"), std::string::npos) << lines.back();
    EXPECT_FALSE(c.Properties(lib).rangeWarning.empty());
}

TEST(RefrigCalc, ReadOutStopsAtTheFirstFailure) {
    // Only RNumber and dp: the liquid volume is zero, so the liquid density
    // cannot be computed; the lines before it stay.
    const fs::path p = fs::temp_directory_path() / ("velmora-readout-" + std::to_string(::getpid()) + ".rdf");
    std::ofstream(p) << "[RX]\nRNumber=RX\ndp=21.39916,-2103.23,254.0905\n";
    const RefrigLib lib(p.string());
    RefrigCalc c;
    c.Init(lib, 6.0);
    c.SelectRefrigerant(lib, "RX");
    const std::vector<std::string> lines = c.Readout(lib);
    fs::remove(p);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Critical Temperature = 96.1 °C");  // R22's scalars
    EXPECT_EQ(lines[6], "Vapor Specific Volume = 0.0000 m³/kg");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Error reading this refrigerant...");
}
