// The report in IP: every number is the SI report's value converted by hand
// from the definitions of the units (NIST SP 811), every header names an IP
// unit, and the messages speak IP too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "calc/pipe_table.h"
#include "spec/report_model.h"
#include "spec/report_render.h"
#include "spec/spec_file.h"
#include "spec/spec_setting.h"
#include "spec_fixture.h"
#include "test_folder.h"

using namespace velmora;

namespace {

constexpr double kCubicMetresPerCubicFoot = 0.028316846592;
constexpr double kKgPerPound = 0.45359237;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kKPaPerInHg = 3.386389;  // mercury at 32 °F
constexpr double kKPaPerPsi = 6.894757293168;
constexpr double kKJPerBtu = 1.05505585262;
constexpr double kLitresPerUsGallon = 3.785411784;
constexpr double kBtuPerHourPerTon = 12000;
constexpr double kSecondsPerHour = 3600;
constexpr double kKJPerKgPerBtuPerLb = kKJPerBtu / kKgPerPound;  // 2.326
constexpr double kGrainsPerPound = 7000;
// Dry air at 0 °F (cp 1.006 kJ/kg·K) on the 0 °C datum, in Btu/lb: what the
// IP datum adds.
constexpr double kIpDatumBtuPerLb = 1.006 * (32 / 1.8) / kKJPerKgPerBtuPerLb;
// Water of 1000 kg/m³ in a metre of head, kPa.
constexpr double kKPaPerMetreOfWater = 9.80665;

using Convert = std::function<double(double)>;
const Convert kFahrenheit = [](double c) { return c * 1.8 + 32; };
const Convert kFahrenheitDifference = [](double k) { return k * 1.8; };
const Convert kCfm = [](double m3s) { return m3s * 60 / kCubicMetresPerCubicFoot; };
const Convert kPoundsPerHour = [](double kgs) { return kgs * kSecondsPerHour / kKgPerPound; };
const Convert kMbh = [](double kw) { return kw * kSecondsPerHour / kKJPerBtu / 1000; };
const Convert kTons = [](double kw) { return kw * kSecondsPerHour / kKJPerBtu / kBtuPerHourPerTon; };
const Convert kInHg = [](double kpa) { return kpa / kKPaPerInHg; };
const Convert kPsi = [](double kpa) { return kpa / kKPaPerPsi; };
const Convert kFeet = [](double m) { return m / kMetresPerFoot; };
const Convert kUsGpm = [](double ls) { return ls * 60 / kLitresPerUsGallon; };
const Convert kPercent = [](double f) { return f * 100; };
const Convert kSame = [](double v) { return v; };
// A drop in kPa per metre as feet of water per 100 ft (metres per metre).
const Convert kFeetOfWaterPer100Feet = [](double kpaPerM) { return kpaPerM / kKPaPerMetreOfWater * 100; };

struct Hand {
    const char* siKey;  // the SI report's item with the value
    Convert convert;
    const char* unit;
};

// Each schedule item of the IP report: where its SI value is and how it converts.
const std::map<std::string, Hand> kSchedule = {
    {"BP", {"BP", kInHg, "inHg"}},
    {"SiteAltitude", {"SiteAltitude", kFeet, "ft"}},
    {"Qai", {"Qai", kCfm, "cfm"}},
    {"Qao", {"Qao", kCfm, "cfm"}},
    {"ma", {"ma", kPoundsPerHour, "lb/h"}},
    {"DryAirMassFlow", {"DryAirMassFlow", kPoundsPerHour, "lb/h"}},
    {"FreshAir", {"FreshAir", kPercent, "%"}},
    {"Qt", {"Qt", kMbh, "MBh"}},
    {"QtTons", {"Qt", kTons, "tons"}},
    {"Qs", {"Qs", kMbh, "MBh"}},
    {"Ql", {"Ql", kMbh, "MBh"}},
    {"SHR", {"SHR", kSame, ""}},
    {"ADP", {"ADP", kFahrenheit, "°F"}},
    {"BF", {"BF", kPercent, "%"}},
    {"ContactFactor", {"ContactFactor", kPercent, "%"}},
    {"Condensate", {"Condensate", kPoundsPerHour, "lb/h"}},
    {"Twi", {"Twi", kFahrenheit, "°F"}},
    {"Two", {"Two", kFahrenheit, "°F"}},
    // 1 kJ/kg·K is 1/4.1868 Btu/lb·°F.
    {"cpw", {"cpw", [](double v) { return v / 4.1868; }, "Btu/lb·°F"}},
    {"mw", {"mw", kUsGpm, "US gpm"}},
    {"PipeVelocity", {"PipeVelocity", kFeet, "ft/s"}},
    {"PipePressureDrop", {"PipePressureDrop", kFeetOfWaterPer100Feet, "ft/100 ft"}},
    {"Suction", {"Suction", kFahrenheit, "°F"}},
    {"SuctionPressure", {"SuctionPressure", kPsi, "psia"}},
    {"BubbleTemperature", {"BubbleTemperature", kFahrenheit, "°F"}},
    {"Glide", {"Glide", kFahrenheitDifference, "°F"}},
};

// The air-state columns.
const std::map<std::string, std::pair<Convert, const char*>> kColumns = {
    {"db", {kFahrenheit, "°F"}},
    {"wb", {kFahrenheit, "°F"}},
    {"td", {kFahrenheit, "°F"}},
    {"rh", {kPercent, "%"}},
    {"wa", {[](double w) { return w * kGrainsPerPound; }, "gr/lb"}},
    {"ha", {[](double h) { return h / kKJPerKgPerBtuPerLb + kIpDatumBtuPerLb; }, "Btu/lb"}},
    {"va", {[](double v) { return v * kKgPerPound / kCubicMetresPerCubicFoot; }, "ft³/lb"}},
    {"ro", {[](double r) { return r * kCubicMetresPerCubicFoot / kKgPerPound; }, "lb/ft³"}},
};

// Half a unit of the shown text's last digit, and a little for the hand
// conversion's own rounding (the IP enthalpy datum to 0.01 Btu/lb).
double tolerance(const std::string& shown) {
    const size_t dot = shown.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

double siValue(const ReportModel& si, const std::string& key) {
    for (const ReportSection& s : si.sections)
        for (const ReportItem& i : s.items)
            if (i.key == key && i.value) return *i.value;
    ADD_FAILURE() << "no SI value of " << key;
    return NAN;
}

void expectHandConversions(const ReportModel& si, const ReportModel& ip) {
    int checked = 0;
    for (const ReportSection& s : ip.sections) {
        for (const ReportItem& i : s.items) {
            if (!i.value) continue;
            const auto hand = kSchedule.find(i.key);
            ASSERT_NE(hand, kSchedule.end()) << "no hand conversion for " << i.key;
            const std::string shown = ReportValueText(i);
            const double expected = hand->second.convert(siValue(si, hand->second.siKey));
            EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), expected, tolerance(shown)) << i.key << " " << shown;
            EXPECT_EQ(ReportUnitLabel(i.unit), hand->second.unit) << i.key;
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
    ASSERT_EQ(ip.states.rows.size(), si.states.rows.size());
    for (size_t c = 0; c < ip.states.columns.size(); ++c) {
        const ReportColumn& col = ip.states.columns[c];
        const auto& [convert, unit] = kColumns.at(col.key);
        EXPECT_EQ(ReportUnitLabel(col.unit), unit) << col.key;
        for (size_t r = 0; r < ip.states.rows.size(); ++r) {
            const auto& v = si.states.rows[r].values[c];
            ASSERT_TRUE(v.has_value());
            const std::string shown = ReportValueText(ip.states.rows[r].values[c], col.unit);
            // The enthalpy datum is a rounded constant on both sides.
            const double slack = col.key == "ha" ? 0.02 : 0;
            EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), convert(*v), tolerance(shown) + slack)
                << ip.states.rows[r].key << "." << col.key << " " << shown;
        }
    }
}

