// The shipped locations database: what it holds, that its files agree with
// each other, and one place against the source table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "sitedata/location_text.h"
#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/wdb_file.h"
#include "sitedata/win1252.h"

using namespace velmora;

namespace {

// VELMORA_SOURCE_DIR comes from the build; the shipped files sit in its data folder.
std::string dataFile(std::string_view name) { return std::string(VELMORA_SOURCE_DIR) + "/data/" + std::string(name); }

class Shipped : public ::testing::Test {
protected:
    // The index and all of "+All.wdb" are read once for the whole suite and kept in static
    // pointers, freed in TearDownTestSuite; the tests only read them.
    static void SetUpTestSuite() {
        index_ = new RegionsIndex(RegionsIndex::FromFile(dataFile(RegionsIndex::kFileName)));
        WdbFile f(dataFile("+All.wdb"));
        all_ = new std::vector<Location>(f.ReadAll());
    }
    static void TearDownTestSuite() {
        delete index_;
        delete all_;
    }
    static inline RegionsIndex* index_ = nullptr;
    static inline std::vector<Location>* all_ = nullptr;
};

}  // namespace

TEST_F(Shipped, HoldsEveryPlaceOfTheSourceTable) {
    // The nine counts below add up to this total: 1241 + 104 + 3418 + 932 + 3461 + 424 + 983 +
    // 1117 + 2776 = 14456.
    ASSERT_EQ(all_->size(), 14456u);
    EXPECT_EQ(std::count_if(all_->begin(), all_->end(), [](const Location& l) { return l.HasDesignValues(); }), 980);
    const std::map<std::string, int> perDatabase{{"Africa", 1241}, {"Antarctica", 104}, {"Asia", 3418},
                                                 {"Canada", 932},  {"Europe", 3461},   {"North America", 424},
                                                 {"Oceania", 983}, {"South America", 1117}, {"USA", 2776}};
    // The map walks its keys in sorted order, so the index must list "+All" first and then the
    // databases sorted the same way.
    std::vector<std::string> expectedSections{"+All"};
    for (const auto& [d, n] : perDatabase) expectedSections.push_back(d);
    EXPECT_EQ(index_->DatabaseNames(), expectedSections);
    for (const auto& [database, count] : perDatabase) {
        SCOPED_TRACE(database);
        // The database's own file holds, in order, the "+All" records of its code.
        const int32_t code = index_->RegionCode("+All", database);
        std::vector<Location> mine;
        std::copy_if(all_->begin(), all_->end(), std::back_inserter(mine), [&](const Location& l) { return l.DatabaseCode == code; });
        WdbFile f(dataFile(RegionsIndex::DatabaseFileName(database)));
        ASSERT_EQ(f.RecordCount(), count);
        ASSERT_EQ(mine.size(), static_cast<size_t>(count));
        const auto own = f.ReadAll();
        for (size_t i = 0; i < own.size(); ++i) {
            ASSERT_EQ(own[i].Name, mine[i].Name);
            ASSERT_EQ(own[i].RegionCode, mine[i].RegionCode);
            ASSERT_EQ(own[i].Altitude, mine[i].Altitude);
            // Every place's region is a key of its database, and "+All" is code 0.
            ASSERT_FALSE(index_->RegionName(database, own[i].RegionCode).empty()) << own[i].Name;
            // Code 0 belongs to "+All" in each database section, so no real place may carry it.
            ASSERT_NE(own[i].RegionCode, 0);
        }
        EXPECT_EQ(index_->RegionCode(database, "+All"), 0);
    }
}

