// Specification files read and written safely: repeats (the first wins),
// refrigerant names the data file lacks, what a save may replace, and files
// too large or not regular.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/profile.h"
#include "refrig/refrig_lib.h"
#include "spec/suction_state.h"
#include "spec/spec_file.h"
#include "spec/spec_profile.h"
#include "spec/spec_report.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Each test gets the TestFolder helpers used below (path, write, read and dir) and a library
// loaded from the shipped data file, so refrigerant names found in that file resolve to
// themselves.
class SpecFileSafety : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    // Resetting to defaults before each test lets the tests compare what a file read leaves behind
    // against known defaults, such as the ambient dry bulb of 32 and the ADP of 9.
    void SetUp() override { spec.NewSpecification(); }

    RefrigLib lib{std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"};
    Specification spec;
};

}  // namespace

// Repeats are dropped and every other line is kept byte for byte. A section header that matches an
// earlier one, ignoring case and spaces, loses its whole body, even keys new to it (j=5). Keys are
// compared trimmed and ignoring case (" K " matches "k"). Comment lines are never keys. Entries
// before the first header form their own group, apart from [A].
TEST(Profile, TheFirstOccurrenceWins) {
    const std::pair<std::string, std::string> cases[] = {
        {"[A]\nk=1\nk=2\n", "[A]\nk=1\n"},
        {"[A]\nk=1\n[B]\nk=3\n[a]\nk=2\nj=5\n", "[A]\nk=1\n[B]\nk=3\n"},
        {"[A]\r\n K =1\r\nk= 2\r\n", "[A]\r\n K =1\r\n"},
        {"\xEF\xBB\xBF[A]\nk=1\n[ A ]\nk=2\n", "\xEF\xBB\xBF[A]\nk=1\n"},
        {"; note\n[A]\n;k=0\nk=1\n#k=2\nk=3\n", "; note\n[A]\n;k=0\nk=1\n#k=2\n"},
        {"[A\nk=1\nk=2\n", "[A\nk=1\n"},  // not a section header: SimpleIni skips it too
        {"top=1\ntop=2\n[A]\ntop=3\n", "top=1\n[A]\ntop=3\n"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(FirstOccurrencesOnly(in), want) << in;
}

TEST_F(SpecFileSafety, RepeatedSectionsAndKeysTheFirstWins) {
    // The second [ambient] and [COIL] are repeats, so Temperature=30/20 and ADP=5 are never read
    // and the defaults remain.
    ReadSpecFile(spec, lib,
                 write("dup.vmi", "[Ambient]\nPressure=90\nPressure=50\n[Coil]\nBF=0.2\n[ambient]\nPressure=70\n"
                                  "Temperature=30/20\n[COIL]\nBF=0.3\nADP=5\n"));
    EXPECT_DOUBLE_EQ(spec.BP, 90);
    EXPECT_DOUBLE_EQ(spec.BF, 0.2);
    EXPECT_DOUBLE_EQ(spec.Ambient.db, 32) << "an entry of a repeated section is not read";
    EXPECT_DOUBLE_EQ(spec.ADP.db, 9);
}

TEST_F(SpecFileSafety, AnUnknownRefrigerantIsKeptAndReported) {
    struct Case {
        const char* name;
        std::string dataFile;
    };
    const Case cases[] = {
        {"R999", std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf"},
        {"R134a", path("missing/RefLib8.rdf")},
    };
    // A name is unknown in two ways: the data file lacks it, or the data file is missing, so even
    // R134a is unknown. Either way the name is kept for display and saving, and only the
    // calculation falls back to R22.
    for (const Case& c : cases) {
        const RefrigLib l(c.dataFile);
        Specification s;
        s.NewSpecification();
        const std::string file = write(std::string(c.name) + ".vmi", std::string("[Refrigerant]\nType=") + c.name +
                                                                         "\nSuction=4\nPressure=333\n");
        std::vector<std::string> warnings;
        ReadSpecFile(s, l, file, &warnings);
        EXPECT_EQ(s.Refrigerant, c.name);
        s.Coolant = coolDirectExpansion;
        const SuctionState suction = SuctionOf(s, l);
        EXPECT_EQ(suction.computedOn, "R22") << "R22 serves the calculation";
        // The suction pressure comes from R22 at the coil's Twi, not from the file's Pressure=333.
        EXPECT_NEAR(*suction.pressure, l.Fluid("R22").SatPressure(s.Twi), 1e-9);
        EXPECT_NE(suction.warning.find("unknown refrigerant"), std::string::npos) << suction.warning;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(std::string("unknown refrigerant ") + c.name), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("using R22 for the calculation"), std::string::npos) << warnings[0];
        WriteSpecFile(s, l, file);
        EXPECT_NE(read(file).find(std::string("\nType=") + c.name + "\n"), std::string::npos) << read(file);
    }
    // A known name warns of nothing, and R22 is known without a data file.
    std::vector<std::string> warnings;
    // The lowercase name still matches, and the suction state reports the library's spelling.
    ReadSpecFile(spec, lib, write("ok.vmi", "[Refrigerant]\nType=r134a\n"), &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(SuctionOf(spec, lib).computedOn, "R134a");
    const RefrigLib none(path("missing/RefLib8.rdf"));
    // The vector still holds nothing from the previous read, so any entry here would come from
    // this R22 load.
    ReadSpecFile(spec, none, write("r22.vmi", "[Refrigerant]\nType=R22\n"), &warnings);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SpecFileSafety, LargeAndNonRegularFilesAreRefusedUnread) {
    const Specification before = spec;
    {
        std::ofstream(path("huge.vmi"));
        fs::resize_file(path("huge.vmi"), 100u * 1024 * 1024);  // sparse
    }
    // Opening a named pipe for reading blocks until a writer appears, so the refusal has to be
    // decided from the file's type without reading it.
    ASSERT_EQ(::mkfifo(path("pipe.vmi").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.vmi");
    const std::pair<const char*, const char*> cases[] = {
        {"huge.vmi", "too large"}, {"pipe.vmi", "named pipe"}, {"folder.vmi", "it is a folder"}};
    for (const auto& [name, reason] : cases) {
        try {
            ReadSpecFile(spec, lib, path(name));
            ADD_FAILURE() << name;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        // The barometer stands in for the whole specification: a refused file must not have
        // touched it.
        EXPECT_EQ(spec.BP, before.BP);
    }
}

TEST_F(SpecFileSafety, WhatASaveWouldReplace) {
    ASSERT_EQ(::mkfifo(path("pipe.vmi").c_str(), 0644), 0);
    // Nothing means the path is absent. A file of spec sections, or only blank lines, is a
    // Specification. Binary bytes, prose or an INI with other sections are OtherFile. A pipe or a
    // folder throws rather than being classified.
    const std::pair<std::string, SpecTarget> cases[] = {
        {path("none.vmi"), SpecTarget::Nothing},
        {write("spec.vmi", "[Coil]\nBF=0.2\n"), SpecTarget::Specification},
        {write("blank.vmi", "\n\n"), SpecTarget::Specification},
        {write("photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)), SpecTarget::OtherFile},
        {write("notes.txt", "Milk\nEggs\n"), SpecTarget::OtherFile},
        {write("other.ini", "[Fonts]\nSize=10\n"), SpecTarget::OtherFile},
    };
    for (const auto& [p, want] : cases) EXPECT_EQ(ProbeSpecTarget(p), want) << p;
    EXPECT_THROW(ProbeSpecTarget(path("pipe.vmi")), FileError);
    EXPECT_THROW(ProbeSpecTarget(dir.string()), FileError);
}

TEST_F(SpecFileSafety, SavingThroughALinkWritesItsTarget) {
    const std::string target = write("real.vmi", "[Project]\nClient=Harbour Hotel\n[Coil]\nBF=0.2\n");
    // The link target is relative, so it resolves inside the test folder. The save must replace
    // the target's content, keep the link itself and carry the unknown [Project] entry across.
    ASSERT_EQ(::symlink("real.vmi", path("link.vmi").c_str()), 0);
    WriteSpecFile(spec, lib, path("link.vmi"));
    EXPECT_TRUE(fs::is_symlink(path("link.vmi")));
    EXPECT_NE(read(target).find("Client=Harbour Hotel"), std::string::npos);
    // 0.150 is the default bypass factor written to three decimals.
    EXPECT_NE(read(target).find("BF=0.150"), std::string::npos);
}

// The JSON stays JSON whatever the specification holds: values that are not
// numbers become null, the bytes of a name that are not UTF-8 are read as
// Latin-1 (an older file's name), the valid characters kept.
TEST(SpecJson, NonNumbersAndForeignBytesStayValid) {
    RefrigLib lib("");
    Specification s;
    s.NewSpecification();
    s.Qs = std::numeric_limits<double>::infinity();
    s.SHR = std::numeric_limits<double>::quiet_NaN();
    s.Refrigerant = "R22\xD5\xD1\x12\xC3\xA9";
    const std::string json = SpecificationJson(s, lib);
    EXPECT_NE(json.find("\"Qs\": null,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"SHR\": null,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Refrigerant\": \"R22\\u00d5\\u00d1\\u0012\xC3\xA9\""), std::string::npos) << json;
}
