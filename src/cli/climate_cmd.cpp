// velmora-cli climate: a weather file's place and design values.
#include <ostream>

#include "cli.h"
#include "sitedata/climate_report.h"
#include "sitedata/weather_file.h"

namespace velmora::cli {

int RunClimate(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream&) {
    std::vector<std::string> files;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option '" + a + "' for climate"};
        else files.push_back(a);
    }
    if (files.size() != 1) throw UsageError{"climate needs exactly one weather FILE (EPW or TMY3; try --help)"};
    const WeatherYear year = ReadWeatherFile(files[0]);
    out << (json ? ClimateJson(year) : ClimateText(year));
    return 0;
}

}  // namespace velmora::cli