TEST_F(Shipped, PhoenixSkyHarborHasTheSourceValues) {
    PlaceList list;
    WdbFile usa(dataFile("USA.wdb"));
    // The list is built from USA.wdb for Arizona only; Rec.Record then reads the full record from
    // that file.
    list.Fill(*index_, "USA", "Arizona", usa);
    const int i = list.IndexOf("Phoenix Sky Harbor Intl Airport");
    ASSERT_GE(i, 0);
    const Location l = usa.ReadRecord(list.Entries()[i].Rec.Record);
    // locations.csv: 33.428,-112.004,-7,339.2,42.8,21.3,3.9,4.2,44.4,2.2,12.1
    const double expected[] = {33.428, -112.004, -7, 339.2, 42.8, 21.3, 3.9, 4.2, 44.4, 2.2, 12.1};
    const double got[] = {l.Latitude, l.Longitude, l.TimeZone, l.Altitude, l.CoolingDB, l.CoolingWB,
                          l.HeatingDB, l.WindSpeed, l.MaxDB, l.MinDB, l.DailyRange};
    // The file stores floats, so each source value is passed through float before it is compared.
    for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(got[k], static_cast<double>(static_cast<float>(expected[k]))) << k;
    ResultNamer namer;
    EXPECT_EQ(namer.ResultText(*index_, "USA", "Arizona", l), "Phoenix Sky Harbor Intl Airport, Arizona");
    EXPECT_EQ(namer.ResultText(*index_, "+All", "+All", l), "Phoenix Sky Harbor Intl Airport, Arizona");
    // 33.428 rounds to "33.43N"; the fifth line pairs the cooling dry and wet bulbs from the
    // source row.
    EXPECT_EQ(DetailLines(l)[0], "Latitude,33.43N");
    EXPECT_EQ(DetailLines(l)[4], "Cooling,\"42.8/21.3 °C\"");
}

// Stations whose ISO country code is another country's FIPS code are filed
// under the country they are in, with its time zone.
TEST_F(Shipped, PlacesAreInTheirOwnCountries) {
    struct Case {
        const char* database;
        const char* region;
        const char* name;
        double timeZone;
    };
    // Each place must be found under the named country, carry that country's time zone, and be
    // named with that country through the "+All" lookup.
    const Case cases[] = {
        {"Europe", "Switzerland", "Zurich", 1},
        {"Europe", "Switzerland", "Geneva Cointrin", 1},
        {"Oceania", "Australia", "Brisbane Airport", 10},
    };
    ResultNamer namer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WdbFile file(dataFile(RegionsIndex::DatabaseFileName(c.database)));
        PlaceList list;
        list.Fill(*index_, c.database, c.region, file);
        const int i = list.IndexOf(c.name);
        ASSERT_GE(i, 0);
        const Location l = file.ReadRecord(list.Entries()[i].Rec.Record);
        EXPECT_EQ(l.TimeZone, c.timeZone);
        EXPECT_EQ(namer.ResultText(*index_, "+All", "+All", l), std::string(c.name) + ", " + c.region);
    }
    // Nothing of that name is left under the country its code meant in the other reading.
    for (const Location& l : *all_) {
        // Any Zurich record anywhere in "+All" must have a region code that is Switzerland under
        // Europe.
        if (l.Name == "Zurich") {
            EXPECT_EQ(index_->RegionName("Europe", l.RegionCode), "Switzerland");
        }
    }
    WdbFile asia(dataFile(RegionsIndex::DatabaseFileName("Asia")));
    PlaceList china;
    // The Asia list for China must hold no place named Zurich.
    china.Fill(*index_, "Asia", "China", asia);
    EXPECT_LT(china.IndexOf("Zurich"), 0);
}

TEST_F(Shipped, SearchAgreesWithAPlainScan) {
    std::vector<std::string> names;
    for (const auto& l : *all_) names.push_back(l.Name);
    const NameFilter filter(names);
    // For each query the plain scan folds every name and the query with FoldCaseUtf8 and takes
    // substring hits in order; the filter must give exactly the same positions. The queries cover
    // punctuation, a space, one letter, and text that may match nothing.
    for (const char* q : {"a", "PHO", "sky h", "intl", "airport", "(", "st. ", "u", "ville", "zz", "ab"}) {
        std::vector<int32_t> plain;
        const std::string fq = FoldCaseUtf8(q);
        for (size_t i = 0; i < names.size(); ++i)
            if (FoldCaseUtf8(names[i]).find(fq) != std::string::npos) plain.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(filter.Matches(q), plain) << q;
    }
}
