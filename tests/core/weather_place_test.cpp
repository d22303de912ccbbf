// An imported weather file as a place of the user's locations database.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "sitedata/climate_summary.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/user_locations.h"
#include "sitedata/wdb_file.h"
#include "sitedata/weather_file.h"
#include "sitedata/weather_place.h"

using namespace velmora;
namespace fs = std::filesystem;

TEST(WeatherPlace, AnImportedYearIsAPlaceWithItsDesignValues) {
    const WeatherYear year =
        ReadWeatherFile(std::string(VELMORA_TEST_DATA_DIR) + "/weather/USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw");
    const ClimateSummary summary = SummarizeClimate(year);
    const WeatherPlace p = PlaceFromWeather(year, summary);
    EXPECT_EQ(p.region, "USA");
    EXPECT_LE(p.location.Name.size(), kMaxPlaceNameLength);
    EXPECT_FALSE(p.location.Name.empty());
    EXPECT_DOUBLE_EQ(p.location.CoolingDB, 42.8);
    EXPECT_DOUBLE_EQ(p.location.CoolingWB, 21.3);
    EXPECT_DOUBLE_EQ(p.location.Altitude, year.location.elevation);

    // Stored in the user's database and read back by the picker's readers.
    const fs::path dir = fs::temp_directory_path() / ("velmora-wp-" + std::to_string(::getpid()));
    UserLocations user(dir.string());
    user.SavePlace(kUserDatabaseName, p.region, p.location);
    const RegionsIndex index = RegionsIndex::FromFile(user.IndexPath());
    WdbFile wdb;
    wdb.Open(user.DatabasePath(kUserDatabaseName));
    PlaceList list;
    list.Fill(index, kUserDatabaseName, p.region, wdb);
    ASSERT_EQ(list.Names().size(), 1u);
    const Location back = wdb.ReadRecord(0);
    EXPECT_NEAR(back.CoolingDB, 42.8, 1e-5);
    fs::remove_all(dir);

    // A year that fails the screening gives a place without design values.
    ClimateSummary failed = summary;
    failed.passed = false;
    EXPECT_TRUE(std::isnan(PlaceFromWeather(year, failed).location.CoolingDB));
    // Names the files cannot hold are cut and cleaned.
    WeatherYear odd = year;
    odd.location.name = "A very long station name, with = signs and more than thirty-one characters";
    odd.location.country = "";
    odd.location.region = "";
    const WeatherPlace q = PlaceFromWeather(odd, summary);
    EXPECT_EQ(q.region, "Imported");
    EXPECT_LE(q.location.Name.size(), kMaxPlaceNameLength);
    EXPECT_EQ(q.location.Name.find_first_of("=,"), std::string::npos);
}
