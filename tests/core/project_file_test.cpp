// The project data of a job: kept in [Project] through save and reopen
// whatever the text, absent from older files, and edited as one operation.
// The site ([Site]): the place taken and where the outdoor state came from,
// following the edits that change them.
#include <gtest/gtest.h>

#include <cmath>

#include "test_folder.h"

#include "common/errors.h"
#include "refrig/refrig_lib.h"
#include "spec/report_model.h"
#include "spec/spec_accepts.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"

using namespace velmora;

namespace {

// Each test gets the TestFolder helpers, a new specification and a refrigerant library loaded from
// the source tree, which every job read and write is given.
class ProjectFile : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    void SetUp() override { spec.NewSpecification(); }

    // Reads into a separate new specification, so comparing it with spec checks what the file
    // held, not state carried in memory.
    Specification reopened(const std::string& file) {
        Specification back;
        back.NewSpecification();
        ReadSpecFile(back, lib, file);
        return back;
    }

    RefrigLib lib{std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"};
    Specification spec;
};

}  // namespace

// The cases carry text an INI-style file could mistake for syntax: "=", ";", brackets,
// backslashes, tabs, line breaks and non-ASCII letters; each must read back equal.
TEST_F(ProjectFile, OddTextComesBackAsTyped) {
    const ProjectInfo cases[] = {
        {"Harbour Tower", "P-117", "level 3 AHU", "2026-02-28", "R. Designer", "Acme HVAC"},
        {"a=b; c", "#1 [x]", "first line\nsecond = 2; third\n\n  indented after a blank", "2024-02-29",
         "Zoë Ångström", "Société Générale d'Études"},
        {"; looks like a comment", "[Coil]", "ends with a backslash \\", "", "C:\\users\\tab\there", "=lead"},
        {"東京 オフィス", "№ 5", "°C ± m³/s —", "2000-01-01", "", ""},
    };
    for (const ProjectInfo& p : cases) {
        SCOPED_TRACE(p.Name);
        EditProject(spec, p);
        const std::string file = path("job.vmi");
        WriteSpecFile(spec, lib, file);
        const Specification back = reopened(file);
        EXPECT_EQ(back.Project, p);
        // A second save of the reopened job writes the same project entries.
        auto projectPart = [](const std::string& text) { return text.substr(text.find("[Project]")); };
        const std::string first = projectPart(read(file));
        WriteSpecFile(back, lib, file);
        EXPECT_EQ(projectPart(read(file)), first);
    }
}

TEST_F(ProjectFile, OlderFilesAndOtherSectionsAreUntouched) {
    // A file with no [Project] gives an empty project while its other entries still load, here the
    // inlet airflow 4.5 into Qai.
    const std::string old = write("old.vmi", "[Coil]\nInlet AirFlow=4.5\n; by hand\n[Site]\nPlace=Miami\n");
    const Specification back = reopened(old);
    EXPECT_TRUE(back.Project.Empty());
    EXPECT_DOUBLE_EQ(back.Qai, 4.5);

    Specification s = back;
    EditProject(s, {"Tower", "", "", "", "", ""});
    // The save rewrites in place: the hand comment and [Site] entry must survive beside the new
    // [Project] section.
    WriteSpecFile(s, lib, old);
    std::string text = read(old);
    EXPECT_NE(text.find("[Site]\nPlace=Miami"), std::string::npos) << text;
    EXPECT_NE(text.find("; by hand"), std::string::npos) << text;
    EXPECT_NE(text.find("[Project]\nName=Tower"), std::string::npos) << text;

    // Clearing the project removes our entries and keeps anyone else's.
    text.insert(text.find("[Project]\n") + 10, "Client=Harbour Hotel\n");
    write("old.vmi", text);
    // An empty project removes the entries this code writes, such as Name=, but not unknown keys
    // in the section.
    EditProject(s, {});
    WriteSpecFile(s, lib, old);
    text = read(old);
    EXPECT_EQ(text.find("Name="), std::string::npos) << text;
    EXPECT_NE(text.find("Client=Harbour Hotel"), std::string::npos) << text;
}

