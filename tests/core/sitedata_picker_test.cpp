// What the location picker computes: the place list of a database and region,
// the result text with the "+All" lookups, the detail grid and the search.
#include <gtest/gtest.h>

#include <limits>

#include "sitedata/location_text.h"
#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/wdb_file.h"
#include "sitedata_fixture.h"

using namespace velmora;
using namespace sitedata_test;

namespace {

// The "+All" section gives database codes (Europe 1, USA 2); each database section gives region
// codes. "Nowhere=x" has a code that is not a number.
const char* kIndex =
    "[+All]\n+All=0\nEurope=1\nUSA=2\n"
    "[Europe]\n+All=0\nFrance=1\nGermany=2\nNowhere=x\n"
    "[USA]\n+All=0\nArizona=1\nTexas=2\n";

// Writes "+All.wdb" with all seven places and "Europe.wdb" with Paris, Berlin and Atlantis plus
// Lyon; only these two record files exist, so fill works only for "+All" and "Europe".
class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        t.write("+All.wdb", records(all));
        t.write("Europe.wdb", records({all[0], all[1], all[5], place(1, 1, "Lyon")}));
    }
    // Looks the database up without case, then builds the file name from the section's stored
    // spelling, so "+all" opens "+All.wdb". Returns the names in file order.
    std::vector<std::string> fill(const std::string& database, const std::string& region) {
        // The file takes the section's spelling (file names have case here).
        WdbFile f(t.path(RegionsIndex::DatabaseFileName(index.FindDatabase(database)->Name)));
        PlaceList list;
        list.Fill(index, database, region, f);
        return list.Names();
    }
    TempDir t;
    RegionsIndex index = RegionsIndex::FromText(kIndex, "Regions.idx");
    // As the scan test elsewhere shows, place's first two arguments become DatabaseCode and
    // RegionCode. Atlantis has region code 0, and Orphan has database code 3, which the "+All"
    // section does not list.
    std::vector<Location> all{place(1, 1, "Paris"),   place(1, 2, "Berlin"),   place(2, 1, "Phoenix"),
                               place(2, 2, "Austin"),  place(2, 1, "Tucson"),   place(1, 0, "Atlantis"),
                               place(3, 5, "Orphan")};
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Picker, RegionCodeSelectsPlaces) {
    struct Case { const char* database; const char* region; Names expected; };
    // In "+All" the region picks places by database code ("USA" is 2, so Phoenix, Austin, Tucson).
    // In another database it picks by region code (France is 1, so Paris and Lyon). A region not
    // found (Mars) or a code that is not a number (Nowhere) gives 0 and so acts like "+All": the
    // whole file.
    const Case cases[] = {
        {"+All", "+All", {"Paris", "Berlin", "Phoenix", "Austin", "Tucson", "Atlantis", "Orphan"}},
        {"+All", "USA", {"Phoenix", "Austin", "Tucson"}},             // by database code
        {"+all", "europe", {"Paris", "Berlin", "Atlantis"}},
        {"+All", "Mars", {"Paris", "Berlin", "Phoenix", "Austin", "Tucson", "Atlantis", "Orphan"}},
        {"Europe", "France", {"Paris", "Lyon"}},                       // by region code
        {"Europe", "Germany", {"Berlin"}},
        {"Europe", "+All", {"Paris", "Berlin", "Atlantis", "Lyon"}},
        {"Europe", "Nowhere", {"Paris", "Berlin", "Atlantis", "Lyon"}},  // code not a number
    };
    for (const Case& c : cases) EXPECT_EQ(fill(c.database, c.region), c.expected) << c.database << "/" << c.region;
}

TEST_F(Picker, PlaceListSortsAndFindsWithoutCase) {
    WdbFile f(t.path("+All.wdb"));
    PlaceList list;
    list.Fill(index, "+All", "+All", f);
    // Entries keep their record number in the file after sorting: Phoenix moves to place 5 but is
    // still record 2. IndexOf matches a whole name without case, so a prefix gives -1.
    list.SortByName();
    EXPECT_EQ(list.Names(), (Names{"Atlantis", "Austin", "Berlin", "Orphan", "Paris", "Phoenix", "Tucson"}));
    EXPECT_EQ(list.Entries()[5].Rec.Record, 2);
    EXPECT_EQ(list.IndexOf("PHOENIX"), 5);
    EXPECT_EQ(list.IndexOf("Phoe"), -1);
}

