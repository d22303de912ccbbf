// What is saved is what comes back: after any sequence of edits and drags,
// Save then Open shows every field as it was shown before the save, and a
// file that holds a value no edit would take is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/errors.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "units/number_text.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// The eleven fields as the window shows them, in SI units.
std::vector<std::string> shown(const Specification& s) {
    return {FormatFloat("%0.3f", s.BP),        FormatDbWb(s.Ambient, "%0.1f"), FormatDbWb(s.SetPoint, "%0.1f"),
            FormatFloat("%0.3f", s.Qai),       FormatFloat("%0.3f", s.FreshAir), FormatFloat("%0.1f", s.ADP.db),
            FormatFloat("%0.3f", s.BF),        FormatDbWb(s.OnCoil, "%0.1f"),  FormatDbWb(s.OffCoil, "%0.1f"),
            FormatFloat("%0.3f", s.Qt),        FormatFloat("%0.1f", s.Twi)};
}

struct Step {
    const char* what;  // a field key, or "drag"
    const char* value; // the typed text, or the dragged label
    double db = 0, W = 0;
};

class SpecRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmora-rt-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    RefrigLib lib{""};
};

}  // namespace

TEST_F(SpecRoundTrip, EverySequenceComesBackAsShown) {
    const std::vector<std::vector<Step>> sequences = {
        {{"TotalDuty", "150"}},
        {{"OffCoil", "14/12.5"}, {"TotalDuty", "150"}},
        {{"OffCoil", "13.7/12.1"}},
        {{"Ambient", "35/24"}},
        {{"SetPoint", "24/17"}, {"FreshAir", "0.3"}},
        {{"ADP", "7"}, {"BF", "0.123456"}},
        {{"Barometer", "90"}, {"Ambient", "30/19"}},
        {{"OnCoil", "26/19"}},
        {{"AirFlow", "12.3456"}, {"TotalDuty", "99.99"}},
        {{"WaterIn", "7.25"}},
        {{"drag", "OA", 29.3, 0.0123}},
        {{"drag", "SP", 23.1, 0.0094}},
        {{"drag", "ai", 26.0, 0.0095}},
        {{"drag", "ao", 12.7, 0.008}},
        {{"drag", "adp", 8.3, 0.0068}},
        {{"drag", "OA", 31.7, 0.0141}, {"TotalDuty", "173.6"}, {"drag", "SP", 22.9, 0.0089}},
        // dry coils: the surface above the on-coil dew point
        {{"Barometer", "83.524"}, {"FreshAir", "1"}, {"Ambient", "30/15"}, {"ADP", "12"}},
        {{"Barometer", "83.524"}, {"FreshAir", "1"}, {"Ambient", "30/15"}, {"ADP", "12"}, {"TotalDuty", "99"}},
        {{"Barometer", "83.524"}, {"FreshAir", "1"}, {"Ambient", "30/15"}, {"OffCoil", "15/9.6"}},
    };
    int n = 0;
    for (const auto& seq : sequences) {
        Specification s;
        s.NewSpecification();
        std::string trail;
        for (const Step& st : seq) {
            trail += std::string(st.what) + "=" + st.value + " ";
            if (std::string(st.what) == "drag") {
                ASSERT_TRUE(DragPoint(s, st.value, st.db, st.W).moved) << trail;
            } else {
                ApplyFieldEdit(s, *SpecFieldFromKey(st.what), st.value);
            }
        }
        const std::string file = (dir / ("rt" + std::to_string(n++) + ".vmi")).string();
        WriteSpecFile(s, lib, file);
        Specification back;
        back.NewSpecification();
        back.Two = s.Two;  // the window keeps its outlet temperature over Open
        ReadSpecFile(back, lib, file);
        const auto a = shown(s), b = shown(back);
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i], b[i]) << trail << "field " << SpecFieldKey(static_cast<SpecField>(i));
        EXPECT_NEAR(back.Qt, s.Qt, 1e-6) << trail;
        EXPECT_NEAR(back.ma, s.ma, 1e-9) << trail;
    }
}

TEST_F(SpecRoundTrip, ATotalDutyIsWrittenAndReadAsTyped) {
    Specification s;
    s.NewSpecification();
    EditTotalDuty(s, 150);
    const std::string file = (dir / "duty.vmi").string();
    WriteSpecFile(s, lib, file);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Total Duty=150.000\n"), std::string::npos);
    EXPECT_NE(text.find("Temperature=32.00/21.00\n"), std::string::npos) << "typed values keep their short form";
    Specification back;
    back.NewSpecification();
    ReadSpecFile(back, lib, file);
    EXPECT_EQ(FormatFloat("%0.1f", back.Qt), "150.0");
}

// A file is loaded under the edits' own rules: an entry they would refuse
// refuses the whole file, naming the file and the entry.
TEST_F(SpecRoundTrip, OutOfRangeEntriesRefuseTheFile) {
    struct Case {
        const char* content;
        const char* entry;
    };
    const Case cases[] = {
        {"[Ambient]\nPressure=150\n", "Pressure"},
        {"[Ambient]\nPressure=59.9\n", "Pressure"},
        {"[Coil]\nInlet Airflow=1e308\n", "Inlet AirFlow"},
        {"[Coil]\nInlet Airflow=-2\n", "Inlet AirFlow"},
        {"[Coil]\nBF=1.2\n", "BF"},
        {"[Coil]\nADP=-100\n", "ADP"},
        {"[Fresh Air]\nFraction=2\n", "Fraction"},
        {"[Water]\nSupply Temperature=-300\n", "Supply Temperature"},
        {"[Coil]\nInlet Temperature=25/\n", "Inlet Temperature"},
        {"[Room]\nSet Point=x/17\n", "Set Point"},
    };
    for (const Case& c : cases) {
        const std::string file = (dir / "bad.vmi").string();
        std::ofstream(file) << c.content;
        Specification s;
        s.NewSpecification();
        EditAmbient(s, "35/25");
        const double keepDb = s.Ambient.db, keepQai = s.Qai;
        try {
            ReadSpecFile(s, lib, file);
            ADD_FAILURE() << c.content << " was loaded";
        } catch (const FileError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(file), std::string::npos) << m;
            EXPECT_NE(m.find(c.entry), std::string::npos) << m;
        }
        EXPECT_EQ(s.Ambient.db, keepDb);
        EXPECT_EQ(s.Qai, keepQai);
    }
}