TEST_F(ProjectFile, EntriesAreTrimmedAndBadDatesRefused) {
    // Each entry loses spaces and tabs at both ends; in the multi-line entry CRLF becomes LF, each
    // line is trimmed and blank lines at the ends go.
    EditProject(spec, {"  Tower \t", " 7 ", "\r\n  line one  \r\nline two\n\n", "", " Ann ", ""});
    EXPECT_EQ(spec.Project, (ProjectInfo{"Tower", "7", "line one\nline two", "", "Ann", ""}));

    const Specification before = spec;
    // Refused dates: February 29 in a non-leap year, months 13 and 00, a two-digit year, a word
    // and April 31. An edit throws ConversionError and a file read FileError, and neither changes
    // the specification.
    for (const char* date : {"2023-02-29", "2026-13-01", "26-1-1", "tomorrow", "2026-00-10", "2026-04-31"}) {
        SCOPED_TRACE(date);
        EXPECT_THROW(EditProject(spec, {"X", "", "", date, "", ""}), ConversionError);
        EXPECT_EQ(spec, before);
        const std::string file = write("bad.vmi", std::string("[Project]\nName=X\nDate=") + date + "\n");
        Specification s = spec;
        EXPECT_THROW(ReadSpecFile(s, lib, file), FileError);
        EXPECT_EQ(s, before);
    }
}

TEST_F(ProjectFile, TheSiteFollowsWhereTheOutdoorStateCameFrom) {
    // Looks up the report's displayed text for a key across all sections, giving "(none)" when no
    // item has it.
    const auto shown = [&](const Specification& s, const std::string& key) {
        for (const ReportSection& sec : BuildReportModel(s, lib, nullptr, "", "").sections)
            for (const ReportItem& i : sec.items)
                if (i.key == key) return ReportValueText(i);
        return std::string("(none)");
    };
    EXPECT_EQ(shown(spec, "OutdoorSource"), "typed by the designer");

    BaromCalc place;
    place.TakePlace("Phoenix", 339, {42.8, 21.3}, "Phoenix Sky Harbor Intl Airport, Arizona", "USA");
    // Accepting a place records its name and database in Site and an outdoor source derived from
    // the place name.
    AcceptBarometer(spec, place);
    EXPECT_EQ(spec.Site.Place, "Phoenix Sky Harbor Intl Airport, Arizona");
    EXPECT_EQ(spec.Site.Database, "USA");
    EXPECT_EQ(spec.Site.OutdoorSource, PlaceDesignSource(spec.Site.Place));
    EXPECT_EQ(shown(spec, "Place"), "Phoenix Sky Harbor Intl Airport, Arizona (USA locations)");

    const std::string file = path("site.vmi");
    WriteSpecFile(spec, lib, file);
    EXPECT_EQ(reopened(file).Site, spec.Site);

    // Typing the outdoor state or dragging the OA point clears only the source; a new barometer
    // clears the place and keeps the source.
    Specification typed = spec;
    EditAmbient(typed, "30/20");
    EXPECT_EQ(typed.Site.OutdoorSource, "");
    EXPECT_EQ(typed.Site.Place, spec.Site.Place) << "the place stays: only its design state was replaced";
    Specification dragged = spec;
    ASSERT_TRUE(DragPoint(dragged, "OA", 35, 0.012).moved);
    EXPECT_EQ(dragged.Site.OutdoorSource, "");
    Specification pressure = spec;
    EditBarometer(pressure, 95);
    EXPECT_EQ(pressure.Site.Place, "");
    EXPECT_EQ(pressure.Site.OutdoorSource, spec.Site.OutdoorSource);

    // The exceedance 0.004 appears in the source text as "0.4 %", and the dry bulb is taken as
    // given.
    TakeWeatherDesign(typed, 31.8, 25.4, "Chicago-OHare.epw", 0.004);
    EXPECT_EQ(typed.Site.OutdoorSource, "the 0.4 % design condition of the weather year Chicago-OHare.epw");
    EXPECT_EQ(typed.Ambient.db, 31.8);

    // A place without design values gives its name and altitude, not a source.
    BaromCalc bare;
    bare.TakePlace("Heathrow", 25, {std::nan(""), std::nan("")}, "Heathrow, United Kingdom", "Europe");
    Specification s;
    s.NewSpecification();
    AcceptBarometer(s, bare);
    EXPECT_EQ(s.Site.Place, "Heathrow, United Kingdom");
    EXPECT_EQ(s.Site.OutdoorSource, "");
    // A site with a line break in its name survives a save.
    s.Site.Place = "Line one\nline two = [x]";
    WriteSpecFile(s, lib, file);
    EXPECT_EQ(reopened(file).Site, s.Site);
}
