// velmora-cli climate on real and damaged weather files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "cli_run.h"
#include "json_check.h"

using velmora::test::CliResult;
using velmora::test::JsonCheck;
using velmora::test::RunCliWith;
namespace fs = std::filesystem;

namespace {

CliResult run(const std::vector<std::string>& args) {
    return RunCliWith(args);
}

const std::string kWeatherDir = std::string(VELMORA_TEST_DATA_DIR) + "/weather/";

}  // namespace

TEST(CliClimate, PrintsTheDesignValuesAsTextAndJson) {
    const std::string f = kWeatherDir + "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw";
    const CliResult text = run({"climate", f});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Place           Chicago Ohare Intl Ap, IL, USA\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Latitude        41.98N\n"), std::string::npos);
    EXPECT_NE(text.out.find("Cooling 0.4 %   32.2/24.0 °C"), std::string::npos);
    EXPECT_NE(text.out.find("Heating         -20.0 °C"), std::string::npos);
    EXPECT_NE(text.out.find("DB Range        10.5 °C         mean daily range in July"), std::string::npos);
    EXPECT_NE(text.out.find("Screening       passed\n"), std::string::npos);

    const CliResult json = run({"climate", "--json", f});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck(json.out).Valid()) << json.out;
    EXPECT_NE(json.out.find("\"coolWetBulb\": 24.0,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"windSpeed\": 6.9,"), std::string::npos);
    EXPECT_NE(json.out.find("\"timeZone\": -6,"), std::string::npos);
    // The humid design conditions, in the text and in the JSON.
    EXPECT_NE(text.out.find("Wet Bulb 0.4 %  25.4/31.8 °C    evaporation: wet bulb exceeded in 0.4 %"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Dew Point 1 %   22.8/28.8 °C    dehumidification: dew point exceeded in 1 % of the hours "
                            "(18.0 g/kg)"),
              std::string::npos);
    EXPECT_NE(text.out.find("Enthalpy 2 %    71.6/27.3       enthalpy (kJ/kg)"), std::string::npos);
    EXPECT_NE(json.out.find("\"evaporation\": [{\"exceedance\": 0.004, \"wetBulb\": 25.4, \"meanCoincidentDryBulb\": "
                            "31.8, \"hoursInBand\": "),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"dehumidification\": [{\"exceedance\": 0.004, \"dewPoint\": 23.3, "
                            "\"meanCoincidentDryBulb\": 28.8, \"hoursInBand\": "),
              std::string::npos);
    EXPECT_NE(json.out.find(", \"humidityRatio\": 0.0186}"), std::string::npos);
    EXPECT_NE(json.out.find("\"enthalpy\": [{\"exceedance\": 0.004, \"enthalpy\": 79.1, "), std::string::npos);
}

TEST(CliClimate, MissingValuesAreNullAndBadFilesExitTwo) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-cli-wx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Chicago with every wind speed missing and a non-UTF-8 place name.
    std::ifstream in(kWeatherDir + "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw", std::ios::binary);
    std::string line, text;
    std::getline(in, line);
    text = "LOCATION,Chicago \xE9t\xE9,IL,USA,TMY3,725300,41.98,-87.92,-6.0,201.0\r\n";
    while (std::getline(in, line)) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            size_t p = 0;
            for (int k = 0; k < 21; ++k) p = line.find(',', p) + 1;
            line.replace(p, line.find(',', p) - p, "999");
        }
        text += line + "\n";
    }
    const std::string calm = (dir / "calm.epw").string();
    std::ofstream(calm, std::ios::binary) << text;
    const CliResult json = run({"climate", calm, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck(json.out).Valid()) << json.out;
    EXPECT_NE(json.out.find("\"windSpeed\": null,"), std::string::npos);
    EXPECT_NE(json.out.find("\"name\": \"Chicago \\u00e9t\\u00e9\""), std::string::npos) << json.out;
    EXPECT_NE(run({"climate", calm}).out.find("Wind Speed      - m/s"), std::string::npos);

    const std::string shortFile = (dir / "short.epw").string();
    std::ofstream(shortFile, std::ios::binary) << text.substr(0, text.size() / 2);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"climate", shortFile}, "velmora-cli: " + shortFile + " line "},
        {{"climate", (dir / "none.epw").string()}, "velmora-cli: Unable to read"},
        {{"climate", dir.string()}, "is not a regular file..."},
        {{"climate"}, "climate needs exactly one weather FILE"},
        {{"climate", calm, "--csv"}, "unknown option '--csv' for climate"},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    fs::remove_all(dir);
}
