// Specification files: defaults, case-insensitive keys, round trips, unknown
// sections, and the safety of failed saves and loads.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/errors.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"
#include "units/number_text.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

class SpecFile : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    // Every test starts from the defaults, so a value that a file leaves unset is checked against
    // them.
    void SetUp() override { spec.NewSpecification(); }

    RefrigLib lib{std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"};
    Specification spec;
};

}  // namespace

// A missing file is not an error: the specification returns to its defaults, undoing the 35/25
// ambient edit, while the outlet water temperature Two is left as it was.
TEST_F(SpecFile, MissingFileGivesTheDefaultsAndKeepsTwo) {
    EditAmbient(spec, "35/25");
    spec.Two = 13.5;
    ReadSpecFile(spec, lib, path("none.vmi"));
    EXPECT_DOUBLE_EQ(spec.BP, 101.325);
    EXPECT_DOUBLE_EQ(spec.Ambient.db, 32);
    EXPECT_DOUBLE_EQ(spec.Ambient.wb, 21);
    EXPECT_NEAR(spec.SetPoint.rh, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(spec.Qai, 10);
    EXPECT_DOUBLE_EQ(spec.Two, 13.5);
    EXPECT_EQ(spec.Refrigerant, "R22");
}

TEST_F(SpecFile, KeysMatchWithoutRegardToCase) {
    // Section names and keys match whatever their case, and spaces around the key and the value
    // are trimmed, so " 30/20 " reads as 30/20.
    ReadSpecFile(spec, lib, write("a.vmi", "[coil]\ninlet airflow=4.5\n[AMBIENT]\nTEMPERATURE = 30/20 \n"));
    EXPECT_DOUBLE_EQ(spec.Qai, 4.5);
    EXPECT_DOUBLE_EQ(spec.Ambient.db, 30);
    EXPECT_DOUBLE_EQ(spec.Ambient.wb, 20);
}

TEST_F(SpecFile, OnlyThePressure) {
    spec.Two = 14;
    // With only a pressure, the site altitude is derived from it (Altitude(90), about 988.5 m) and
    // the ambient state is recomputed at 90 kPa, but its dry bulb stays the default 32.
    ReadSpecFile(spec, lib, write("p.vmi", "[Ambient]\nPressure=90\n"));
    EXPECT_DOUBLE_EQ(spec.BP, 90);
    EXPECT_NEAR(spec.SiteAltitude, Altitude(90), 1e-9);
    EXPECT_NEAR(spec.SiteAltitude, 988.5, 0.5);
    EXPECT_DOUBLE_EQ(spec.Ambient.db, 32);
    EXPECT_DOUBLE_EQ(spec.Ambient.pa, 90);
    EXPECT_DOUBLE_EQ(spec.FreshAir, 0.12);
    EXPECT_DOUBLE_EQ(spec.Two, 14);
}

// Every input is typed with more decimals than the defaults so that the round trip shows the
// precision written. The tolerances are half of the last decimal written: 0.0005 for three
// decimals, 0.005 for two.
TEST_F(SpecFile, SaveAndOpenReturnTheInputs) {
    EditBarometer(spec, 95.4321);
    EditAmbient(spec, "33.333/22.222");
    EditSetPoint(spec, "23.456/16.789");
    EditAirFlow(spec, 7.8912);
    EditFreshAir(spec, 0.2345);
    EditADP(spec, 10.123);
    EditBF(spec, 0.1789);
    EditWaterIn(spec, 6.7891);
    spec.Refrigerant = "R134a";
    spec.Coolant = coolDirectExpansion;
    spec.Suction = 4.321;
    const std::string file = path("round.vmi");
    WriteSpecFile(spec, lib, file);
    const std::string text = read(file);
    EXPECT_NE(text.find("Coil Type=Direct Expansion"), std::string::npos);
    EXPECT_NE(text.find("Temperature=33.333/22.222\n"), std::string::npos) << "as typed, to the last decimal";
    // DT is the water temperature rise, outlet minus inlet, written to three decimals.
    EXPECT_NE(text.find("DT=" + PreciseFixed(spec.Two - spec.Twi, 3) + "\n"), std::string::npos);

    Specification back;
    back.NewSpecification();
    ReadSpecFile(back, lib, file);
    EXPECT_NEAR(back.BP, spec.BP, 0.0005);
    EXPECT_NEAR(back.Ambient.db, spec.Ambient.db, 0.005);
    EXPECT_NEAR(back.Ambient.wb, spec.Ambient.wb, 0.005);
    EXPECT_NEAR(back.SetPoint.db, spec.SetPoint.db, 0.005);
    EXPECT_NEAR(back.SetPoint.wb, spec.SetPoint.wb, 0.005);
    EXPECT_NEAR(back.Qai, spec.Qai, 0.0005);
    EXPECT_NEAR(back.FreshAir, spec.FreshAir, 0.0005);
    EXPECT_NEAR(back.ADP.db, spec.ADP.db, 0.005);
    EXPECT_NEAR(back.BF, spec.BF, 0.0005);
    EXPECT_NEAR(back.Twi, spec.Twi, 0.0005);
    EXPECT_EQ(back.Refrigerant, "R134a");
    EXPECT_DOUBLE_EQ(back.Suction, 4.321);
    // The pressure is written for readers of the file: the refrigerant's at
    // the suction temperature of the coil.
    EXPECT_NE(text.find("\nPressure=" + FormatFloat("%0.3f", lib.Fluid("R134a").SatPressure(spec.Twi)) + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(back.Coolant, coolChilledWater);  // loading never changes the coolant
    // The coolant the file records is read separately from the specification, through
    // ReadSpecFileExtras.
    EXPECT_EQ(ReadSpecFileExtras(file).coolant, coolDirectExpansion);
}

// The file's 4.5 is never read here; the save writes the current default of 10.000 over it. It
// keeps the key's existing spelling, the unknown section, the unknown Rows key and the leading
// comment.
TEST_F(SpecFile, UnknownSectionsAndEntriesSurvive) {
    const std::string file = write("keep.vmi",
        "; written by hand\n[Project]\nClient=Harbour Hotel\n\n[Coil]\nInlet AirFlow=4.5\nRows=6\n");
    WriteSpecFile(spec, lib, file);
    const std::string text = read(file);
    EXPECT_NE(text.find("[Project]\nClient=Harbour Hotel"), std::string::npos) << text;
    EXPECT_NE(text.find("Rows=6"), std::string::npos);
    EXPECT_NE(text.find("Inlet AirFlow=10.000\n"), std::string::npos) << "updated in place, key spelling kept";
    EXPECT_EQ(text.find("Inlet Airflow="), std::string::npos);
    EXPECT_NE(text.find("; written by hand"), std::string::npos);
}

// A comment after the last entry survives a save like any other, and a
// second save does not repeat it.
TEST_F(SpecFile, ACommentOnTheLastLineSurvivesSaves) {
    struct Case {
        const char* ending;
        const char* kept;
    };
    // Trailing comments come back with LF endings, a newline added where the file had none, and
    // the blank lines between them gone. With no trailing comment, "kept" is empty and only the
    // Pressure check says anything.
    const Case cases[] = {
        {"Suction=6\n; checked by AB", "; checked by AB\n"},
        {"Suction=6\r\n; one\r\n\r\n# two\r\n\r\n", "; one\n# two\n"},
        {"Suction=6\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const std::string file = write("tail.vmi", std::string("[Coil]\nBF=0.2\n[Refrigerant]\n") + c.ending);
        WriteSpecFile(spec, lib, file);
        // A second save catches a trailing comment that is appended again each time.
        WriteSpecFile(spec, lib, file);
        const std::string text = read(file);
        const std::string kept = c.kept;
        EXPECT_EQ(text.substr(text.size() - kept.size()), kept) << text;
        if (!kept.empty()) {
            // The first occurrence sitting at the very end proves there is exactly one copy.
            EXPECT_EQ(text.find(kept), text.size() - kept.size()) << "once only";
        }
        EXPECT_NE(text.find("Pressure="), std::string::npos);
    }
}

TEST_F(SpecFile, FailedSavesLeaveThePreviousFile) {
    const std::string file = write("ro.vmi", "[Ambient]\nPressure=90\n");
    // Read-only permissions make the save fail. The message names the file, and the old bytes must
    // stay as they were.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        WriteSpecFile(spec, lib, file);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + ": the file is read-only...");
    }
    EXPECT_EQ(read(file), "[Ambient]\nPressure=90\n");
    const std::string missing = path("no/such/folder/x.vmi");
    EXPECT_THROW(WriteSpecFile(spec, lib, missing), FileError);
    // No file with the temporary-file prefix may remain in the folder after either failed save.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".velmora-"), std::string::npos) << "temporary file left behind";
}

TEST_F(SpecFile, BadFilesNameTheProblemAndChangeNothing) {
    EditAmbient(spec, "35/25");
    const Specification before = spec;
    // Only five fields are compared, which is enough to show that no part of a failed load was
    // taken.
    auto unchanged = [&] {
        return spec.Ambient.db == before.Ambient.db && spec.BP == before.BP && spec.Qai == before.Qai &&
               spec.FreshAir == before.FreshAir && spec.Qt == before.Qt;
    };
    // Truncated in the middle of an air state: the pressure before it is not taken.
    const std::string truncated = write("cut.vmi", "[Ambient]\nPressure=90\nTemperature=32.00/\n");
    try {
        ReadSpecFile(spec, lib, truncated);
        FAIL();
    } catch (const FileError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(truncated), std::string::npos) << m;
        EXPECT_NE(m.find("Temperature"), std::string::npos) << m;
    }
    EXPECT_TRUE(unchanged());
    // The length is explicit because the bytes include NULs.
    const std::string garbage = write("junk.vmi", std::string("\x7f" "ELF\x02\x01\x01\0\0\0binary", 16));
    EXPECT_THROW(ReadSpecFile(spec, lib, garbage), FileError);
    EXPECT_TRUE(unchanged());
    const std::string prose = write("notes.vmi", "This is a shopping list, not a coil.\nMilk\n");
    EXPECT_THROW(ReadSpecFile(spec, lib, prose), FileError);
    EXPECT_TRUE(unchanged());
    // A blank entry is a missing one and takes its default.
    ReadSpecFile(spec, lib, write("num.vmi", "[Coil]\nBF=\n"));
    // Qai back at 10 also shows that the successful load reset every entry the file lacks.
    EXPECT_DOUBLE_EQ(spec.Qai, 10);
    EXPECT_DOUBLE_EQ(spec.BF, 0.15);
}

// Which of airflow and off-coil state a new total duty keeps is part of the
// job: the reopened job answers the next duty as the saved one would.
TEST_F(SpecFile, TheHeldAirflowRuleComesBackFromTheFile) {
    // Typing the airflow sets AirflowHeld; typing the off-coil state clears it. The flag must
    // survive a save and a load, so that the same duty change moves the airflow and the off-coil
    // state identically in the saved and the reloaded job.
    for (const bool offCoilTyped : {false, true}) {
        SCOPED_TRACE(offCoilTyped ? "off coil typed" : "airflow typed");
        Specification s = spec;
        if (offCoilTyped) EditOffCoil(s, "14/12.5");
        else EditAirFlow(s, 5);
        s.Coolant = coolDirectExpansion;
        WriteSpecFile(s, lib, path("held.vmi"));
        Specification back = LoadSpecFile(lib, path("held.vmi"));
        EXPECT_EQ(back.AirflowHeld, !offCoilTyped);
        EXPECT_EQ(back.Coolant, coolDirectExpansion);
        EditTotalDuty(s, s.Qt * 0.8);
        EditTotalDuty(back, back.Qt * 0.8);
        EXPECT_NEAR(back.Qai, s.Qai, 1e-9);
        EXPECT_NEAR(back.OffCoil.db, s.OffCoil.db, 1e-9);
    }
}

TEST_F(SpecFile, EntryPresentButNoNumberIsRefusedNamingIt) {
    const struct {
        const char* entry;
        const char* key;
    } cases[] = {
        {"[Ambient]\nPressure=abc\n", "Pressure"},           {"[Ambient]\nPressure=nan\n", "Pressure"},
        {"[Ambient]\nPressure=90,5\n", "Pressure"},          {"[Ambient]\nPressure=0x65\n", "Pressure"},
        {"[Ambient]\nPressure=95kPa\n", "Pressure"},         {"[Ambient]\nPressure=12,000\n", "Pressure"},
        {"[Coil]\nInlet Airflow=inf\n", "Inlet AirFlow"},    {"[Coil]\nInlet Airflow=1e-320\n", "Inlet AirFlow"},
        {"[Coil]\nInlet Airflow=lots\n", "Inlet AirFlow"},   {"[Ambient]\nTemperature=1e308/1e308\n", "Temperature"},
        {"[Coil]\nBF=1.5\n", "BF"},                         {"[Water]\nSupply Temperature=6x\n", "Supply Temperature"},
        {"[Refrigerant]\nSuction=nan\n", "Suction"},        {"[Coil]\nTotal Duty=1e308\n", "Total Duty"},
    };
    for (const auto& c : cases) {
        const std::string path = write("bad.vmi", c.entry);
        try {
            ReadSpecFile(spec, lib, path);
            ADD_FAILURE() << c.entry << " was taken";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

TEST_F(SpecFile, WetBulbAboveDryBulbIsSaturatedWithAWarning) {
    std::vector<std::string> warnings;
    // A wet bulb above the dry bulb is made saturated (wb = db = 20), and the one warning quotes
    // the key and the value as written.
    ReadSpecFile(spec, lib, write("wb.vmi", "[Ambient]\nTemperature=20/30\n"), &warnings);
    EXPECT_DOUBLE_EQ(spec.Ambient.wb, 20);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Temperature"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("20/30"), std::string::npos) << warnings[0];
}

TEST(SpecReport, LinesForBothCoolants) {
    RefrigLib lib("");
    Specification s;
    s.NewSpecification();
    auto lines = BuildReportLines(s, lib, "Velmora 1.0.6.0");
    // The water report has 33 lines; direct expansion drops one to 32, and a blend adds bubble
    // point and glide lines to reach 34. The indexes below rely on that layout.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0].text, "Velmora Specification");
    EXPECT_EQ(lines[0].style, rsBold | rsUnderline);
    EXPECT_EQ(lines[1].text, "Velmora 1.0.6.0");
    EXPECT_EQ(lines[3].style, rsBold);
    EXPECT_EQ(lines[4].text, "Pressure\t101.325\tkPa");
    EXPECT_EQ(lines[5].text, "Altitude\t0\tm");
    EXPECT_EQ(lines[11].text, "Fresh Air\t12.0\t%");
    EXPECT_EQ(lines[12].text, "Ambient\t32.0/21.0\t°C");
    EXPECT_EQ(lines[17].text, "Water");
    EXPECT_EQ(lines[18].text, "Water In\t6.000\t°C");
    EXPECT_EQ(lines[20].text, "Heat Capacity\t4.199\tkJ/kgK");
    EXPECT_EQ(lines[24].text, "Apparatus Dewpoint\t9.00\t°C");
    EXPECT_EQ(lines[25].text, "Bypass Factor\t15.0\t%");
    EXPECT_EQ(lines[26].text.rfind("Sensible Heat Ratio\t", 0), 0u);
    // The undefined unit column leaves the line ending in a tab and a space.
    EXPECT_EQ(lines[26].text.substr(lines[26].text.size() - 2), "\t ");
    EXPECT_EQ(lines.back().style, rsItalic);
    EXPECT_NE(lines.back().text.find("Aldermoor Software"), std::string::npos);

    // The clipboard text is taken before the coolant changes; at the end it must match again after
    // DX and a blend, so neither coolant nor refrigerant enters it.
    const std::string clipWater = ClipboardText(s);
    s.Coolant = coolDirectExpansion;
    lines = BuildReportLines(s, lib, "Velmora 1.0.6.0");
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[17].text, "Refrigerant");
    EXPECT_EQ(lines[18].text, "Suction\t6.000\t°C");
    EXPECT_EQ(lines[19].text, "Suction Pressure\t604.8\tkPa");  // the built-in R22's
    EXPECT_EQ(lines[20].text, "Type\tR22\t ");
    // A blend says which temperature is its dew point and which its bubble point.
    const RefrigLib shipped(std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf");
    s.Refrigerant = "R407C";
    lines = BuildReportLines(s, shipped, "Velmora 1.0.6.0");
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[18].text, "Suction (dew point)\t6.000\t°C");
    EXPECT_EQ(lines[19].text, "Suction Pressure\t" + FormatFloat("%0.1f", shipped.Fluid("R407C").SatPressure(6)) + "\tkPa");
    EXPECT_EQ(lines[20].text.rfind("Bubble Point\t-0.1", 0), 0u) << lines[20].text;
    EXPECT_EQ(lines[21].text.rfind("Temperature Glide\t6.1", 0), 0u) << lines[21].text;
    EXPECT_EQ(lines[22].text, "Type\tR407C\t ");
    s.Refrigerant = "R22";
    EXPECT_EQ(ClipboardText(s), clipWater);

    const std::string clip = clipWater;
    // The clipboard is name,value lines joined by CRLF, with eleven line ends and no trailing one,
    // which makes twelve lines.
    EXPECT_EQ(clip.rfind("Velmora Specification\r\nBarometer,101.325\r\nAirFlow,10.000\r\n", 0), 0u);
    size_t lineEnds = 0;
    for (size_t p = clip.find("\r\n"); p != std::string::npos; p = clip.find("\r\n", p + 2)) ++lineEnds;
    EXPECT_EQ(lineEnds, 11u);
    EXPECT_NE(clip.substr(clip.size() - 2), "\r\n");
    EXPECT_NE(clip.find("\r\nWaterIn,6.000\r\nAmbient,32.00/21.00\r\n"), std::string::npos);
}