class ReportIp : public ::testing::Test, protected test::TestFolder {
protected:
    PipeTable pipes = PipeTable::Load(std::string(VELMORA_SOURCE_DIR) + "/data/SteelPipe.ini");
    ReportModel model(const Specification& s, UnitSystem u) {
        return BuildReportModel(s, test::ShippedRefrigLib(), &pipes, "job.vmi", "Velmora", u);
    }
};

}  // namespace

TEST_F(ReportIp, EveryValueIsTheSiValueConvertedByHand) {
    const Specification water = test::FreshSpec();
    const Specification dx = LoadSpecFile(test::ShippedRefrigLib(),
                                          write("dx.vmi", "[Coil]\nCoil Type=Direct Expansion\n[Water]\n"
                                                          "Supply Temperature=4.5\n[Refrigerant]\nType=R407C\n"));
    for (const Specification* s : {&water, &dx}) {
        const ReportModel si = model(*s, UnitSystem::SI), ip = model(*s, UnitSystem::IP);
        expectHandConversions(si, ip);
        // The same rows in the same order, less the duty in tons.
        size_t siItems = 0, ipItems = 0;
        for (const ReportSection& x : si.sections) siItems += x.items.size();
        for (const ReportSection& x : ip.sections) ipItems += x.items.size();
        EXPECT_EQ(ipItems, siItems + 1);
    }
    // The water job names its pipe by NPS and DN; the refrigerant job has a glide.
    const ReportModel ip = model(water, UnitSystem::IP);
    EXPECT_NE(ReportHtml(ip).find("NPS "), std::string::npos);
    EXPECT_NE(ReportHtml(model(dx, UnitSystem::IP)).find("Glide"), std::string::npos);
}

// No SI unit is left in any rendering of an IP report, messages included: a
// winter job has warnings and its coil line explained in °F.
TEST_F(ReportIp, NoSiUnitInTheIpReportOrItsMessages) {
    Specification winter = test::FreshSpec();
    ApplySetting(winter, SpecSetting::FreshAir, "1");
    ApplySetting(winter, SpecSetting::Ambient, "-10/-12");
    Specification dry = test::FreshSpec();
    ApplySetting(dry, SpecSetting::ADP, "20");
    for (const Specification* s : {&winter, &dry}) {
        const ReportModel ip = model(*s, UnitSystem::IP);
        EXPECT_FALSE(ip.warnings.empty() && ip.notes.empty()) << (s == &winter ? "winter" : "dry");
        std::string text;
        for (const ReportLine& l : ReportTextLines(ip)) text += l.text + "\n";
        for (const std::string& rendered : {ReportHtml(ip), ReportCsv(ip), text}) {
            for (const char* si : {"°C", "kPa", "m³/s", "kg/s", " kW", "g/kg", "kJ/kg", "l/s", "m/s", "Pa/m", " mm",
                                   "kg/m³", "m³/kg"})
                EXPECT_EQ(rendered.find(si), std::string::npos) << si << " in\n" << rendered;
        }
        EXPECT_NE(text.find("°F"), std::string::npos);
    }
}
