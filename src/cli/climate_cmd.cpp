// velmora-cli climate: a weather file's place and design values.
#include <ostream>

#include "cli.h"
#include "cli_units.h"
#include "sitedata/climate_report.h"
#include "sitedata/weather_file.h"

namespace velmora::cli {

int RunClimate(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream&) {
    std::vector<std::string> files;
    bool json = false;
    UnitSystem units = UnitSystem::SI;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") json = true;
        else if (a == "--units") {
            // The bound is checked before ++i, so a trailing --units throws a usage error instead
            // of reading past the end of args.
            if (i + 1 >= args.size()) throw UsageError{"--units needs si or ip"};
            units = ParseUnitsOption(args[++i]);
        }
        else if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option '" + a + "' for climate"};
        else files.push_back(a);
    }
    // A lone "-" counts as FILE here, because only words longer than one character that start with
    // '-' are treated as options.
    if (files.size() != 1) throw UsageError{"climate needs exactly one weather FILE (EPW or TMY3; try --help)"};
    const WeatherYear year = ReadWeatherFile(files[0]);
    // ClimateJson is given no unit system, so --units changes only the text output.
    out << (json ? ClimateJson(year) : ClimateText(year, units));
    return 0;
}

}  // namespace velmora::cli