TEST_F(Picker, ResultTextNamesTheRegionTheCodesMapTo) {
    Location nowhere = place(2, 9, "Nowhere");
    struct Case { const char* database; const char* region; Location loc; const char* text; };
    // The region after the comma comes from the place's codes: DatabaseCode through the "+All"
    // section, then RegionCode in that database's section. Phoenix (2,1) gives USA, then Arizona.
    // With a region picked inside "+All" (Tucson under USA), that region's name is used. Nowhere
    // (2,9) has no key 9 under USA and gets an empty name.
    const Case cases[] = {
        {"+All", "+All", all[2], "Phoenix, Arizona"},
        {"+All", "+All", all[1], "Berlin, Germany"},
        {"+All", "USA", all[4], "Tucson, USA"},
        {"+All", "+All", all[5], "Atlantis, Europe"},  // region code 0: the database's name
        {"+All", "+All", all[6], "Orphan, "},          // codes that map to nothing
        {"Europe", "France", all[0], "Paris, France"},
        {"Europe", "+All", all[1], "Berlin, Germany"},
        {"Europe", "+All", all[5], "Atlantis, Europe"},
        {"USA", "+All", nowhere, "Nowhere, "},
    };
    for (const Case& c : cases) {
        // A new namer for each case keeps every expectation independent of what an earlier case
        // left cached.
        ResultNamer fresh;
        EXPECT_EQ(fresh.ResultText(index, c.database, c.region, c.loc), c.text);
    }
    // One namer through a sequence that reuses and changes codes: the cached
    // answers must never leak from one database to another.
    ResultNamer namer;
    // The second pass runs with whatever the first pass cached, in the same order, so any
    // cross-database reuse would show as a wrong name.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) EXPECT_EQ(namer.ResultText(index, c.database, c.region, c.loc), c.text) << c.text;
    // The last case above was in USA; Paris (1,1) must now come out as France in Europe, and
    // Phoenix (2,1), with the same region code 1, must still come out as Arizona.
    EXPECT_EQ(namer.ResultText(index, "+All", "+All", all[0]), "Paris, France");
    EXPECT_EQ(namer.ResultText(index, "+All", "+All", all[2]), "Phoenix, Arizona");  // same region code, other database
    // A reloaded index with other names is not answered from the old one.
    const RegionsIndex renamed = RegionsIndex::FromText("[+All]\nUS=2\n[US]\nAZ=1\n", "Regions.idx");
    EXPECT_EQ(namer.ResultText(renamed, "+All", "+All", all[2]), "Phoenix, AZ");
}

TEST(SitedataText, DetailLinesOfAPlace) {
    Location l;
    l.Latitude = -26.13; l.Longitude = 28.23; l.TimeZone = 2; l.Altitude = 1694.4;
    l.CoolingDB = 30.1; l.CoolingWB = 18.2; l.HeatingDB = 1.5; l.WindSpeed = 3.24;
    l.MaxDB = 33.06; l.MinDB = -2.04; l.DailyRange = 14.96;
    // Each line is "label,value", with any part that holds a space in double quotes. Latitude
    // -26.13 gives "26.13S", altitude is rounded to whole metres (1694.4 to 1694), wind to one
    // decimal (3.24 to 3.2), and the range 14.96 to 15.0.
    EXPECT_EQ(DetailLines(l), (Names{"Latitude,26.13S", "Longitude,28.23E", "TimeZone,2E", "Altitude,\"1694 m\"",
                                     "Cooling,\"30.1/18.2 °C\"", "Heating,\"1.5 °C\"", "\"Wind Speed\",\"3.2 m/s\"",
                                     "\"Max DryBulb\",\"33.1 °C\"", "\"Min DryBulb\",\"-2.0 °C\"",
                                     "\"DB Range\",\"15.0 °C\""}));
    // In IP: °F (a range as a difference), ft and fpm, as the climate report.
    EXPECT_EQ(DetailLines(l, UnitSystem::IP),
              (Names{"Latitude,26.13S", "Longitude,28.23E", "TimeZone,2E", "Altitude,\"5559 ft\"",
                     "Cooling,\"86.2/64.8 °F\"", "Heating,\"34.7 °F\"", "\"Wind Speed\",\"637.8 fpm\"",
                     "\"Max DryBulb\",\"91.5 °F\"", "\"Min DryBulb\",\"28.3 °F\"", "\"DB Range\",\"26.9 °F\""}));
    // The rows hold the same text as the lines, split into label and value, without the quotes.
    const auto rows = DetailRows(l);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kDetailLineCount));
    EXPECT_EQ(rows[3], (Names{"Altitude", "1694 m"}));
    EXPECT_EQ(rows[6], (Names{"Wind Speed", "3.2 m/s"}));

    // No design values (most places): n/a, without units.
    Location bare;
    // Only position and altitude are set; the design values keep the Location defaults, so every
    // row from Cooling on shows a bare "n/a".
    bare.Latitude = 51.5; bare.Longitude = -0.12; bare.TimeZone = 0; bare.Altitude = 24;
    const auto b = DetailRows(bare);
    // Longitude -0.12 gives "0.12W", and a time zone of 0 counts as east.
    EXPECT_EQ(b[1], (Names{"Longitude", "0.12W"}));
    EXPECT_EQ(b[2], (Names{"TimeZone", "0E"}));
    for (int r = 4; r < kDetailLineCount; ++r) EXPECT_EQ(b[r].at(1), "n/a") << r;
    // With only the dry bulb set, the missing wet bulb shows as n/a inside the pair, and the unit
    // stays.
    bare.CoolingDB = 35;
    EXPECT_EQ(DetailRows(bare)[4], (Names{"Cooling", "35.0/n/a °C"}));
    // A default Location has no latitude either: its first row is "n/a" too.
    EXPECT_EQ(DetailRows(Location())[0], (Names{"Latitude", "n/a"}));
}

