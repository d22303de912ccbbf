// A user's own locations database: saving, replacing, reading back with the
// picker's readers, names the files cannot hold, and failed saves.
#include <gtest/gtest.h>

#include <cmath>

#include "common/errors.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/user_locations.h"
#include "sitedata/wdb_file.h"
#include "sitedata_fixture.h"

using namespace velmora;
using namespace sitedata_test;

namespace {

// Only position, altitude and the cooling pair are set, so the other design values keep their
// defaults. The codes are 77 to show the writer replaces them.
Location weatherPlace(const std::string& name, double coolingDB) {
    Location l;
    l.Name = name;
    l.Latitude = 47.45;
    l.Longitude = 8.57;
    l.TimeZone = 1;
    l.Altitude = 432;
    l.CoolingDB = coolingDB;
    l.CoolingWB = 20.1;
    l.DatabaseCode = 77;  // set by the writer, whatever comes in
    l.RegionCode = 77;
    return l;
}

}  // namespace

TEST(SitedataUser, SavedPlacesReadBackThroughThePicker) {
    TempDir t;
    UserLocations user(t.path("mine"));  // created on the first save
    // SavePlace returns the record number within that database's file; "Imported" has its own file
    // and so starts again at 0.
    EXPECT_EQ(user.SavePlace("User", "Switzerland", weatherPlace("Z\xC3\xBCrich Kloten", 29.5)), 0);
    EXPECT_EQ(user.SavePlace("User", "Austria", weatherPlace("Wien", 31.0)), 1);
    EXPECT_EQ(user.SavePlace("User", "Switzerland", weatherPlace("Basel", 30.2)), 2);
    EXPECT_EQ(user.SavePlace("Imported", "Austria", weatherPlace("Graz", 30.0)), 0);
    // Same name (any case) in the same region: replaced in place.
    EXPECT_EQ(user.SavePlace("user", "switzerland", weatherPlace("Z\xC3\x9CRICH KLOTEN", 29.9)), 0);
    // Same name in another region: another place.
    EXPECT_EQ(user.SavePlace("User", "Austria", weatherPlace("Basel", 1)), 3);

    // Databases are listed in the order they were first saved to; the regions of each start with
    // "+All" and then follow first use. Codes are counted per database, so Austria is 2 in User
    // but 1 in Imported.
    const RegionsIndex index = RegionsIndex::FromFile(user.IndexPath());
    EXPECT_EQ(index.DatabaseNames(), (std::vector<std::string>{"User", "Imported"}));
    EXPECT_EQ(index.RegionNames("User"), (std::vector<std::string>{"+All", "Switzerland", "Austria"}));
    EXPECT_EQ(index.RegionCode("User", "Austria"), 2);
    EXPECT_EQ(index.RegionCode("Imported", "Austria"), 1);

    WdbFile f(user.DatabasePath("User"));
    ASSERT_EQ(f.RecordCount(), 4);
    const Location z = f.ReadRecord(0);
    EXPECT_EQ(z.Name, "Z\xC3\x9CRICH KLOTEN");
    // Values go through float, so 29.9 reads back as 29.9f widened. User got database code 1, and
    // Imported 2.
    EXPECT_EQ(z.CoolingDB, static_cast<double>(29.9f));
    EXPECT_EQ(z.Latitude, static_cast<double>(47.45f));
    EXPECT_EQ(z.DatabaseCode, 1);
    EXPECT_EQ(z.RegionCode, 1);
    // The place saved with only cooling values reads back with a NaN heating value.
    EXPECT_TRUE(std::isnan(f.ReadRecord(3).HeatingDB));

    PlaceList list;
    list.Fill(index, "User", "Switzerland", f);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Z\xC3\x9CRICH KLOTEN", "Basel"}));
    // A second Fill on the same list replaces what the first put in: 4 entries, not 2 + 4.
    list.Fill(index, "User", "+All", f);
    EXPECT_EQ(list.Size(), 4u);
    ResultNamer namer;
    EXPECT_EQ(namer.ResultText(index, "User", "+All", f.ReadRecord(3)), "Basel, Austria");
    EXPECT_EQ(WdbFile(user.DatabasePath("Imported")).ReadRecord(0).DatabaseCode, 2);
}

