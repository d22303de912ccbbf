// The locations index "Regions.idx": profile syntax, case, order, codes,
// record file names, and files that are missing or not text.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "sitedata/regions_index.h"
#include "sitedata_fixture.h"

using namespace velmora;
using namespace sitedata_test;

namespace {

// Each line of this index exercises one parsing rule: CRLF endings, a comment and a key before any
// section, spaces around '=' in "+All = 0", a value that is not a number (Guam), one too large for
// int32_t (Huge), a key repeated in another case (ALABAMA), and a section name with a full stop.
const char* kIndex =
    "; a comment before the first section\r\n"
    "stray=1\r\n"
    "[+All]\r\n"
    "+All=0\r\n"
    "Europe=2\r\n"
    "USA=1\r\n"
    "\r\n"
    "[USA]\r\n"
    "+All = 0\r\n"
    "Wyoming=50\r\n"
    "Alabama=1\r\n"
    "arizona=3\r\n"
    "Guam=x\r\n"
    "Huge=99999999999\r\n"
    "ALABAMA=7\r\n"
    "[Europe.2024]\r\n"
    "France=4\r\n";

// Keeps the names in the order the index returns them, so comparing vectors checks file order as
// well as content.
std::vector<std::string> names(const std::vector<Region>& regions) {
    std::vector<std::string> n;
    for (const auto& r : regions) n.push_back(r.Name);
    return n;
}

}  // namespace

TEST(SitedataIndex, SectionsAndKeysKeepFileOrderAndMatchWithoutCase) {
    const RegionsIndex index = RegionsIndex::FromText(kIndex, "Regions.idx");
    // Sections come back in file order, not sorted, and "stray=1" before the first section makes
    // no database.
    EXPECT_EQ(index.DatabaseNames(), (std::vector<std::string>{"+All", "USA", "Europe.2024"}));
    ASSERT_NE(index.FindDatabase("usa"), nullptr);
    // A repeated key keeps its first place and value, as the profile reader has it.
    EXPECT_EQ(names(index.FindDatabase("usa")->Regions),
              (std::vector<std::string>{"+All", "Wyoming", "Alabama", "arizona", "Guam", "Huge"}));
    // RegionCode gives 0 for an unknown region (Texas), an unknown database (Asia), a value that
    // is not a number (Guam) and one too large (Huge); "+All" really is 0 too, so these cases all
    // read alike. "Alabama" stays 1 although "ALABAMA=7" follows it.
    struct Case { const char* database; const char* region; int32_t code; };
    const Case cases[] = {
        {"USA", "Alabama", 1}, {"usa", "ARIZONA", 3}, {"USA", "+all", 0}, {"USA", "Guam", 0},
        {"USA", "Huge", 0},    {"USA", "Texas", 0},   {"Asia", "China", 0}, {"+ALL", "europe", 2},
        {"europe.2024", "France", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(index.RegionCode(c.database, c.region), c.code) << c.database << "/" << c.region;
    // The reverse lookup returns the key as spelled in the file ("arizona", lower case) and the
    // empty string for an unknown code or database.
    EXPECT_EQ(index.RegionName("USA", 3), "arizona");
    EXPECT_EQ(index.RegionName("+All", 2), "Europe");
    EXPECT_EQ(index.RegionName("USA", 0), "+All");  // the first key with that code
    EXPECT_EQ(index.RegionName("USA", 42), "");
    EXPECT_EQ(index.RegionName("Mars", 1), "");
}

// The cut is at the last full stop anywhere in the name: "a.b.c" gives "a.b.wdb", "St. Helena DB"
// keeps only "St", a name with no full stop keeps its spaces, and "" still gets the extension.
TEST(SitedataIndex, RecordFileNameDropsTheTextFromTheLastFullStop) {
    const std::pair<const char*, const char*> cases[] = {
        {"+All", "+All.wdb"},          {"USA", "USA.wdb"},  {"North America", "North America.wdb"},
        {"Europe.2024", "Europe.wdb"}, {"a.b.c", "a.b.wdb"}, {"St. Helena DB", "St.wdb"},
        {"", ".wdb"},
    };
    for (const auto& [database, file] : cases) EXPECT_EQ(RegionsIndex::DatabaseFileName(database), file) << database;
}

TEST(SitedataIndex, FilesMissingEmptyOrNotText) {
    TempDir t;
    // A missing index is not an error, only an empty index; an empty file gives the same.
    EXPECT_TRUE(RegionsIndex::FromFile(t.path("Regions.idx")).Databases().empty());
    EXPECT_TRUE(RegionsIndex::FromFile(t.write("empty.idx", "")).Databases().empty());
    // The length 10 is passed so the NUL byte and the one after it stay in the text; that byte
    // makes the file not text, which is an error, as is a folder in place of a file.
    EXPECT_THROW(RegionsIndex::FromFile(t.write("bin.idx", std::string("[A]\nB=1\n\0\x01", 10))), FileError);
    EXPECT_THROW(RegionsIndex::FromFile(t.dir().string()), FileError);
    // A line with no section above it, a key-less "=", and an unclosed "[" all leave the index
    // empty.
    EXPECT_TRUE(RegionsIndex::FromText("no sections at all\n=\n[\n", "x").Databases().empty());
    // Windows-1252 text, as an index made on Windows would be, reads as UTF-8.
    const RegionsIndex cp = RegionsIndex::FromFile(t.write("cp.idx", "[Europe]\nZ\xFCrich=3\n"));
    EXPECT_EQ(cp.RegionName("Europe", 3), "Z\xC3\xBCrich");
    EXPECT_EQ(cp.RegionCode("Europe", "Z\xC3\xBCrich"), 3);
}

TEST(SitedataIndex, EveryLoadIsANewGeneration) {
    const RegionsIndex a = RegionsIndex::FromText(kIndex, "a");
    const RegionsIndex b = RegionsIndex::FromText(kIndex, "b");
    // Two loads of the very same text still get different generations.
    EXPECT_NE(a.Generation(), b.Generation());
}