TEST(SitedataText, HemisphereLetters) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { std::string (*f)(double); double v; const char* text; };
    // Two decimals for positions, whole hours for time zones (5.75 gives 6E). Zero is N, but
    // -0.001 keeps S though it rounds to 0.00. 179.999 rounds up to 180.00E. Infinities give
    // "n/a".
    const Case cases[] = {
        {LatitudeText, -26.13, "26.13S"}, {LatitudeText, 0, "0.00N"},        {LatitudeText, -0.001, "0.00S"},
        {LatitudeText, 45.678, "45.68N"}, {LongitudeText, -112.004, "112.00W"}, {LongitudeText, 179.999, "180.00E"},
        {TimeZoneText, 2, "2E"},          {TimeZoneText, -7, "7W"},           {TimeZoneText, 5.75, "6E"},
        {TimeZoneText, inf, "n/a"},       {LongitudeText, -inf, "n/a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.v), c.text) << c.v;
}

TEST(SitedataText, CommaTextAndResultText) {
    // Commas or spaces separate cells; double quotes group, and "" inside them is one quote. Empty
    // cells between or after commas are kept, an empty line gives no cells, spaces around a cell
    // go, and an unclosed quote takes the rest of the line.
    const std::pair<const char*, Names> split[] = {
        {"a,b", {"a", "b"}},       {"a b", {"a", "b"}},         {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},
        {"", {}},                  {"  x  ", {"x"}},            {"\"open", {"open"}},
    };
    for (const auto& [line, cells] : split) EXPECT_EQ(SplitCommaText(line), cells) << line;

    using P = std::pair<std::string, std::string>;
    // The name is the text before the first comma, with spaces trimmed both sides; the region is
    // the next field with only leading spaces trimmed ("France " keeps its trailing space). A
    // third field is dropped, and with no comma the region is empty.
    const std::pair<const char*, P> result[] = {
        {"Phoenix Sky Harbor Intl Airport, Arizona", {"Phoenix Sky Harbor Intl Airport", "Arizona"}},
        {"  Paris , France ", {"Paris", "France "}},
        {"Paris", {"Paris", ""}},
        {"", {"", ""}},
        {"a, b, c", {"a", "b"}},
    };
    for (const auto& [text, parts] : result) EXPECT_EQ(SplitResultText(text), parts) << text;
    EXPECT_EQ(MissingDatabaseMessage("USA"),
              "The USA Database has not been installed...\nPlease install the Aldermoor Geodex Database.");
}

// Names 3 and 4 differ in the case of a non-ASCII letter and both must match either query. "bc"
// and "b\nc" show a match never runs from one name into the next.
TEST(SitedataFilter, SubstringWithoutCase) {
    const Names names{"Phoenix Sky Harbor Intl Airport", "Sky Harbor Airport", "PHOENIX DEER VALLEY",
                      "Z\xC3\xBCrich",  // Zürich
                      "Z\xC3\x9CRICH-KLOTEN", "Austin", "ab", "cd"};
    const NameFilter filter(names);
    using I = std::vector<int32_t>;
    const std::pair<std::string, I> cases[] = {
        {"phoenix", {0, 2}},  {"SKY", {0, 1}},     {"", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"z\xC3\xBC", {3, 4}}, {"Z\xC3\x9C", {3, 4}}, {"rt", {0, 1}},
        {"n", {0, 2, 4, 5}},    {"xyz", {}},          {"bc", {}},
        {"b\nc", {}},         {"cd", {7}},          {"Phoenix Sky Harbor Intl Airport!", {}},
    };
    // Matches gives name positions in ascending order; an empty query matches every name.
    for (const auto& [query, expected] : cases) EXPECT_EQ(filter.Matches(query), expected) << query;
    // A filter built with no names matches nothing, even the empty query.
    EXPECT_TRUE(NameFilter().Matches("a").empty());
    EXPECT_TRUE(NameFilter().Matches("").empty());
}