TEST(SitedataUser, KeepsCommentsAndOrderOfAnExistingIndex) {
    TempDir t;
    // The existing index has a comment and Spain at code 4, and Trips.wdb already holds one
    // record.
    t.write("Regions.idx", "; my places\n[Trips]\n+All=0\nSpain=4\n");
    t.write("Trips.wdb", records({place(1, 4, "Madrid")}));
    UserLocations user(t.dir().string());
    EXPECT_EQ(user.SavePlace("Trips", "Spain", weatherPlace("Sevilla", 38)), 1);
    // A new region gets one more than the highest code in its section (4 + 1 = 5), and its key
    // goes right after Spain; the comment stays at the top.
    EXPECT_EQ(user.SavePlace("Trips", "Portugal", weatherPlace("Faro", 30)), 2);
    const std::string text = readBytes(t.path("Regions.idx"));
    EXPECT_EQ(text.rfind("; my places\n", 0), 0u) << text;
    EXPECT_NE(text.find("Spain=4\nPortugal=5\n"), std::string::npos) << text;
    EXPECT_EQ(WdbFile(t.path("Trips.wdb")).ReadRecord(2).RegionCode, 5);
    // New places are appended after Madrid, which stays record 0.
    EXPECT_EQ(WdbFile(t.path("Trips.wdb")).ReadRecord(0).Name, "Madrid");
}

TEST(SitedataUser, NamesTheFilesCannotHoldChangeNothing) {
    TempDir t;
    UserLocations user(t.dir().string());
    user.SavePlace("User", "Here", weatherPlace("Home", 30));
    const std::string idx = readBytes(user.IndexPath());
    const std::string wdb = readBytes(user.DatabasePath("User"));
    struct Case { const char* database; const char* region; std::string place; };
    // Refused: an empty or "+All" database; names with a full stop, path parts, brackets, a line
    // break or a leading space; an empty region, one with '=' or starting with ';', or "+All" in
    // any case; a place name of 32 characters or with no Windows-1252 form.
    const Case cases[] = {
        {"", "R", "P"},      {"+All", "R", "P"},  {"a.b", "R", "P"}, {"../x", "R", "P"}, {"[x]", "R", "P"},
        {"x\ny", "R", "P"},  {" x", "R", "P"},    {"User", "", "P"}, {"User", "a=b", "P"},
        {"User", "+all", "P"}, {"User", ";c", "P"}, {"User", "R", std::string(32, 'p')},
        {"User", "R", "\xE6\x97\xA5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database) + "/" + c.region + "/" + c.place);
        EXPECT_THROW(user.SavePlace(c.database, c.region, weatherPlace(c.place, 1)), ConversionError);
    }
    // Every refusal leaves both files byte for byte as they were, and the folder still holds just
    // these two files.
    EXPECT_EQ(readBytes(user.IndexPath()), idx);
    EXPECT_EQ(readBytes(user.DatabasePath("User")), wdb);
    EXPECT_EQ(std::distance(fs::directory_iterator(t.dir()), fs::directory_iterator()), 2);
}

TEST(SitedataUser, DamagedFilesAreErrorsAndStayAsTheyWere) {
    TempDir t;
    // One record plus 3 stray bytes: no longer a whole number of records.
    const std::string damaged = records({place(1, 1, "A")}) + "xyz";
    t.write("Regions.idx", "[User]\n+All=0\nHere=1\n");
    t.write("User.wdb", damaged);
    UserLocations user(t.dir().string());
    // The save fails with a file error and the damaged file keeps every byte.
    EXPECT_THROW(user.SavePlace("User", "Here", weatherPlace("B", 1)), FileError);
    EXPECT_EQ(readBytes(t.path("User.wdb")), damaged);
    // A folder that is a file.
    EXPECT_THROW(UserLocations(t.path("User.wdb")).SavePlace("User", "Here", weatherPlace("B", 1)), FileError);
}

TEST(SitedataUser, AFolderThatCannotBeWrittenKeepsItsFiles) {
    // A root user can still write into a read-only folder, so the failure checked here would not
    // happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir ro;
    UserLocations locked(ro.dir().string());
    locked.SavePlace("User", "Here", weatherPlace("A", 1));
    const std::string before = readBytes(locked.DatabasePath("User"));
    // Only read and enter are left on the folder, so no file can be made or renamed in it.
    fs::permissions(ro.dir(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(locked.SavePlace("User", "Here", weatherPlace("B", 1)), FileError);
    // Write access is given back before the comparison: the saved file must be unchanged by the
    // failed save.
    fs::permissions(ro.dir(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(locked.DatabasePath("User")), before);
}
