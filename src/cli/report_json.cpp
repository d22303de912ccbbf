/*
 * Adds a "units" member to the specification's JSON text by splicing it in before the last closing
 * brace; text with no brace comes back unchanged.
 */
#include "report_json.h"

#include <cctype>

#include "cli_units.h"

namespace velmora::cli {

std::string WithReportUnits(const std::string& json) {
    const std::size_t close = json.rfind('}');
    if (close == std::string::npos) return json;
    const std::string units = UnitsJson({
        {"BP", "kPa"}, {"SiteAltitude", "m"}, {"pa", "kPa"}, {"db", "degC"}, {"wb", "degC"}, {"ha", "kJ/kg"},
        {"wa", "kg/kg"}, {"rh", "fraction"}, {"td", "degC"}, {"pv", "kPa"}, {"ps", "kPa"}, {"ro", "kg/m3"},
        {"cp", "kJ/(kg K)"}, {"BF", "fraction"}, {"FreshAir", "fraction"}, {"ma", "kg/s"}, {"Qai", "m3/s"},
        {"Qao", "m3/s"}, {"Qs", "kW"}, {"Qt", "kW"}, {"Ql", "kW"}, {"SHR", "fraction"}, {"Twi", "degC"},
        {"Two", "degC"}, {"mw", "kg/s"}, {"cpw", "kJ/(kg K)"}, {"Suction", "degC"}, {"SuctionPressure", "kPa"},
        {"dewTemperature", "degC"}, {"dewPressure", "kPa"}, {"bubbleTemperature", "degC"}, {"glide", "K"},
        {"DryAirMassFlow", "kg/s"}, {"Condensate", "kg/s"}});
    // Whitespace before the brace is stepped back over, so the comma follows the last member:
    // "…101.325\n}" becomes "…101.325,\n  \"units\": {…}\n}".
    std::size_t last = close;
    while (last > 0 && std::isspace(static_cast<unsigned char>(json[last - 1]))) --last;
    return json.substr(0, last) + ",\n  \"units\": " + units + "\n" + json.substr(close);
}

}  // namespace velmora::cli
